#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/play_fixture.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Scenes::Game::PuzzleSize;
using Utilities::UI::Notice;

class UndoReset : public TestSupport::PlayTest {
 protected:
  // Waits for pending saves first, so that the file read back is a finished write.
  static std::string SaveBytes() {
    Utilities::Manager::Manager::S->DataManager->WaitForSaves();
    std::ifstream in(Utilities::Data::LocalData::PathToFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void PressInSettings(Platform::Button& button) {
    Tap(CentreOf(view().SettingsButton->Owner()));
    ASSERT_FALSE(view().Settings->IsClosed());
    Tap(CentreOf(button.Owner()));
  }
};

// RESTART clears at one press; the notice's UNDO brings back the board and its time, even after
// a piece was placed on the cleared board, and writes the save a save before the slip wrote.
TEST_F(UndoReset, UndoBringsBackTheBoardAndItsTimeAndTheSaveIsAsBefore) {
  StartPlay(PuzzleSize::XS);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Drag(TrayPiece(1, 2), CellCentre(1, 2));
  Frames(5 * 60);
  PressInSettings(*view().Settings->SaveButton);
  // The tap outside closes the window; PressInSettings has to open it again for the reset.
  Tap(OffBoard());
  ASSERT_TRUE(view().Settings->IsClosed());
  const std::string before = SaveBytes();
  const int time = Scenes::Game::Model::CurrentTimeInSec();

  PressInSettings(*view().Settings->ResetButton);
  EXPECT_EQ(PlacedAt(0, 0), nullptr);
  ASSERT_TRUE(Notice::S->IsShown());
  EXPECT_EQ(Notice::S->Text(), "Board cleared");
  Drag(TrayPiece(0, 1), CellCentre(0, 1));
  Frames(60);

  Tap(CentreOf(Notice::S->ActionButton->Owner()));
  Frames(2);
  EXPECT_FALSE(Notice::S->IsShown());
  ASSERT_NE(PlacedAt(0, 0), nullptr);
  // Position is the piece's home cell, so this tells the right piece from another one in that
  // cell.
  EXPECT_EQ(PlacedAt(0, 0)->Position, (Utilities::Data::CellPosition{0, 0}));
  ASSERT_NE(PlacedAt(1, 2), nullptr);
  EXPECT_EQ(PlacedAt(0, 1), nullptr);
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), time);
  EXPECT_TRUE(SaveBytes() == before) << "the save after undo differs from the one before";
  EXPECT_TRUE(controller().PuzzleIsInteractable());
}

// The tray is dealt after the placement is back: with placed pieces hidden, the two pieces on
// the board are not in it.
TEST_F(UndoReset, UndoWithPlacedPiecesHiddenLeavesThemOutOfTheTray) {
  StartPlay(PuzzleSize::XS);
  Scenes::Game::Controller::HidePlacedPieces(true);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Drag(TrayPiece(1, 2), CellCentre(1, 2));
  PressInSettings(*view().Settings->ResetButton);
  ASSERT_TRUE(Notice::S->IsShown());
  Tap(CentreOf(Notice::S->ActionButton->Owner()));
  Frames(2);
  ASSERT_NE(PlacedAt(0, 0), nullptr);
  auto& tray = *view().Game->PiecesHolder;
  EXPECT_EQ(static_cast<int>(tray.Deal().size()), model().NumberOfPieces() - 2);
  EXPECT_EQ(tray.PageOf(TrayPiece(0, 0)), -1);
  EXPECT_EQ(tray.PageOf(TrayPiece(1, 2)), -1);
  EXPECT_FALSE(TrayPiece(0, 0).Owner().ActiveSelf());
}

}  // namespace
