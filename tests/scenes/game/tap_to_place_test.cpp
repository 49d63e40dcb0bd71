// Playing with taps alone: a tap on a tray piece picks it (lifted and lit), a tap on a board cell
// puts it there as a drop would, and taps on the tray or on the picked piece put it back.
#include <gtest/gtest.h>

#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;
using Utilities::Data::CellPosition;

class TapToPlace : public TestSupport::PlayTest {
 protected:
  Piece* Held() { return controller().HeldPiece(); }
  bool LooksHeld(const Piece& piece) {
    return piece.LiftScale() > 1.0f && controller().Marks->IsHeld(piece);
  }
  void TapPiece(const Piece& piece) {
    Tap(CentreOf(piece.Owner()));
    Frame();
  }
  void TapCell(int row, int column) {
    Tap(CellCentre(row, column));
    Frame();
  }
};

TEST_F(TapToPlace, SolvesASixPiecePuzzleWithTapsOnly) {
  StartPlay(PuzzleSize::XXS);
  const CellPosition cells[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  for (const auto& [r, c] : cells) {
    TapPiece(TrayPiece(r, c));
    ASSERT_EQ(Held(), &TrayPiece(r, c));
    EXPECT_TRUE(LooksHeld(TrayPiece(r, c)));
    EXPECT_FALSE(TrayPiece(r, c).IsSelected);  // still opaque in the tray
    EXPECT_EQ(controller().ActivePiece(), nullptr);
    TapCell(r, c);
    ASSERT_NE(PlacedAt(r, c), nullptr) << r << "," << c;
    EXPECT_EQ(PlacedAt(r, c)->Position, (std::pair{r, c}));
    EXPECT_EQ(Held(), nullptr);
    EXPECT_TRUE(TrayPiece(r, c).IsSelected);
    EXPECT_FALSE(controller().Marks->IsHeld(TrayPiece(r, c)));
    if (r == 0 && c == 0) {
      // Kept for a game killed now, as after a drop.
      EXPECT_EQ(data().CurrentPuzzle()->puzzleState->At(0, 0), (CellPosition{0, 0}));
    }
  }
  EXPECT_FALSE(controller().PuzzleIsInteractable());  // the completion has started
  EXPECT_EQ(data().CurrentTime(), 0);                 // the finished record was reset
}

TEST_F(TapToPlace, TapsSwitchAndPutBackThePickedPiece) {
  StartPlay(PuzzleSize::XXS);
  // A tap on another piece picks that one; the first is at rest again.
  TapPiece(TrayPiece(0, 0));
  TapPiece(TrayPiece(0, 1));
  EXPECT_EQ(Held(), &TrayPiece(0, 1));
  EXPECT_FALSE(LooksHeld(TrayPiece(0, 0)));
  EXPECT_EQ(TrayPiece(0, 0).LiftScale(), 1.0f);
  // A tap on the picked piece puts it back.
  TapPiece(TrayPiece(0, 1));
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(LooksHeld(TrayPiece(0, 1)));
  // So does a tap off the board.
  TapPiece(TrayPiece(0, 2));
  Tap(OffBoard());
  Frame();
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(TrayPiece(0, 2).IsSelected);
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 0u);
}

TEST_F(TapToPlace, ATapOnAnOccupiedCellPutsThePickedPieceBackAndLeavesThePlacedOne) {
  StartPlay(PuzzleSize::XXS);
  TapPiece(TrayPiece(0, 0));
  TapCell(1, 1);
  TapPiece(TrayPiece(0, 1));
  TapCell(1, 1);
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(TrayPiece(0, 1).IsSelected);
  ASSERT_NE(PlacedAt(1, 1), nullptr);
  EXPECT_EQ(PlacedAt(1, 1)->Position, (std::pair{0, 0}));
  EXPECT_FALSE(PlacedAt(1, 1)->IsSelected);
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 1u);
  // Without a picked piece, a tap on a placed piece still takes it back to the tray.
  TapCell(1, 1);
  EXPECT_EQ(PlacedAt(1, 1), nullptr);
  EXPECT_FALSE(TrayPiece(0, 0).IsSelected);
}

TEST_F(TapToPlace, DraggingStillWorksAndEndsAPick) {
  StartPlay(PuzzleSize::XXS);
  TapPiece(TrayPiece(0, 0));
  Drag(TrayPiece(0, 1), CellCentre(0, 1));
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(LooksHeld(TrayPiece(0, 0)));
  ASSERT_NE(PlacedAt(0, 1), nullptr);
  // The picked piece itself can be dragged too.
  TapPiece(TrayPiece(0, 2));
  Drag(TrayPiece(0, 2), CellCentre(0, 2));
  EXPECT_EQ(Held(), nullptr);
  ASSERT_NE(PlacedAt(0, 2), nullptr);
  EXPECT_EQ(TrayPiece(0, 2).LiftScale(), 1.0f);
}

TEST_F(TapToPlace, OpeningTheSettingsPutsThePickedPieceBack) {
  StartPlay(PuzzleSize::XXS);
  TapPiece(TrayPiece(0, 0));
  Scenes::Game::Application::S->Notify(Scenes::Game::Notification::OpenSettingsWindow);
  EXPECT_EQ(Held(), nullptr);
  EXPECT_FALSE(LooksHeld(TrayPiece(0, 0)));
}

}  // namespace
