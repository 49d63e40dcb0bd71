#include "utilities/data/local_data.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <random>

#include "interop/interop_cases.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "platform/serialization/reader.h"
#include "support/file_size_limit.h"
#include "utilities/data/progress_journal.h"
#include "utilities/data/save_file_notices.h"
#include "utilities/data/save_folder.h"
#include "utilities/data/save_format.h"

namespace Utilities::Data {
namespace {

namespace S = Platform::Serialization;
using Scenes::Game::PuzzleSize;
using Testing::TestPicture;

class LocalDataFile : public Testing::SaveFolderTest {};

// Seeded anew on each call, so the same n always gives the same bytes. Tests call it again for the
// expected content instead of keeping a copy.
std::vector<std::uint8_t> RandomBytes(std::size_t n) {
  std::mt19937 random(99);
  std::vector<std::uint8_t> bytes(n);
  for (auto& b : bytes)
    b = static_cast<std::uint8_t>(random());
  return bytes;
}

TEST_F(LocalDataFile, ConstructedRecordHoldsTheFirstDefaults) {
  const LocalData data;
  EXPECT_EQ(data.version, "");
  EXPECT_EQ(data.timePlayedBefore, 0.0f);
  EXPECT_FALSE(data.dontShowRateNotifications);
  ASSERT_TRUE(data.currentPuzzle);
  EXPECT_TRUE(data.currentPuzzle->isNull);
  EXPECT_TRUE(data.puzzles.empty());
  EXPECT_EQ(data.settings, Settings{});
  EXPECT_EQ(LocalData::PathToFile(), (folder_ / "data.dat").string());
}

TEST_F(LocalDataFile, ResetKeepsOnlyTheRatingOptOut) {
  LocalData data = Interop::MakeCase("full");
  // The result differs from a newly constructed record: the version is the app's instead of empty,
  // and the current puzzle is null instead of a blank record.
  data.Reset();
  EXPECT_EQ(data.version, Platform::Device::AppVersion());
  EXPECT_EQ(data.timePlayedBefore, 0.0f);
  EXPECT_TRUE(data.dontShowRateNotifications);
  EXPECT_FALSE(data.currentPuzzle);
  EXPECT_TRUE(data.puzzles.empty());
  EXPECT_EQ(data.settings, Settings{});
}

TEST_F(LocalDataFile, SaveThenLoadRestoresEveryValue) {
  Interop::MakeCase("full").Save();
  LocalData read;
  read.Load();
  // Compare returns the differences, so an empty result means that the two are equal. The expected
  // side is a new instance of the case, which works because the case is built alike each time.
  EXPECT_TRUE(
      Interop::Compare(Interop::Describe(Interop::MakeCase("full")), Interop::Describe(read))
          .empty());
  EXPECT_TRUE(OtherFiles().empty()) << "a temporary file was left behind";
}

TEST_F(LocalDataFile, ChangeThroughTheCurrentPuzzleIsAChangeOfItsListElement) {
  Interop::MakeCase("full").Save();
  LocalData read;
  read.Load();
  // Loading has to join the current puzzle and its list element into one object. With two copies,
  // a change to the current puzzle would be missing from the list.
  read.currentPuzzle->showBackground = true;
  EXPECT_TRUE(read.puzzles[0]->showBackground);
}

TEST_F(LocalDataFile, SaveIsRefusedAtOneHundredMegabytesAndTheFileStays) {
  LocalData first;
  first.Save();
  const auto before = SaveBytes();
  // The limit itself is refused: 100 throws and 101 saves. Using the same record for both shows
  // that only the memory figure decides.
  Platform::Device::SetSystemMemorySizeOverride(100);
  LocalData changed = Interop::MakeCase("full");
  try {
    changed.Save();
    FAIL() << "saved with 100 MB";
  } catch (const Platform::SystemError& e) {
    EXPECT_STREQ(e.what(), "Not enough space on device -> 100 mb.");
  }
  EXPECT_EQ(SaveBytes(), before);
  Platform::Device::SetSystemMemorySizeOverride(101);
  changed.Save();
  EXPECT_NE(SaveBytes(), before);
}

TEST_F(LocalDataFile, LoadOfAMissingFileNamesThePath) {
  LocalData data;
  try {
    data.Load();
    // By default FAIL records the failure and returns without throwing, so the broad catch below
    // cannot take it for the expected error.
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to load data @" + SavePath().string());
  }
}

TEST_F(LocalDataFile, RandomBytesLogOneWarningAndChangeNothing) {
  WriteSave(RandomBytes(5000));
  // Starts from a filled record, so that a load which fails after changing some of the fields
  // would be noticed.
  LocalData data = Interop::MakeCase("spare");
  Platform::LogCapture log;
  EXPECT_THROW(data.Load(), Platform::Serialization::StreamError);
  EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "invalid stream at byte 0"));
  EXPECT_TRUE(
      Interop::Compare(Interop::Describe(Interop::MakeCase("spare")), Interop::Describe(data))
          .empty());
  EXPECT_EQ(SaveBytes(), RandomBytes(5000));
}

// A file that cannot be read, whole or in part, is kept under another name as soon as it is
// read, the player is told where, and the saves that follow replace the save file but not it.
TEST_F(LocalDataFile, AnUnreadableFileIsKeptAsideAtOnceAndTheNextSavesLeaveItBe) {
  auto brokenLastRecord = [] {
    S::Document doc = SaveFormat::ToDocument(Interop::MakeCase("full"));
    S::ClassObject* lastSize = nullptr;
    for (S::ObjectIndex i = 0; i < doc.ObjectCount(); ++i)
      if (auto* c = doc.AsClass(i);
          c && doc.ClassAt(c->classIndex).name == "Scenes.Game.PuzzleSize")
        lastSize = c;
    lastSize->members[0] = S::Value::Int32(40);  // the last puzzle's size, out of range
    return S::WriteToBytes(doc);
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    SaveFileNotice::Kind kind;
  } cases[] = {
      {"random bytes", RandomBytes(300), SaveFileNotice::Kind::KeptAside},
      {"puzzles that cannot be played", brokenLastRecord(), SaveFileNotice::Kind::PartlyKeptAside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    WriteSave(c.bytes);
    LocalData data;
    try {
      data.Load();
    } catch (const std::exception&) {
    }
    const auto others = OtherFiles();
    ASSERT_EQ(others.size(), 1u);
    const std::string name = others[0].filename().string();
    EXPECT_TRUE(name.starts_with("data.dat.unreadable-")) << name;
    EXPECT_EQ(name.size(), std::string("data.dat.unreadable-YYYYMMDD-HHMMSS").size()) << name;
    EXPECT_EQ(SaveBytes(), c.bytes) << "the save file itself was changed by reading it";
    EXPECT_EQ(TakeSaveFileNotices(), (std::vector<SaveFileNotice>{{c.kind, others[0]}}));
    data.Save();
    data.Save();
    EXPECT_EQ(OtherFiles(), others);
    EXPECT_EQ(SaveFile::ReadAll(others[0]), c.bytes);
    EXPECT_NE(SaveBytes(), c.bytes);
    EXPECT_TRUE(TakeSaveFileNotices().empty());
    LocalData read;
    read.Load();
  }
  // The progress journal beside it, the play kept since its last whole write, is kept with it.
  const std::filesystem::path journal = ProgressJournal::PathBeside(SavePath());
  std::ofstream(journal) << "the journal";
  WriteSave(RandomBytes(200));
  LocalData data;
  EXPECT_ANY_THROW(data.Load());
  std::vector<std::filesystem::path> journals;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    if (entry.path().filename().string().starts_with(journal.filename().string() + ".unreadable-"))
      journals.push_back(entry.path());
  ASSERT_EQ(journals.size(), 1u);
  EXPECT_EQ(SaveFile::ReadAll(journals[0]), SaveFile::ReadAll(journal));
}

TEST_F(LocalDataFile, AFileKeptAsideByAnEarlierRunIsNotKeptTwice) {
  WriteSave(RandomBytes(300));
  for (int run = 0; run < 2; ++run) {
    LocalData data;
    EXPECT_ANY_THROW(data.Load());
  }
  ASSERT_EQ(OtherFiles().size(), 1u);
  const auto notices = TakeSaveFileNotices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], notices[1]);
}

// One value that is not sound, or a stream that lost its end record, costs nothing: the three
// puzzles load, the value reads as a sound one with a warning, and nothing is kept aside.
TEST_F(LocalDataFile, UnsoundNumbersAndAMissingEndRecordLoadTheWholeFile) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* what;
    float timePlayedBefore, musicVolume, sfxVolume;
    bool cutEnd;
    float readTime, readMusic, readSfx;
    int warnings;
  } cases[] = {
      {"a play time that is not a number", nan, 0.25f, 0.8f, false, 0, 0.25f, 0.8f, 1},
      {"a negative play time", -30, 0.25f, 0.8f, false, 0, 0.25f, 0.8f, 1},
      {"an endless play time", inf, 0.25f, 0.8f, false, 0, 0.25f, 0.8f, 1},
      {"volumes that are not a number and too loud", 7, nan, 1e30f, false, 7, 1, 1, 2},
      {"a volume below silence", 7, -0.5f, 0.8f, false, 7, 0, 0.8f, 1},
      {"no end record", 7, 0.25f, 0.8f, true, 7, 0.25f, 0.8f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalData full = Interop::MakeCase("full");
    full.timePlayedBefore = c.timePlayedBefore;
    full.settings.musicVolume = c.musicVolume;
    full.settings.sfxVolume = c.sfxVolume;
    std::vector<std::uint8_t> bytes = SaveFormat::Serialize(full);
    if (c.cutEnd) bytes.pop_back();
    WriteSave(bytes);
    Platform::LogCapture log;
    LocalData read;
    read.Load();
    EXPECT_EQ(read.puzzles.size(), 3u);
    EXPECT_EQ(read.currentPuzzle, read.puzzles.at(0));
    EXPECT_EQ(read.timePlayedBefore, c.readTime);
    EXPECT_EQ(read.settings.musicVolume, c.readMusic);
    EXPECT_EQ(read.settings.sfxVolume, c.readSfx);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.warnings);
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_TRUE(TakeSaveFileNotices().empty());
  }
  // A stream cut inside its last record is still refused whole.
  std::vector<std::uint8_t> cut = SaveFormat::Serialize(Interop::MakeCase("full"));
  cut.resize(cut.size() - 2);
  WriteSave(cut);
  LocalData read;
  EXPECT_THROW(read.Load(), S::StreamError);
}

// A save file that cannot be opened is the player's, unread: it stays where it is, the player is
// told, and saves in this run do not write over it (they remind the player instead).
TEST_F(LocalDataFile, ASaveFileThatCannotBeOpenedIsLeftAloneAndNotWritten) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveFile::ClearWithheld(SavePath());
    std::filesystem::remove_all(SavePath());
    c.make(SavePath());
    const auto type = std::filesystem::status(SavePath()).type();
    LocalData data;
    EXPECT_THROW(data.Load(), SaveFile::FileError);
    const std::vector<SaveFileNotice> notOpened{{SaveFileNotice::Kind::NotOpened, SavePath()}};
    EXPECT_EQ(TakeSaveFileNotices(), notOpened);
    EXPECT_NO_THROW(data.Save());
    EXPECT_EQ(TakeSaveFileNotices(), notOpened);
    EXPECT_EQ(std::filesystem::status(SavePath()).type(), type);
    EXPECT_TRUE(OtherFiles().empty());
  }
  // Nor is the progress journal beside it, the play kept since its last whole write.
  const std::filesystem::path journal = ProgressJournal::PathBeside(SavePath());
  std::ofstream(journal) << "the journal";
  ProgressJournal::Write(journal, {});
  EXPECT_EQ(SaveFile::ReadAll(journal),
            std::vector<std::uint8_t>({'t', 'h', 'e', ' ', 'j', 'o', 'u', 'r', 'n', 'a', 'l'}));
}

// A save file that is a link stays one: saves write its target, beside which the temporary
// file is made, and a target that is not there yet is made.
TEST_F(LocalDataFile, ASaveFileThatIsALinkIsWrittenThroughIt) {
  const std::filesystem::path elsewhere = folder_ / "synced";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_symlink(elsewhere / "puzzles.dat", SavePath());
  Interop::MakeCase("full").Save();
  ASSERT_TRUE(std::filesystem::is_symlink(SavePath()));
  ASSERT_TRUE(std::filesystem::is_regular_file(elsewhere / "puzzles.dat"));
  LocalData read;
  read.Load();
  EXPECT_EQ(read.puzzles.size(), 3u);
  read.puzzles.pop_back();
  read.Save();
  EXPECT_TRUE(std::filesystem::is_symlink(SavePath()));
  LocalData again;
  again.Load();
  EXPECT_EQ(again.puzzles.size(), 2u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 1);
  // Broken, its target is kept aside beside it.
  std::ofstream(elsewhere / "puzzles.dat", std::ios::binary) << "not a save";
  LocalData broken;
  EXPECT_ANY_THROW(broken.Load());
  const auto notices = TakeSaveFileNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].path.parent_path(), elsewhere);
}

TEST_F(LocalDataFile, TwoUnreadableFilesInOneSecondKeepBothAside) {
  // The kept name is only exact to the second, so two quick rounds want the same one, and the
  // second must not overwrite the first. Should the clock tick in between, the count is still two.
  for (int i = 0; i < 2; ++i) {
    WriteSave(RandomBytes(100 + i));
    LocalData data;
    EXPECT_ANY_THROW(data.Load());
    data.Save();
  }
  EXPECT_EQ(OtherFiles().size(), 2u);
}

using TestSupport::FileSizeLimit;

TEST_F(LocalDataFile, AWriteThatFailsHalfWayLeavesTheOldFileLoadable) {
  Interop::MakeCase("full").Save();
  const auto before = SaveBytes();
  LocalData big = Interop::MakeCase("full");
  auto p = std::make_shared<PuzzleData>();
  p->Set("large", PuzzleSize::L, *TestPicture(400, 300), true);
  big.puzzles.push_back(p);
  // Makes sure that the limit below falls inside the write: the new file needs over 100000 bytes
  // more than the old one and is allowed only 50000. The limit also ignores SIGXFSZ, so the write
  // returns an error instead of ending the process.
  ASSERT_GT(SaveFormat::Serialize(big).size(), before.size() + 100000);
  {
    FileSizeLimit full(before.size() + 50000);
    EXPECT_THROW(big.Save(), Platform::SystemError);
  }
  EXPECT_EQ(SaveBytes(), before);
  EXPECT_TRUE(OtherFiles().empty()) << "the temporary file was left behind";
  LocalData read;
  read.Load();
  // The record that failed to save has four puzzles, so three means that the old file was read.
  EXPECT_EQ(read.puzzles.size(), 3u);
}

TEST_F(LocalDataFile, TemporaryFilesLeftByAKilledRunAreRemovedAndDoNotStandInTheWay) {
  Interop::MakeCase("blank").Save();
  // Leftovers come with the bare suffix and with numbers after it, and the cleanup has to
  // recognise both forms.
  for (const char* leftover : {".tmp", ".tmp-4242-1", ".tmp-4242-2"})
    std::ofstream(SavePath().string() + leftover, std::ios::binary) << "half a file";
  SaveFile::RemoveStaleTemporaries(SavePath());
  Interop::MakeCase("full").Save();
  LocalData read;
  read.Load();
  EXPECT_EQ(read.puzzles.size(), 3u);
  EXPECT_TRUE(OtherFiles().empty());
}

}  // namespace
}  // namespace Utilities::Data

namespace Utilities::Data {
namespace {

// A loaded record's picture stays in the file it was read from: it is read when asked for, and
// the next save copies it over even though that save replaces the file it came from.
TEST_F(LocalDataFile, PicturesAreReadFromTheFileWhenNeededAndSurviveItsReplacement) {
  LocalData first;
  auto p = std::make_shared<PuzzleData>();
  p->Set("photo", PuzzleSize::S, *TestPicture(64, 48), true);
  // A copy made before the first save, to which every later reading of the picture is compared.
  const auto png = *p->serializedSprite->Bytes();
  first.puzzles.push_back(p);
  first.Save();

  LocalData read;
  read.Load();
  const auto& sprite = read.puzzles.at(0)->serializedSprite;
  ASSERT_TRUE(sprite->Stored());
  EXPECT_EQ(sprite->ByteCount(), png.size());
  read.Save();  // replaces the file the picture is read from
  read.Save();  // and again, from the file the last save made
  EXPECT_EQ(*sprite->Bytes(), png);
  LocalData again;
  again.Load();
  // Read through a new record, this checks the bytes that were copied into the file, not just
  // those the earlier record can still reach.
  EXPECT_EQ(*again.puzzles.at(0)->serializedSprite->Bytes(), png);
  EXPECT_EQ(again.puzzles.at(0)->Sprite()->texture->Width(), 64);
}

}  // namespace
}  // namespace Utilities::Data
