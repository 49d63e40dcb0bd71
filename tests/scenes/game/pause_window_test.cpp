#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/hit_areas.h"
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
  // Places one piece and lets about two seconds pass before pausing, so there is progress and a
  // clock reading to compare with later.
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
    // About five seconds, long enough for a clock that still ran to show it in whole seconds.
    Frames(300);
    ASSERT_EQ(Scenes::Game::Model::CurrentTimeInSec(), paused);
    Platform::Button& button =
        std::string(control) == "resume" ? *view().Settings->ResumeButton : *Header().CloseButton;
    Tap(CentreOf(button.Owner()));
    EXPECT_TRUE(view().Settings->IsClosed());
    EXPECT_TRUE(controller().PuzzleIsInteractable());
    EXPECT_TRUE(PlacedAt(0, 0) != nullptr);
    Frames(120);
    // 120 frames are about two seconds; one second either way allows for the cut to whole seconds.
    // Had the pause been counted too, the clock would stand near paused + 7.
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

// Phones and tablets either way up, and a desktop window: the window's every control lies on the
// screen, clear of the others, and on a phone or tablet large enough for a finger.
TEST_F(PauseWindow, EveryScreenShapeHoldsEveryControl) {
  for (const Platform::Vector2 size :
       {Platform::Vector2{2340, 1080}, {2048, 1536}, {1280, 720}, {1080, 2400}, {1536, 2048}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine().SetScreenSize(size);
    OpenPaused();
    Frame();
    const auto& settings = *view().Settings;
    // Each control is compared with those already in this list, so the twelve make 66 pairs, each
    // checked once.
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
      // The short side decides: 1280x720 is let off as the desktop window, the other four shapes
      // are not.
      if (std::min(size.x, size.y) >= 1080) {
        EXPECT_GE(r.height, 48) << control->Name();
      }
      // The comparisons are strict, so controls that merely share an edge do not count as
      // overlapping.
      for (const Platform::Rect& o : placed)
        EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                     o.y < r.y + r.height)
            << control->Name() << " lies over another control";
      placed.push_back(r);
    }
  }
}

// On a touch screen either way up every control of the window answers a finger over at least
// 48 CSS px both ways, and no two of them share any of it: the one column of an upright screen,
// and the two side by side of one lying down, space their controls wider than their own heights
// would.
TEST_F(PauseWindow, EveryControlHasAFingersRoomOnATouchScreen) {
  struct Screen {
    Platform::Vector2 size;
    float pixelsPerPoint;
  };
  for (const Screen screen :
       {Screen{{1082, 2402}, 2.625f}, Screen{{720, 1600}, 1.75f}, Screen{{2048, 2732}, 2},
        Screen{{2402, 1082}, 2.625f}, Screen{{1600, 720}, 1.75f}, Screen{{2732, 2048}, 2}}) {
    SCOPED_TRACE(testing::Message() << screen.size.x << "x" << screen.size.y);
    const Platform::HitAreaRules rules{.minimumSide = 48 * screen.pixelsPerPoint,
                                       .margin = 8 * screen.pixelsPerPoint};
    Platform::HitAreas::SetRules(rules);
    engine().SetScreenSize(screen.size);
    OpenPaused();
    Frames(30);
    std::vector<Platform::HitAreas::Area> window;
    for (const auto& area :
         Platform::HitAreas::Collect({&engine().PersistentRoot(), &engine().SceneRoot()}, rules))
      if (area.control->IsChildOf(view().Settings->Owner())) window.push_back(area);
    EXPECT_GE(window.size(), 12u);
    for (std::size_t i = 0; i < window.size(); ++i) {
      const Platform::Rect& hit = window[i].hit;
      EXPECT_GE(hit.width, rules.minimumSide - 0.5f) << window[i].control->Name();
      EXPECT_GE(hit.height, rules.minimumSide - 0.5f) << window[i].control->Name();
      for (std::size_t j = i + 1; j < window.size(); ++j) {
        const Platform::Rect& o = window[j].hit;
        EXPECT_FALSE(hit.x + 0.5f < o.x + o.width && o.x + 0.5f < hit.x + hit.width &&
                     hit.y + 0.5f < o.y + o.height && o.y + 0.5f < hit.y + hit.height)
            << window[i].control->Name() << " and " << window[j].control->Name() << " share";
      }
    }
  }
  Platform::HitAreas::SetRules({});
}

}  // namespace
