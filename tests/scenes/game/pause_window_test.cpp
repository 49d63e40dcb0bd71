#include <gtest/gtest.h>

#include <algorithm>

#include "platform/device/links.h"
#include "support/play_fixture.h"
#include "utilities/data/local_data.h"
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

// Phones and tablets either way up, and a desktop window: the window's every control lies on the
// screen, clear of the others, and on a phone or tablet large enough for a finger.
// Where the app cannot end itself (a browser page), SAVE & QUIT saves and goes to the menu.
TEST_F(PauseWindow, SaveAndQuitGoesToTheMenuWhereTheAppCannotQuit) {
  OpenPaused();
  Platform::Device::SetCanQuit(false);
  Tap(CentreOf(view().Settings->SaveAndQuitButton->Owner()));
  Frames(3);
  Platform::Device::SetCanQuit(true);
  EXPECT_FALSE(engine().HasQuit());
  EXPECT_EQ(engine().ActiveSceneName(), "Menu");
  data().WaitForSaves();
  Utilities::Data::LocalData stored;
  stored.Load();
  ASSERT_TRUE(stored.currentPuzzle);
  EXPECT_EQ(stored.currentPuzzle->puzzleState->At(0, 0), std::make_pair(0, 0));
}

TEST_F(PauseWindow, EveryScreenShapeHoldsEveryControl) {
  for (const Platform::Vector2 size :
       {Platform::Vector2{2340, 1080}, {2048, 1536}, {1280, 720}, {1080, 2400}, {1536, 2048}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine().SetScreenSize(size);
    OpenPaused();
    Frame();
    const auto& settings = *view().Settings;
    std::vector<Platform::Rect> placed;
    for (const Platform::SceneObject* control :
         {&settings.ShowTimerToggle->Owner(), &settings.ShowBackgroundToggle->Owner(),
          &settings.MixTrayToggle->Owner(), &settings.HidePlacedToggle->Owner(),
          &settings.ShowWhenHomeToggle->Owner(), &settings.ResumeButton->Owner(),
          &settings.CheckButton->Owner(), &settings.SaveButton->Owner(),
          &settings.SaveAndQuitButton->Owner(), &settings.ToMenuButton->Owner(),
          &settings.ResetButton->Owner(), &Header().CloseButton->Owner()}) {
      const Platform::Rect r = control->Rect().ScreenBounds();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= size.x && r.y + r.height <= size.y)
          << control->Name() << " leaves the screen";
      if (std::min(size.x, size.y) >= 1080) {
        EXPECT_GE(r.height, 48) << control->Name();
      }
      for (const Platform::Rect& o : placed)
        EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                     o.y < r.y + r.height)
            << control->Name() << " lies over another control";
      placed.push_back(r);
    }
  }
}

}  // namespace
