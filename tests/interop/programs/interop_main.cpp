// The game's side of the interoperability tests. Usage:
//   tessellary_interop write CASE FILE          writes the case as the game saves it
//   tessellary_interop check CASE FILE          reads FILE as the game loads it, checks every value
//   tessellary_interop check-dump CASE JSON     checks `tessellary-save dump` output of the case
//   tessellary_interop expect-other-root FILE   FILE's root is another class: Load must refuse it
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "interop/interop_cases.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_format.h"

namespace {

using Utilities::Data::LocalData;
namespace SaveFormat = Utilities::Data::SaveFormat;

// Turns a list of faults into the exit status main returns: an empty list prints the success line
// on stdout and gives 0, while a non-empty one goes to stderr, a line each, and gives 1.
int Report(const std::string& what, const std::vector<std::string>& faults) {
  for (const auto& f : faults)
    std::cerr << f << "\n";
  if (!faults.empty()) return 1;
  std::cout << what << "\n";
  return 0;
}

// The case is built and serialized before the file is opened, so an unknown case name throws
// without truncating a file already there.
int Write(const std::string& name, const std::string& file) {
  const auto bytes = SaveFormat::Serialize(Interop::MakeCase(name));
  // Binary mode keeps the bytes as they are, and the temporary stream closes at the end of this
  // statement, so the data is flushed before the return.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return 0;
}

// The freshly made case is the expected side and the file the actual one. Compare stops at its
// default limit of 10 differences; picture faults are added after those.
int Check(const std::string& name, const std::string& file) {
  const LocalData read = SaveFormat::ReadFile(file);
  auto faults =
      Interop::Compare(Interop::Describe(Interop::MakeCase(name)), Interop::Describe(read));
  // The pictures decode, and only when asked for.
  for (const auto& puzzle : read.puzzles) {
    if (!puzzle->serializedSprite) continue;
    // The second Sprite() call below must return the same object as this one, so decoding anew on
    // each call would count as a fault.
    const auto sprite = puzzle->Sprite();
    if (sprite->texture->Width() != 30 || sprite->texture->Height() != 20 ||
        puzzle->Sprite() != sprite)
      faults.push_back(puzzle->guid + ": the picture does not decode to one 30 x 20 picture");
  }
  return Report(name + ": all values as expected", faults);
}

// Wrong values are collected as faults, but a missing key makes at() throw, as does text that is
// not JSON; both end in main's handler with status 1 instead of a fault list.
int CheckDump(const std::string& name, const std::string& jsonFile) {
  std::ifstream in(jsonFile);
  const nlohmann::json j = nlohmann::json::parse(in);
  const LocalData d = Interop::MakeCase(name);
  std::vector<std::string> faults;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) faults.push_back("dump: " + what);
  };
  expect(j.at("version") == d.version, "version");
  // Either reading of the number passes. A dump that prints 0.1 differs as a double from the
  // widened float 0.1f (about 0.1000000015), yet narrows to the same float.
  expect(j.at("timePlayedBefore").get<double>() == static_cast<double>(d.timePlayedBefore) ||
             j.at("timePlayedBefore").get<float>() == d.timePlayedBefore,
         "timePlayedBefore");
  expect(j.at("dontShowRateNotifications") == d.dontShowRateNotifications,
         "dontShowRateNotifications");
  // The dump refers to the current puzzle by guid alone, or by null when there is none.
  expect(d.currentPuzzle ? j.at("currentPuzzle") == d.currentPuzzle->guid
                         : j.at("currentPuzzle").is_null(),
         "currentPuzzle");
  expect(j.at("puzzles").size() == d.puzzles.size(), "number of puzzles");
  // Bounded by both lists, because a difference in length is already a fault: with 3 expected and
  // 2 dumped, entries 0 and 1 are still compared.
  for (std::size_t i = 0; i < d.puzzles.size() && i < j.at("puzzles").size(); ++i) {
    const auto& p = *d.puzzles[i];
    const auto& q = j.at("puzzles")[i];
    const std::string at = "puzzles[" + std::to_string(i) + "].";
    expect(q.at("guid") == p.guid, at + "guid");
    expect(q.at("puzzleName") == p.puzzleName, at + "puzzleName");
    expect(q.at("puzzleSize") == static_cast<int>(p.puzzleSize), at + "puzzleSize");
    expect(q.at("showBackground") == p.showBackground, at + "showBackground");
    expect(q.at("isNull") == p.isNull, at + "isNull");
    expect(q.at("currentTime") == p.currentTime, at + "currentTime");
    expect(q.at("bestTime") == p.bestTime, at + "bestTime");
    expect(q.at("firstTime") == p.firstTime, at + "firstTime");
    if (p.serializedSprite) {
      const auto& s = q.at("serializedSprite");
      expect(s.at("t_width") == p.serializedSprite->t_width &&
                 s.at("t_height") == p.serializedSprite->t_height &&
                 s.at("s_width").get<float>() == p.serializedSprite->s_width &&
                 s.at("s_height").get<float>() == p.serializedSprite->s_height,
             at + "serializedSprite sizes");
      // A SHA-256 digest is 32 bytes, hence 64 hex digits; the length is compared here, not the
      // digest itself.
      expect(s.at("png_sha256").get<std::string>().size() == 64, at + "png_sha256");
    } else {
      expect(q.at("serializedSprite").is_null(), at + "serializedSprite");
    }
    if (p.puzzleState) {
      const auto& rows = q.at("puzzleState");
      // The row count is settled first so that the loops never index a row the dump lacks; they
      // stop at the first mismatch. A cell is a two-element array: a pair (2, 3) at row 0, column
      // 1 needs rows[0][1][0] == 2 and rows[0][1][1] == 3.
      bool same = rows.size() == static_cast<std::size_t>(p.puzzleState->Rows());
      for (int r = 0; same && r < p.puzzleState->Rows(); ++r)
        for (int c = 0; same && c < p.puzzleState->Columns(); ++c)
          same = rows[r][c][0] == p.puzzleState->At(r, c).first &&
                 rows[r][c][1] == p.puzzleState->At(r, c).second;
      expect(same, at + "puzzleState");
    } else {
      expect(q.at("puzzleState").is_null(), at + "puzzleState");
    }
  }
  const auto& s = j.at("settings");
  expect(s.at("showTimer") == d.settings.showTimer &&
             s.at("musicVolume").get<float>() == d.settings.musicVolume &&
             s.at("sfxVolume").get<float>() == d.settings.sfxVolume,
         "settings");
  return Report(name + ": the dump shows every value", faults);
}

// Plants the file where LocalData loads its save, inside a temporary folder named after the
// process id, so parallel runs do not collide. The folder must exist and be set as the data path
// before the copy.
int ExpectOtherRoot(const std::string& file) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tessellary-interop-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  Platform::Device::SetPersistentDataPath(folder);
  std::filesystem::copy_file(file, LocalData::PathToFile(),
                             std::filesystem::copy_options::overwrite_existing);
  // Taken after the copy and before Load, as the reference for the unchanged-file check below.
  const auto before = Utilities::Data::SaveFile::ReadAll(LocalData::PathToFile());
  LocalData data;
  // A marker value: if Load overwrote the version before refusing the file, the marker would be
  // gone.
  data.version = "kept";
  std::vector<std::string> faults;
  Platform::LogCapture log;
  try {
    data.Load();
    // Reached only when Load returns normally. Recording a fault instead of leaving lets the later
    // checks and the cleanup still run.
    faults.push_back("Load accepted a file whose root is not a LocalData");
  } catch (const std::exception& e) {
    const std::string message = e.what();
    // A substring search, so the error may carry other text around this part. The root has to be a
    // Settings; another class would be reported as an unexpected error.
    if (message.find("the root is a Utilities.Data.Settings, not a Utilities.Data.LocalData") ==
        std::string::npos)
      faults.push_back("unexpected error: " + message);
  }
  if (log.Count(Platform::LogLevel::Warning) != 1) faults.push_back("expected one warning");
  if (data.version != "kept") faults.push_back("the record changed");
  if (Utilities::Data::SaveFile::ReadAll(LocalData::PathToFile()) != before)
    faults.push_back("the file changed");
  std::filesystem::remove_all(folder);
  return Report("other-root: refused, one warning, record and file unchanged", faults);
}

}  // namespace

int main(int argc, char** argv) {
  Platform::Log::SetQuiet(true);
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // Command and argument count must both match; otherwise control falls through to the usage
    // text.
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
    if (args.size() == 3 && args[0] == "check") return Check(args[1], args[2]);
    if (args.size() == 3 && args[0] == "check-dump") return CheckDump(args[1], args[2]);
    if (args.size() == 2 && args[0] == "expect-other-root") return ExpectOtherRoot(args[1]);
  } catch (const std::exception& e) {
    std::cerr << "tessellary_interop: " << e.what() << "\n";
    return 1;
  }
  std::cerr
      << "usage: tessellary_interop write|check|check-dump CASE FILE | expect-other-root FILE\n";
  // Status 2 marks a wrong call, apart from 1 for a failed check or an exception.
  return 2;
}
