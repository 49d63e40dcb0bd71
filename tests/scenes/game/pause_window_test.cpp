#include <gtest/gtest.h>

#include "support/play_fixture.h"
#include "utilities/ui/window_header.h"
#include "utilities/ui_kit/palette.h"

namespace {

using Scenes::Game::PuzzleSize;
namespace Palette = Utilities::UI::Kit::Palette;

class PauseWindow : public TestSupport::PlayTest {
 protected:
  void OpenPaused() {
    StartPlay(PuzzleSize::XS);
    Drag(TrayPiece(0, 0), CellCentre(0, 0));
    Frames(120);
    Tap(CentreOf(view().SettingsButton->Owner()));
    ASSERT_FALSE(view().Settings->IsClosed());
  }
  Utilities::UI::WindowHeader& Header() {
    return *view().Settings->Owner().GetComponent<Utilities::UI::WindowHeader>();
  }
};

TEST_F(PauseWindow, SaysItIsPausedWithResumeInAmberAndRestartInCoral) {
  OpenPaused();
  EXPECT_EQ(Header().HeadingTMP->text, "PAUSED");
  EXPECT_EQ(view().Settings->ResumeTMP->text, "RESUME");
  EXPECT_EQ(view().Settings->ResumeButton->targetImage->color, Palette::Amber);
  EXPECT_EQ(view().Settings->ResetButton->targetImage->color, Palette::Coral);
  EXPECT_EQ(view().Settings->ToMenuButton->targetImage->color, Palette::Card);
}

// RESUME and the close button both lead back to the puzzle: the window closes, the board takes
// presses again and the clock runs on from where it stopped; nothing else changes.
TEST_F(PauseWindow, ResumeAndTheCloseButtonGoBackToThePuzzle) {
  for (const char* control : {"resume", "close"}) {
    SCOPED_TRACE(control);
    OpenPaused();
    const int paused = Scenes::Game::Model::CurrentTimeInSec();
    Frames(300);
    ASSERT_EQ(Scenes::Game::Model::CurrentTimeInSec(), paused);
    Platform::Button& button =
        std::string(control) == "resume" ? *view().Settings->ResumeButton : *Header().CloseButton;
    Tap(CentreOf(button.Owner()));
    EXPECT_TRUE(view().Settings->IsClosed());
    EXPECT_TRUE(controller().PuzzleIsInteractable());
    EXPECT_TRUE(PlacedAt(0, 0) != nullptr);
    Frames(120);
    EXPECT_GE(Scenes::Game::Model::CurrentTimeInSec(), paused + 1);
    EXPECT_LE(Scenes::Game::Model::CurrentTimeInSec(), paused + 3);
  }
}

}  // namespace
