// A press the player did not end: the system takes the touch back, or the screen turns under the
// finger. The held piece goes back where it was lifted from, wherever the finger was.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/queued_input.h"
#include "support/play_fixture.h"

namespace {

using Platform::FrameInput;
using Platform::Vector2;
using Scenes::Game::PuzzleSize;

class PlayInterruptions : public TestSupport::PlayTest {
 protected:
  // Lifts `piece` and carries it over `to` without letting go.
  void Hold(Piece& piece, Vector2 to) {
    if (!piece.IsPartOfPuzzle) ShowPageOf(piece);
    Frame(FrameInput().Down(CentreOf(piece.Owner())));
    Frame(FrameInput().Move(to));
    ASSERT_NE(controller().ActivePiece(), nullptr);
  }

 public:
  // The browser's touchcancel: the page queues the cancel, SDL sends a release.
  void CancelTouch(Vector2 at) {
    Platform::QueuedInput::QueuePointerCancel();
    Frame(FrameInput().Up(at));
  }
  // The screen turns; the finger lifts later, on the new layout.
  void Turn(Vector2 at) {
    FrameInput turn;
    turn.screenSize = Vector2{1080, 1920};
    Frame(turn);
    Frame(FrameInput().Up(at));
  }
};

struct Interruption {
  const char* name;
  void (PlayInterruptions::*happen)(Vector2);
};

class PlayInterruption : public PlayInterruptions,
                         public ::testing::WithParamInterface<Interruption> {};

TEST_P(PlayInterruption, PutsAPieceFromTheTrayBack) {
  StartPlay(PuzzleSize::XXS);
  Hold(TrayPiece(0, 0), CellCentre(1, 2));
  (this->*GetParam().happen)(CellCentre(1, 2));
  Frames(2);
  EXPECT_EQ(controller().ActivePiece(), nullptr);
  EXPECT_EQ(PlacedAt(1, 2), nullptr) << "dropped where the finger was";
  EXPECT_FALSE(TrayPiece(0, 0).IsSelected);
  EXPECT_EQ(view().PuzzleRT().ChildCount(), 0u);
}

TEST_P(PlayInterruption, PutsAPieceFromTheBoardBackInItsCell) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(0, 1));
  Piece* placed = PlacedAt(0, 1);
  ASSERT_NE(placed, nullptr);
  Hold(*placed, CellCentre(1, 1));
  (this->*GetParam().happen)(CellCentre(1, 1));
  Frames(2);
  EXPECT_EQ(controller().ActivePiece(), nullptr);
  EXPECT_EQ(PlacedAt(0, 1), placed);
  EXPECT_FALSE(placed->IsSelected) << "the piece in its cell shows again";
  EXPECT_EQ(PlacedAt(1, 1), nullptr);
  EXPECT_TRUE(TrayPiece(0, 0).IsSelected) << "its tray piece stays placed";
}

INSTANTIATE_TEST_SUITE_P(Ways, PlayInterruption,
                         ::testing::Values(Interruption{"TouchCancel",
                                                        &PlayInterruptions::CancelTouch},
                                           Interruption{"Turn", &PlayInterruptions::Turn}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
