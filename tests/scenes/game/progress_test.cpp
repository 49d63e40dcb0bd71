// Play between saves is kept after every drop, and its time is counted once: across the drops,
// a save, a game killed in between and the finish.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/device.h"
#include "platform/time/time.h"
#include "support/play_fixture.h"
#include "utilities/data/progress_journal.h"

namespace {

using Scenes::Game::PuzzleSize;
using Utilities::Data::CellPosition;
using Utilities::Data::DataManager;
using Utilities::Data::LocalData;
using Utilities::Data::ProgressJournal;

class PlayProgress : public TestSupport::PlayTest {
 protected:
  // What a game killed now would leave: the data folder's two files, copied aside.
  std::filesystem::path KillNow() {
    data().WaitForSaves();
    const std::filesystem::path from = Platform::Device::PersistentDataPath();
    const std::filesystem::path to = from.string() + "-killed";
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    for (const char* name : {LocalData::relativePath, ProgressJournal::fileName})
      if (std::filesystem::exists(from / name)) std::filesystem::copy_file(from / name, to / name);
    return to;
  }
  // The current puzzle as the next start on `folder` reads it.
  static std::shared_ptr<Utilities::Data::PuzzleData> NextStart(
      const std::filesystem::path& folder) {
    const std::string running = Platform::Device::PersistentDataPath();
    Platform::Device::SetPersistentDataPath(folder);
    DataManager next;
    next.Initialize();
    auto current = next.CurrentPuzzle();
    Platform::Device::SetPersistentDataPath(running);
    return current;
  }
};

TEST_F(PlayProgress, TimeCountsOnceAcrossDropsASaveAKillAndTheFinish) {
  StartPlay(PuzzleSize::XXS);
  const double start = Platform::Time::TimeSinceStart();
  const auto played = [&] { return Platform::Time::TimeSinceStart() - start; };
  // Five drops, each after a second and two thirds: a count that dropped the part of a second
  // at each would be three seconds short by now.
  const CellPosition cells[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
  for (const auto& [r, c] : cells) {
    Frames(100);
    Drag(TrayPiece(r, c), CellCentre(r, c));
  }
  EXPECT_NEAR(Scenes::Game::Model::CurrentTimeInSec(), played(), 1.0);
  const int keptAtDrop = data().CurrentTime();
  EXPECT_NEAR(keptAtDrop, played(), 1.0);

  const auto killed = NextStart(KillNow());
  ASSERT_TRUE(killed);
  EXPECT_EQ(killed->currentTime, keptAtDrop);
  for (const auto& [r, c] : cells)
    EXPECT_EQ(killed->puzzleState->At(r, c), (CellPosition{r, c}));

  Frames(100);
  const int shown = Scenes::Game::Model::CurrentTimeInSec();
  Scenes::Game::Application::S->Notify(Scenes::Game::Notification::Save);
  EXPECT_EQ(data().CurrentTime(), shown);
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), shown);

  // The save starts the count again, dropping its part of a second, and the finish truncates
  // its own: never a second more than was played, at most two fewer.
  Frames(100);
  Drag(TrayPiece(1, 2), CellCentre(1, 2));
  EXPECT_LE(data().BestTime(), played());
  EXPECT_GE(data().BestTime(), played() - 2);
  EXPECT_EQ(data().CurrentTime(), 0);
  EXPECT_EQ(NextStart(KillNow())->bestTime, data().BestTime());
}

TEST_F(PlayProgress, APieceTakenBackToTheTrayIsKeptOffTheBoard) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(1, 1));
  Drag(*PlacedAt(1, 1), OffBoard());
  const auto killed = NextStart(KillNow());
  EXPECT_EQ(killed->puzzleState->At(1, 1), Utilities::Data::kEmptyCell);
}

TEST_F(PlayProgress, LosingTheFocusKeepsThePlayTimeSoFar) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Frames(5 * 60);
  Platform::FrameInput input;
  input.pause = true;
  Frame(input);
  EXPECT_EQ(NextStart(KillNow())->currentTime, Scenes::Game::Model::CurrentTimeInSec());
  EXPECT_GE(Scenes::Game::Model::CurrentTimeInSec(), 5);
}

}  // namespace
