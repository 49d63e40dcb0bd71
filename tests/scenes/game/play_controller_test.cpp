/*
 * Plays the game through simulated drags, taps and frames, then checks what the model, view,
 * controller and saved data hold afterwards. Pieces and cells are addressed as (row, column), and
 * a piece's Position stays its home wherever it lies. Dragging from the tray puts a copy under
 * PuzzleRT while the tray piece stays behind, selected and faded, until that copy goes back. Most
 * tests start a new puzzle with StartPlay, and one restores a stored grid with Save and Start.
 * Stored files are read back through a separate LocalData after WaitForSaves, because saving runs
 * on another thread.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "support/play_fixture.h"
#include "utilities/data/local_data.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayController : public TestSupport::PlayTest {
 protected:
  // Rounds the alpha to a whole percent so that tests can compare it exactly despite float error:
  // 0.2 becomes 20.5 and is cut to 20.
  int TrayAlphaPercent(int r, int c) {
    return static_cast<int>(TrayPiece(r, c).Image->color.a * 100 + 0.5f);
  }
};

TEST_F(PlayController, ReleaseOffTheBoardSendsTheCopyBackToTheTray) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), OffBoard());
  EXPECT_EQ(controller().ActivePiece(), nullptr);
  EXPECT_FALSE(TrayPiece(0, 0).IsSelected);
  EXPECT_EQ(TrayAlphaPercent(0, 0), 100);
  // The children of PuzzleRT are the copies on the board or in the hand, so zero shows that the
  // returned copy was removed and not just hidden.
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 0u);
}

TEST_F(PlayController, DropIntoAnEmptyCellPlacesTheCopyThereAndKeepsTheTrayPieceFaded) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(1, 2));  // a wrong cell is allowed
  Piece* placed = PlacedAt(1, 2);
  ASSERT_NE(placed, nullptr);
  // The copy keeps its home (0, 0) while lying in cell (1, 2). Completion and saving depend on
  // this difference between home and cell.
  EXPECT_EQ(placed->Position, std::make_pair(0, 0));
  EXPECT_EQ(placed->Rect().anchoredPosition, Scenes::Game::Model::GetPieceLocalPosition(1, 2));
  EXPECT_TRUE(TrayPiece(0, 0).IsSelected);
  EXPECT_EQ(TrayAlphaPercent(0, 0), 20);
  // A press on the faded tray piece does nothing.
  Tap(CentreOf(TrayPiece(0, 0).Owner()));
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 1u);
}

// A press picks the placed piece up, and a release over the same cell counts as sending it back,
// not as dropping it there again.
TEST_F(PlayController, TappingAPlacedPieceSendsItBackToTheTray) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 1), CellCentre(0, 1));
  Tap(CellCentre(0, 1));
  EXPECT_EQ(PlacedAt(0, 1), nullptr);
  EXPECT_FALSE(TrayPiece(0, 1).IsSelected);
  EXPECT_EQ(TrayAlphaPercent(0, 1), 100);
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 0u);
}

TEST_F(PlayController, DraggingAPlacedPieceToAnotherCellMovesIt) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 1), CellCentre(0, 0));
  Drag(CellCentre(0, 0), CellCentre(1, 1));
  EXPECT_EQ(PlacedAt(0, 0), nullptr);
  ASSERT_NE(PlacedAt(1, 1), nullptr);
  EXPECT_EQ(PlacedAt(1, 1)->Position, std::make_pair(0, 1));
  EXPECT_TRUE(TrayPiece(0, 1).IsSelected);
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 1u);  // the old copy is gone
}

// The occupant keeps its cell, and the dragged piece goes to the tray wherever it came from. A
// piece dragged from another cell does not return to that cell, so (1, 0) ends up empty.
TEST_F(PlayController, DropOntoAnOccupiedCellSendsTheDraggedPieceBack) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Drag(TrayPiece(0, 1), CellCentre(0, 0));  // from the tray
  EXPECT_FALSE(TrayPiece(0, 1).IsSelected);
  Drag(TrayPiece(0, 2), CellCentre(1, 0));
  Drag(CellCentre(1, 0), CellCentre(0, 0));  // from the board
  EXPECT_EQ(PlacedAt(1, 0), nullptr);
  EXPECT_FALSE(TrayPiece(0, 2).IsSelected);
  EXPECT_EQ(PlacedAt(0, 0)->Position, std::make_pair(0, 0));
}

TEST_F(PlayController, DraggedCopyIsDrawnAboveEveryPlacedPiece) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Drag(TrayPiece(0, 1), CellCentre(0, 1));
  // A press without a release keeps the drag going, so the copy can be examined while it is held.
  Platform::FrameInput down;
  down.Down(CentreOf(TrayPiece(0, 2).Owner()));
  Frame(down);
  ASSERT_NE(controller().ActivePiece(), nullptr);
  // Later siblings are drawn over earlier ones, so the held copy has to be the last child.
  // Comparing addresses shows that it is the same object.
  EXPECT_EQ(&view().PuzzleRT().Child(view().PuzzleRT().ChildCount() - 1),
            &controller().ActivePiece()->Owner());
}

// First fills all six cells with two pieces swapped, which must leave the game playable. The
// swapped pieces are then taken off before being placed again, since a drop onto an occupied cell
// would be refused.
TEST_F(PlayController, BoardCompletesOnlyWithEveryPieceHome) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(0, 1));  // wrong cell
  Drag(TrayPiece(0, 1), CellCentre(0, 0));
  for (auto [r, c] : {std::pair{0, 2}, {1, 0}, {1, 1}, {1, 2}})
    Drag(TrayPiece(r, c), CellCentre(r, c));
  EXPECT_FALSE(model().IsComplete());
  EXPECT_TRUE(controller().PuzzleIsInteractable());
  Drag(CellCentre(0, 1), OffBoard());
  Drag(CellCentre(0, 0), OffBoard());
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Drag(TrayPiece(0, 1), CellCentre(0, 1));
  EXPECT_TRUE(model().IsComplete());
  EXPECT_FALSE(controller().PuzzleIsInteractable());
}

TEST_F(PlayController, CompletionRecordsTheWholeAttemptAndShowsItAsBest) {
  StartPlay(PuzzleSize::XXS);
  clock_.Advance(0);
  // At 60 frames a second, 36000 frames make 600 seconds. Nothing is saved on the way, so the
  // recorded time has to come from the running timer.
  for (int i = 0; i < 600 * 60; ++i)
    Frame();  // ten minutes of play, unsaved
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      Drag(TrayPiece(r, c), CellCentre(r, c));
  auto puzzle = data().CurrentPuzzle();
  EXPECT_GE(puzzle->bestTime, 600);
  // Completion moves the time into bestTime and clears the attempt's own time, while the puzzle
  // itself stays stored.
  EXPECT_EQ(puzzle->currentTime, 0);
  EXPECT_FALSE(puzzle->firstTime);
  EXPECT_TRUE(data().CurrentExists());
  // The fade (3 s), then 2 s, then the window with the time as a best time.
  Frames(6 * 60);
  // Fade and wait take 5 seconds together, so 6 seconds of frames leave one to spare.
  EXPECT_FALSE(view().GameComplete->IsClosed());
  const std::string body = view().GameComplete->BodyTMP->text;
  EXPECT_NE(
      body.find(Utilities::Manager::Manager::S->LocalizationManager->Get("congratulations_best")),
      std::string::npos);
  // The seconds are left open because the drags add a little to the 600 seconds, which show as 0
  // hours and 10 minutes.
  EXPECT_NE(body.find(" \n 0:10:"), std::string::npos);
  EXPECT_NE(body.back(), '.');
}

// Saving must not make the timer add the stored part again. With 300 seconds stored and 300 more
// played, the total is 600.
TEST_F(PlayController, SavedAndLaterPlayedTimeCountsEachSecondOnce) {
  StartPlay(PuzzleSize::XXS);
  Frames(300 * 60 + 30);  // half a second more, so float rounding cannot cut a second off
  controller().Save();
  EXPECT_EQ(data().CurrentTime(), 300);
  Frames(300 * 60 + 30);
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), 600);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      Drag(TrayPiece(r, c), CellCentre(r, c));
  // The drags themselves take under a second; a second counted twice would show as 900.
  EXPECT_NEAR(data().BestTime(), 600, 1);
}

// Ten seconds of frames pass with the window open and the shown time must not move. Reset then
// closes the window, clears the board, frees the tray pieces and returns the tray to its first
// page.
TEST_F(PlayController, SettingsPauseTheTimerAndResetStartsOver) {
  StartPlay(PuzzleSize::XS);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Frames(120);
  Tap(CentreOf(view().SettingsButton->Owner()));
  EXPECT_FALSE(controller().PuzzleIsInteractable());
  EXPECT_FALSE(view().Settings->IsClosed());
  const int shown = Scenes::Game::Model::CurrentTimeInSec();
  Frames(600);
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), shown);
  controller().Reset();
  EXPECT_TRUE(view().Settings->IsClosed());
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), 0);
  EXPECT_EQ(view().Game->PiecesHolder->CurrentPage(), 0);
  for (const auto& row : model().Puzzle)
    for (const auto& cell : row)
      EXPECT_FALSE(cell);
  for (const auto& piece : model().PiecesAvailable)
    EXPECT_FALSE(piece->IsSelected);
}

// Press and release arrive in the same frame's input, as a very quick tap may, and neither may be
// lost. The extra empty frame gives the window time to open before the check.
TEST_F(PlayController, TapPressedAndReleasedInOneFrameOpensTheSettingsWindow) {
  StartPlay(PuzzleSize::XXS);
  Platform::FrameInput tap;
  tap.Down(CentreOf(view().SettingsButton->Owner())).Up(CentreOf(view().SettingsButton->Owner()));
  Frame(tap);
  Frame();
  EXPECT_FALSE(view().Settings->IsClosed());
}

TEST_F(PlayController, PressOutsideTheSettingsWindowClosesItOnce) {
  StartPlay(PuzzleSize::XXS);
  Tap(CentreOf(view().SettingsButton->Owner()));
  Tap(OffBoard());
  EXPECT_TRUE(view().Settings->IsClosed());
  EXPECT_TRUE(controller().PuzzleIsInteractable());
}

// Each grid cell holds the home of the piece lying in it. Home (5, 5) does not exist in a 2 x 3
// puzzle, so that entry is logged as an error and its cell stays empty, while the other piece is
// still restored.
TEST_F(PlayController, SaveThenContinueRestoresThePlacementAndSkipsUnknownPieces) {
  Utilities::Data::StateGrid state(2, 3);
  state.At(0, 0) = {1, 2};  // a piece out of its home
  state.At(1, 1) = {5, 5};  // no such piece
  Save(PuzzleSize::XXS, state, 42);
  Platform::LogCapture log;
  Start("Game");
  ASSERT_NE(PlacedAt(0, 0), nullptr);
  EXPECT_EQ(PlacedAt(0, 0)->Position, std::make_pair(1, 2));
  EXPECT_TRUE(TrayPiece(1, 2).IsSelected);
  EXPECT_EQ(PlacedAt(1, 1), nullptr);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Unable to find piece (5, 5)."));
  EXPECT_FALSE(model().IsComplete());
  // Saving writes the placement as it lies, empty cells as (-1, -1).
  controller().Save();
  data().WaitForSaves();
  Utilities::Data::LocalData stored;
  stored.Load();
  const auto& saved = *stored.currentPuzzle->puzzleState;
  EXPECT_EQ(saved.At(0, 0), std::make_pair(1, 2));
  EXPECT_EQ(saved.At(1, 1), Utilities::Data::kEmptyCell);
  EXPECT_EQ(stored.currentPuzzle->currentTime, 42);
}

// No test code calls Save here: the quit request alone has to store the board and the 125 seconds
// played.
TEST_F(PlayController, ClosingTheAppMidPlayKeepsThePlacementAndTheTime) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 2), CellCentre(1, 1));
  Frames(125 * 60);
  Platform::FrameInput close;
  close.quit = true;  // the window's close button, or the system's quit request
  Frame(close);
  data().WaitForSaves();
  Utilities::Data::LocalData stored;
  stored.Load();
  EXPECT_EQ(stored.currentPuzzle->puzzleState->At(1, 1), std::make_pair(0, 2));
  EXPECT_EQ(stored.currentPuzzle->currentTime, 125);
}

TEST_F(PlayController, TrayPagesFollowTheHomePositionsAndTheArrowsStopAtTheEnds) {
  StartPlay(PuzzleSize::XXS);
  auto& tray = *view().Game->PiecesHolder;
  // Six pieces fit on one page, so there is nowhere to turn and both arrows are off.
  EXPECT_FALSE(tray.LeftButton->interactable);
  EXPECT_FALSE(tray.RightButton->interactable);
  // The old engine goes before the new one is made, and the scenes must be registered again with
  // the new one. The tray reference above belongs to the old scene, so the second half takes a new
  // one.
  engine_.reset();
  dataFolder_ = FreshDataFolder();
  engine_ = std::make_unique<Platform::Engine>(Config());
  Scenes::RegisterScenes(engine());
  StartPlay(PuzzleSize::XS);  // 4 x 6: four pages, one picture row each
  auto& pages = *view().Game->PiecesHolder;
  EXPECT_FALSE(pages.LeftButton->interactable);
  EXPECT_TRUE(pages.RightButton->interactable);
  // Pages count from 0 and hold six pieces each, so page 1 shows picture row 1 and page 3 is the
  // last of the 24 pieces.
  Tap(CentreOf(pages.RightButton->Owner()));
  EXPECT_EQ(pages.CurrentPage(), 1);
  for (int c = 0; c < 6; ++c)
    EXPECT_TRUE(TrayPiece(1, c).Owner().ActiveSelf());
  EXPECT_FALSE(TrayPiece(0, 0).Owner().ActiveSelf());
  pages.SetCurrentPage(3);
  EXPECT_TRUE(pages.LeftButton->interactable);
  EXPECT_FALSE(pages.RightButton->interactable);
}

TEST_F(PlayController, SwitchesWriteTheSettingAtOnceAndHideTheirParts) {
  StartPlay(PuzzleSize::XXS);
  Tap(CentreOf(view().SettingsButton->Owner()));
  Tap(CentreOf(view().Settings->ShowBackgroundToggle->Owner()));
  EXPECT_FALSE(data().ShowBackground());
  EXPECT_FALSE(view().Game->BackgroundImage->DrawEnabled());
  EXPECT_FALSE(view().Game->WhiteImage->DrawEnabled());
  Tap(CentreOf(view().Settings->ShowTimerToggle->Owner()));
  EXPECT_FALSE(data().ShowTimer());
  EXPECT_FALSE(view().Timer->Owner().ActiveSelf());
  // The test never calls Save, so the values below reach the file through the switches themselves.
  // The timer choice is stored with the general settings, the background choice with the puzzle.
  data().WaitForSaves();
  Utilities::Data::LocalData stored;
  stored.Load();
  EXPECT_FALSE(stored.settings.showTimer);
  EXPECT_FALSE(stored.currentPuzzle->showBackground);
}

}  // namespace
