/*
 * Puts a DataManager through starts, puzzle changes, saved progress, settings, a reset and an
 * unreadable file, and compares what it holds in memory with what reaches the disk. A test calls
 * Initialize, makes its changes, then reads the save file back through the fixture as a separate
 * LocalData. Saves may still be under way when a call returns, so the fixture's helpers wait for
 * them before they touch the file. Stored records are new objects, so they are compared by guid or
 * value, while the manager's own records are compared as pointers.
 */
#include "utilities/data/data_manager.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/log/log.h"
#include "utilities/data/save_folder.h"
#include "utilities/data/save_format.h"

namespace Utilities::Data {
namespace {

using Platform::LogLevel;
using Scenes::Game::PuzzleSize;
using Testing::TestPicture;

class DataManagerTest : public Testing::SaveFolderTest {
 protected:
  std::shared_ptr<PuzzleData> NewPuzzle(const std::string& name, PuzzleSize size = PuzzleSize::XS) {
    auto p = std::make_shared<PuzzleData>();
    p->Set(name, size, *picture_, true);
    return p;
  }
  // The file once the manager's saves are written.
  LocalData Stored(DataManager& manager) const {
    // Without the wait the read could find the previous file, or none.
    manager.WaitForSaves();
    return SaveFormat::ReadFile(SavePath());
  }
  // Tells only that a file is there, not which call wrote it; a test about one call removes the
  // earlier file with ForgetFile first.
  bool Written(DataManager& manager) const {
    manager.WaitForSaves();
    return SaveExists();
  }
  // Removes the file, so that a test can tell whether the next call writes it.
  void ForgetFile(DataManager& manager) const {
    // A save still pending could put the file back after its removal, and the next call would then
    // seem to have written it.
    manager.WaitForSaves();
    std::filesystem::remove(SavePath());
  }

  std::shared_ptr<Platform::Sprite> picture_ = TestPicture(30, 20);
};

TEST_F(DataManagerTest, FirstStartWritesAFirstFile) {
  DataManager manager;
  Platform::LogCapture log;
  manager.Initialize();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Initializing local data @" + SavePath().string()));
  ASSERT_TRUE(Written(manager));
  const LocalData stored = Stored(manager);
  EXPECT_TRUE(stored.puzzles.empty());
  // A null pointer here, whereas a LocalData just constructed holds a record with isNull set;
  // CurrentExists is false for both.
  EXPECT_FALSE(stored.currentPuzzle);
  EXPECT_EQ(stored.settings, Settings{});
  EXPECT_EQ(stored.version, Platform::Device::AppVersion());
  EXPECT_FALSE(manager.CurrentExists());
}

TEST_F(DataManagerTest, NextStartLoadsWhatWasStored) {
  {
    // Nothing waits for the saves here, so the second manager finds them only if they are written
    // by the time this scope ends.
    DataManager first;
    first.Initialize();
    first.CreatePuzzle(NewPuzzle("kept"));
    first.SetMusicVolume(0.5f);
  }
  DataManager next;
  Platform::LogCapture log;
  next.Initialize();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loaded local data @" + SavePath().string()));
  ASSERT_EQ(next.Puzzles().size(), 1u);
  // The same object, not an equal copy: a change made through the current puzzle is also a change
  // of the list's element.
  EXPECT_EQ(next.CurrentPuzzle(), next.Puzzles()[0]);
  EXPECT_EQ(next.CurrentPuzzle()->puzzleName, "kept");
  EXPECT_EQ(next.MusicVolume(), 0.5f);
  EXPECT_TRUE(next.CurrentExists());
}

TEST_F(DataManagerTest, CreatePuzzleAppendsInOrderAndMakesTheNewOneCurrent) {
  DataManager manager;
  manager.Initialize();
  auto a = NewPuzzle("a"), b = NewPuzzle("b");
  manager.CreatePuzzle(a);
  manager.CreatePuzzle(b);
  EXPECT_EQ(manager.Puzzles(), (std::vector<std::shared_ptr<PuzzleData>>{a, b}));
  EXPECT_EQ(manager.CurrentPuzzle(), b);
  EXPECT_EQ(Stored(manager).currentPuzzle->guid, b->guid);
}

TEST_F(DataManagerTest, LoadPuzzleSelectsByGuidAndAlwaysWrites) {
  DataManager manager;
  manager.Initialize();
  auto a = NewPuzzle("a"), b = NewPuzzle("b");
  manager.CreatePuzzle(a);
  manager.CreatePuzzle(b);
  ForgetFile(manager);
  manager.LoadPuzzle(a->guid);
  EXPECT_EQ(manager.CurrentPuzzle(), a);
  EXPECT_EQ(Stored(manager).currentPuzzle->guid, a->guid);

  // An unknown guid logs an error and leaves the current puzzle as it was, but the file is still
  // written.
  ForgetFile(manager);
  Platform::LogCapture log;
  manager.LoadPuzzle("no-such-puzzle");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to load puzzle with id: no-such-puzzle"));
  EXPECT_EQ(manager.CurrentPuzzle(), a);
  EXPECT_TRUE(Written(manager));
}

TEST_F(DataManagerTest, DeletingTheCurrentPuzzleLeavesNoneCurrent) {
  DataManager manager;
  manager.Initialize();
  auto a = NewPuzzle("a"), b = NewPuzzle("b");
  manager.CreatePuzzle(a);
  manager.CreatePuzzle(b);
  manager.DeletePuzzle(a);
  EXPECT_EQ(manager.CurrentPuzzle(), b);
  EXPECT_EQ(manager.Puzzles().size(), 1u);
  manager.DeletePuzzle(b);
  EXPECT_FALSE(manager.CurrentPuzzle());
  EXPECT_FALSE(manager.CurrentExists());
  EXPECT_TRUE(manager.Puzzles().empty());
  EXPECT_TRUE(Stored(manager).puzzles.empty());
}

TEST_F(DataManagerTest, DeletingARecordNotInTheListStillClearsAMatchingCurrentAndWrites) {
  DataManager manager;
  manager.Initialize();
  auto a = NewPuzzle("a");
  manager.CreatePuzzle(a);
  // Another object with the same guid: that is enough to clear the current puzzle, but not to take
  // a's record off the list.
  auto copy = std::make_shared<PuzzleData>(a->guid);
  ForgetFile(manager);
  manager.DeletePuzzle(copy);
  EXPECT_FALSE(manager.CurrentPuzzle());
  EXPECT_EQ(manager.Puzzles().size(), 1u);
  EXPECT_TRUE(Written(manager));
}

TEST_F(DataManagerTest, SaveCurrentPuzzleRecordsTheBoardAndAddsTime) {
  DataManager manager;
  manager.Initialize();
  manager.CreatePuzzle(NewPuzzle("a"));
  manager.CurrentPuzzle()->currentTime = 40;
  PieceHomeGrid board(4, 6);
  board.Place(0, 0, CellPosition{3, 5});
  // The seconds passed in are added to those already recorded: 40 + 30 = 70.
  manager.SaveCurrentPuzzle(board, 30);
  EXPECT_EQ(manager.CurrentTime(), 70);
  const LocalData stored = Stored(manager);
  EXPECT_EQ(stored.currentPuzzle->currentTime, 70);
  EXPECT_EQ(stored.currentPuzzle->puzzleState->At(0, 0), (CellPosition{3, 5}));
  EXPECT_EQ(stored.currentPuzzle->puzzleState->At(0, 1), kEmptyCell);
}

TEST_F(DataManagerTest, CompletionRecordsTheBestTimeAndStoresTheBoardEmpty) {
  DataManager manager;
  manager.Initialize();
  manager.CreatePuzzle(NewPuzzle("a"));
  PieceHomeGrid board(4, 6);
  // A piece on the board, so that the empty cells checked after completion show a clearing.
  board.Place(1, 1, CellPosition{1, 1});
  manager.SaveCurrentPuzzle(board, 30);
  // The last stretch is added before the best time is taken: 30 saved + 120 now = 150. The running
  // time then goes back to 0, and the puzzle stays current.
  manager.CurrentPuzzleIsCompleted(120);
  EXPECT_EQ(manager.BestTime(), 150);
  EXPECT_FALSE(manager.CurrentPuzzle()->firstTime);
  EXPECT_EQ(manager.CurrentTime(), 0);
  for (const auto& cell : manager.CurrentPuzzle()->puzzleState->Cells())
    EXPECT_EQ(cell, kEmptyCell);
  EXPECT_TRUE(manager.CurrentExists());
  const LocalData stored = Stored(manager);
  EXPECT_EQ(stored.currentPuzzle->bestTime, 150);
  EXPECT_EQ(stored.currentPuzzle->currentTime, 0);
}

TEST_F(DataManagerTest, SettingShowBackgroundWritesTheFlagAndTheRecordAsLastSaved) {
  DataManager manager;
  manager.Initialize();
  manager.CreatePuzzle(NewPuzzle("a"));
  PieceHomeGrid board(4, 6);
  board.Place(2, 2, CellPosition{0, 0});
  manager.SaveCurrentPuzzle(board, 12);
  // No board or time is passed here, so the 12 seconds and the placed piece must come from the
  // save before it.
  manager.SetShowBackground(false);
  EXPECT_FALSE(manager.ShowBackground());
  const LocalData stored = Stored(manager);
  EXPECT_FALSE(stored.currentPuzzle->showBackground);
  EXPECT_EQ(stored.currentPuzzle->currentTime, 12);
  EXPECT_EQ(stored.currentPuzzle->puzzleState->At(2, 2), (CellPosition{0, 0}));
}

TEST_F(DataManagerTest, EverySettingIsWrittenAtOnce) {
  DataManager manager;
  manager.Initialize();
  // Each setter's file is read before the next setter runs, since a later save would hide one that
  // wrote nothing.
  manager.SetShowTimer(false);
  EXPECT_FALSE(Stored(manager).settings.showTimer);
  manager.SetMusicVolume(0.3f);
  EXPECT_EQ(Stored(manager).settings.musicVolume, 0.3f);
  manager.SetSFXVolume(0.7f);
  EXPECT_EQ(Stored(manager).settings.sfxVolume, 0.7f);
  manager.SetDontShowRateNotifications(true);
  EXPECT_TRUE(Stored(manager).dontShowRateNotifications);
  manager.SetTimePlayedBefore(987.25f);
  EXPECT_EQ(Stored(manager).timePlayedBefore, 987.25f);
  EXPECT_EQ(manager.TimePlayedBefore(), 987.25f);
}

TEST_F(DataManagerTest, ResetAllDataWithAFileReloadsItAndClearsNothing) {
  DataManager manager;
  manager.Initialize();
  manager.CreatePuzzle(NewPuzzle("a"));
  manager.Data().settings.sfxVolume = 0.1f;  // in memory only
  // The file still has the volume at 1.0, so the 0.1 is dropped and the puzzle comes back; a real
  // clearing would leave no puzzles.
  manager.ResetAllData();
  EXPECT_EQ(manager.SFXVolume(), 1.0f);
  EXPECT_EQ(manager.Puzzles().size(), 1u);
}

TEST_F(DataManagerTest, AnUnreadableFileStartsAsAFirstStartAndIsKeptAsideOnTheNextWrite) {
  std::mt19937 random(3);
  std::vector<std::uint8_t> noise(2000);
  for (auto& b : noise)
    b = static_cast<std::uint8_t>(random());
  WriteSave(noise);
  DataManager manager;
  Platform::LogCapture log;
  // The exception reaches the caller, yet the manager stays usable, holding empty first-start
  // data.
  EXPECT_ANY_THROW(manager.Initialize());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Loaded local data @"));
  EXPECT_TRUE(manager.Puzzles().empty());
  EXPECT_FALSE(manager.CurrentExists());
  EXPECT_EQ(manager.Data().settings, Settings{});
  EXPECT_EQ(SaveBytes(), noise);

  manager.SetMusicVolume(0.4f);
  EXPECT_EQ(Stored(manager).settings.musicVolume, 0.4f);
  ASSERT_EQ(OtherFiles().size(), 1u);
  EXPECT_EQ(SaveFile::ReadAll(OtherFiles()[0]), noise);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "kept a copy as " + OtherFiles()[0].string()));
}

TEST_F(DataManagerTest, DataIsMadeOnFirstUseWithItsDefaults) {
  // Without Initialize the getters still work: CurrentPuzzle gives a record marked isNull instead
  // of a null pointer, and reading makes no file.
  DataManager manager;
  EXPECT_FALSE(manager.CurrentExists());
  EXPECT_TRUE(manager.CurrentPuzzle()->isNull);
  EXPECT_TRUE(manager.ShowTimer());
  EXPECT_FALSE(Written(manager));
}

}  // namespace
}  // namespace Utilities::Data
