/*
 * Checks how LocalData loads and saves its file, above all when something goes wrong. A save that
 * fails must leave the previous file byte for byte, and an unreadable file must be set aside
 * before a new one takes its place. Pictures that are still kept in the file must outlast its
 * replacement. Full records come from the named interop cases and are compared through their
 * descriptions.
 */
#include "utilities/data/local_data.h"

#include <gtest/gtest.h>

#include <random>

#include "interop/interop_cases.h"
#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "platform/serialization/reader.h"
#include "support/file_size_limit.h"
#include "utilities/data/save_folder.h"
#include "utilities/data/save_format.h"

namespace Utilities::Data {
namespace {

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

TEST_F(LocalDataFile, AnUnreadableFileIsKeptAsideBeforeTheFirstWrite) {
  WriteSave(RandomBytes(300));
  LocalData data;
  // The failed Load leaves the file where it is; it is the Save below that moves it aside.
  EXPECT_ANY_THROW(data.Load());
  Platform::LogCapture log;
  data.Save();
  const auto others = OtherFiles();
  ASSERT_EQ(others.size(), 1u);
  const std::string name = others[0].filename().string();
  EXPECT_TRUE(name.starts_with("data.dat.unreadable-")) << name;
  // The time differs from run to run, so only the length is checked: 20 characters up to the last
  // fixed hyphen and 15 for date and time, 35 in all.
  EXPECT_EQ(name.size(), std::string("data.dat.unreadable-YYYYMMDD-HHMMSS").size()) << name;
  EXPECT_EQ(SaveFile::ReadAll(others[0]), RandomBytes(300));
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "kept it aside as " + others[0].string()));
  // The new file is the record's; later writes replace it as usual.
  LocalData read;
  read.Load();
  data.Save();
  EXPECT_EQ(OtherFiles().size(), 1u);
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
