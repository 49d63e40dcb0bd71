/*
 * Prints a save as JSON, checks whether it loads, or writes its pictures out as files. Dump and
 * Check load the save into LocalData through SaveFormat::ReadFile, and Dump then turns it into
 * JSON class by class. Extract works on the serialized objects instead, so a puzzle record that
 * does not load can still give up its picture. When even the object stream cannot be read, it
 * searches the raw bytes for PNG images. All three report problems on `err` and return 0 or 1.
 */
#include "save_tool.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/reader.h"
#include "sha256.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_format.h"
#include "utilities/data/save_members.h"

namespace SaveTool {
namespace {

namespace S = Platform::Serialization;
using json = nlohmann::ordered_json;
using Utilities::Data::LocalData;
using Utilities::Data::PuzzleData;

// A float as the shortest decimal that reads back as the same float (0.8, not 0.800000011).
json Number(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  // The characters carry no closing zero, so the string is built from the two pointers. Parsing
  // them as a double gives the double nearest to the short decimal, which then prints just as
  // short.
  return std::stod(std::string(text, result.ptr));
}

namespace Members = Utilities::Data::SaveMembers;

// An object with one key per row of a class, in the rows' order; `valueOf` gives a member's
// value, or nothing to leave the member out.
template <std::size_t N, typename ValueOf>
json FromRows(const Members::Rows<N>& rows, ValueOf&& valueOf) {
  json object = json::object();
  // The index handed to `valueOf` is the row's position. The callers compare it with their member
  // constants, so rows and constants must number the members alike.
  for (std::size_t i = 0; i < N; ++i)
    if (std::optional<json> value = valueOf(i)) object[std::string(rows[i].name)] = *value;
  return object;
}

// Reached when a row has no case in a caller's switch: a member added to the rows without a JSON
// form stops the dump instead of silently going missing. As it never returns, the lambdas need no
// return after it.
[[noreturn]] void NoKey(std::string_view member) {
  throw std::logic_error("no JSON for the member " + std::string(member));
}

json SpriteJson(const Utilities::Data::SerializedSprite& s) {
  namespace M = Members::SpriteMember;
  // The picture's bytes are told by their digest, after the other members.
  json sprite = FromRows(Members::kSpriteRows, [&](std::size_t member) -> std::optional<json> {
    switch (member) {
      case M::bytes:
        return std::nullopt;
      case M::t_width:
        return s.t_width;
      case M::t_height:
        return s.t_height;
      case M::s_width:
        return Number(s.s_width);
      case M::s_height:
        return Number(s.s_height);
    }
    NoKey(Members::kSpriteRows.at(member).name);
  });
  // The object keeps its keys in the order of insertion, so the digest comes last.
  sprite["png_sha256"] = Sha256Hex(*s.Bytes());
  return sprite;
}

json StateJson(const Utilities::Data::StateGrid& grid) {
  json state = json::array();
  for (int i = 0; i < grid.Rows(); ++i) {
    json row = json::array();
    for (int j = 0; j < grid.Columns(); ++j) {
      const auto& [home_row, home_column] = grid.At(i, j);
      // The braces make an array of two numbers. The library would take such a pair for a key and
      // value only if it began with a string and went into an object.
      row.push_back({home_row, home_column});
    }
    state.push_back(std::move(row));
  }
  return state;
}

json PuzzleJson(const PuzzleData& p) {
  namespace M = Members::PuzzleMember;
  return FromRows(Members::kPuzzleRows, [&](std::size_t member) -> std::optional<json> {
    switch (member) {
      case M::guid:
        return p.guid;
      case M::puzzleName:
        return p.puzzleName;
      case M::puzzleSize:
        return static_cast<int>(p.puzzleSize);
      case M::serializedSprite:
        // A puzzle without a picture keeps its key with a null value, as does one without a state
        // below. Returning std::nullopt would drop the key altogether.
        return p.serializedSprite ? SpriteJson(*p.serializedSprite) : json(nullptr);
      case M::showBackground:
        return p.showBackground;
      case M::puzzleState:
        return p.puzzleState ? StateJson(*p.puzzleState) : json(nullptr);
      case M::isNull:
        return p.isNull;
      case M::currentTime:
        return p.currentTime;
      case M::bestTime:
        return p.bestTime;
      case M::firstTime:
        return p.firstTime;
    }
    NoKey(Members::kPuzzleRows.at(member).name);
  });
}

json SettingsJson(const Utilities::Data::Settings& s) {
  namespace M = Members::SettingsMember;
  return FromRows(Members::kSettingsRows, [&](std::size_t member) -> std::optional<json> {
    switch (member) {
      case M::showTimer:
        return s.showTimer;
      case M::musicVolume:
        return Number(s.musicVolume);
      case M::sfxVolume:
        return Number(s.sfxVolume);
    }
    NoKey(Members::kSettingsRows.at(member).name);
  });
}

json LocalDataJson(const LocalData& d) {
  namespace M = Members::LocalDataMember;
  return FromRows(Members::kLocalDataRows, [&](std::size_t member) -> std::optional<json> {
    switch (member) {
      case M::version:
        return d.version;
      case M::timePlayedBefore:
        return Number(d.timePlayedBefore);
      case M::dontShowRateNotifications:
        return d.dontShowRateNotifications;
      case M::currentPuzzle:
        // The current puzzle is one of the list's: named by its identity.
        return d.currentPuzzle ? json(d.currentPuzzle->guid) : json(nullptr);
      case M::puzzles: {
        json puzzles = json::array();
        for (const auto& p : d.puzzles)
          puzzles.push_back(PuzzleJson(*p));
        return puzzles;
      }
      case M::settings:
        return SettingsJson(d.settings);
    }
    NoKey(Members::kLocalDataRows.at(member).name);
  });
}

// A guid fit to be a file name, or "puzzle-N": a damaged or crafted file must not be able to
// write outside DIR.
std::string FileStem(const std::string& guid, std::size_t index) {
  // Only hex digits and hyphens pass, so a stem taken from the file holds no path separator and no
  // dot.
  const bool safe = !guid.empty() && guid.size() <= 64 &&
                    guid.find_first_not_of("0123456789abcdefABCDEF-") == std::string::npos;
  // The index starts at zero and the names at one: an empty guid at index 0 gives "puzzle-1".
  return safe ? guid : "puzzle-" + std::to_string(index + 1);
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in its failed state and the write then does nothing, so this
  // one test covers both.
  if (!file) throw std::runtime_error("unable to write " + path.string());
}

std::filesystem::path FreeName(const std::filesystem::path& dir, const std::string& stem,
                               std::set<std::string>& used) {
  std::string name = stem;
  // Two puzzles with the guid "ab" become ab.png and ab-2.png. The set knows only the names given
  // out in this run, so a file already in the folder under the same name is replaced.
  for (int n = 2; !used.insert(name).second; ++n)
    name = stem + "-" + std::to_string(n);
  return dir / (name + ".png");
}

// Pictures from the objects of a readable stream, without requiring the records to load.
int ExtractFromDocument(S::Document& doc, const std::filesystem::path& dir, std::ostream& out) {
  std::set<std::string> used;
  std::size_t written = 0, puzzles = 0;
  for (S::ObjectIndex i = 0; i < doc.ObjectCount(); ++i) {
    const S::ClassObject* puzzle = doc.AsClass(i);
    if (puzzle == nullptr || doc.ClassAt(puzzle->classIndex).name != "Utilities.Data.PuzzleData")
      continue;
    const S::ClassInfo& info = doc.ClassAt(puzzle->classIndex);
    // Counted before the picture is looked for, so a puzzle without one still counts in the total
    // and in the "puzzle-N" numbering.
    const std::size_t index = puzzles++;
    // Stays empty when the member is absent or is no string, and FileStem then falls back to the
    // number.
    std::string guid;
    if (int m = info.MemberIndex(Members::kPuzzleRows[Members::PuzzleMember::guid].name);
        m >= 0 && puzzle->members[m].IsObject())
      if (const auto* s = doc.AsString(puzzle->members[m].AsObject())) guid = s->value;
    const int spriteMember =
        info.MemberIndex(Members::kPuzzleRows[Members::PuzzleMember::serializedSprite].name);
    // Each link from puzzle to sprite to bytes is tested before it is followed. A broken one skips
    // this puzzle only, and the search goes on with the next.
    if (spriteMember < 0 || !puzzle->members[spriteMember].IsObject()) continue;
    const S::ClassObject* sprite = doc.AsClass(puzzle->members[spriteMember].AsObject());
    if (sprite == nullptr) continue;
    const int bytesMember =
        doc.ClassAt(sprite->classIndex)
            .MemberIndex(Members::kSpriteRows[Members::SpriteMember::bytes].name);
    if (bytesMember < 0 || !sprite->members[bytesMember].IsObject()) continue;
    S::PrimitiveArray* bytes = doc.AsPrimitiveArray(sprite->members[bytesMember].AsObject());
    if (bytes == nullptr || bytes->elementType != S::PrimitiveType::Byte) continue;
    const auto path = FreeName(dir, FileStem(guid, index), used);
    WriteFile(path, bytes->data.Bytes());
    out << path.string() << "\n";
    ++written;
  }
  // A readable document gives status 0 even when no picture was written; the two counts tell the
  // difference.
  out << "wrote " << written << " of " << puzzles << " puzzles' pictures to " << dir.string()
      << "\n";
  return 0;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  // Each byte is widened to unsigned first, because a plain byte is promoted to a signed int and
  // 0x80 or more shifted by 24 would reach its sign bit. The bytes 00 00 01 02 give 258.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The complete PNG images in raw bytes: signature, then chunks up to and with IEND.
std::vector<std::span<const std::uint8_t>> FindPngs(std::span<const std::uint8_t> bytes) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::span<const std::uint8_t>> found;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    if (!std::equal(kSignature, kSignature + 8, bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
      ++at;
      continue;
    }
    std::size_t pos = at + 8;
    bool complete = false;
    // A chunk is a four-byte length, a four-byte type, the data and a four-byte checksum, so 12
    // bytes surround the data. One with 13 bytes of data moves `pos` on by 25.
    while (pos + 12 <= bytes.size()) {
      const std::uint64_t length = BigEndian32(&bytes[pos]);
      const bool end = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(pos + 8), "IEND");
      // The loop condition keeps this subtraction from wrapping below zero. A length greater than
      // what is left means the image is cut off.
      if (length > bytes.size() - pos - 12) break;
      pos += 12 + static_cast<std::size_t>(length);
      if (end) {
        complete = true;
        break;
      }
    }
    if (complete) {
      // The result is a view into the caller's bytes, not a copy, so that buffer must outlive the
      // list.
      found.push_back(bytes.subspan(at, pos - at));
      at = pos;
    } else {
      // Only the signature is skipped, so a whole image that begins after a cut-off one is still
      // found.
      at += 8;
    }
  }
  return found;
}

}  // namespace

int Dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  try {
    Utilities::Data::SaveFormat::ReadReport report;
    const LocalData data = Utilities::Data::SaveFormat::ReadFile(file, &report);
    // Warnings go to `err`, which leaves `out` with nothing but the JSON.
    for (const std::string& warning : report.warnings)
      err << "tessellary-save: " << file.string() << ": " << warning << "\n";
    // The text is complete before any of it is written, so a failure while building it leaves no
    // partial JSON behind.
    out << LocalDataJson(data).dump(2) << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << "tessellary-save: " << file.string() << ": " << e.what() << "\n";
    return 1;
  }
}

int Check(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  try {
    Utilities::Data::SaveFormat::ReadReport report;
    const LocalData data = Utilities::Data::SaveFormat::ReadFile(file, &report);
    for (const std::string& warning : report.warnings)
      err << "tessellary-save: " << file.string() << ": " << warning << "\n";
    out << file.string() << ": a save file with " << data.puzzles.size() << " puzzles";
    // Refused records do not make the read throw. With three puzzles loaded and one refused, the
    // line reports both counts and the status is 1.
    if (report.refusedRecords > 0)
      out << " that load, and " << report.refusedRecords << " that do not";
    out << "\n";
    return report.refusedRecords > 0 ? 1 : 0;
  } catch (const std::exception& e) {
    err << "tessellary-save: " << file.string() << ": " << e.what() << "\n";
    return 1;
  }
}

int Extract(const std::filesystem::path& file, const std::filesystem::path& dir, std::ostream& out,
            std::ostream& err) {
  std::vector<std::uint8_t> bytes;
  try {
    // Both the scan and the object reader need the bytes and the folder, so a failure here ends
    // the command.
    bytes = Utilities::Data::SaveFile::ReadAll(file);
    std::filesystem::create_directories(dir);
  } catch (const std::exception& e) {
    err << "tessellary-save: " << e.what() << "\n";
    return 1;
  }
  try {
    // Only a StreamError goes on to the byte search below. Other errors, such as a picture that
    // cannot be written, end with status 1.
    S::Document doc = S::Read(bytes);
    return ExtractFromDocument(doc, dir, out);
  } catch (const S::StreamError& e) {
    err << "tessellary-save: " << file.string() << ": " << e.what()
        << "; looking for pictures in its bytes\n";
  } catch (const std::exception& e) {
    err << "tessellary-save: " << e.what() << "\n";
    return 1;
  }
  try {
    const auto pngs = FindPngs(bytes);
    std::set<std::string> used;
    for (std::size_t i = 0; i < pngs.size(); ++i) {
      // Raw bytes tell no guid, so the pictures are numbered in the order they are found.
      const auto path = FreeName(dir, "recovered-" + std::to_string(i + 1), used);
      WriteFile(path, pngs[i]);
      out << path.string() << "\n";
    }
    out << "recovered " << pngs.size() << " pictures to " << dir.string() << "\n";
    // Unlike a readable document without pictures, a search that finds none counts as a failure.
    if (pngs.empty()) {
      err << "tessellary-save: " << file.string() << ": no complete picture found\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    err << "tessellary-save: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace SaveTool
