/*
 * Runs the main menu on a chosen save and checks which buttons it offers, how it moves between its
 * panel and the two windows, where its buttons lead and how it treats commands. Tests write the
 * save first where its content matters, then start the scene, and act either by taps or by sending
 * a Notification straight to the menu. Opening a window hides the panel, and the way back takes
 * effect one frame after it is asked for, so several tests step frames one at a time. What must
 * last is checked in the file, after waiting for pending saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/hit_areas.h"
#include "platform/device/links.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "utilities/sound/sound_manager.h"

namespace {

using Scenes::Menu::Notification;
using TestSupport::MenuTest;

// Reads through stream buffer iterators, which skip no whitespace, so the string holds the file
// byte for byte. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// --- which buttons the panel shows --------------------------------------------------------

struct VisibilityCase {
  const char* name;
  int puzzles;
  // Index of the current puzzle, or nullopt when none is current.
  std::optional<int> current;
  bool continueShown;
  bool loadShown;
};

// Joins the menu fixture with a parameter, so that one test body runs for each kind of save.
class MenuButtons : public MenuTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(MenuButtons, ShowContinueAndLoadByTheSave) {
  const VisibilityCase& c = GetParam();
  Save(c.puzzles, c.current);
  StartMenu();
  EXPECT_EQ(menu().ContinueBtn->Owner().ActiveSelf(), c.continueShown);
  EXPECT_EQ(menu().LoadBtn->Owner().ActiveSelf(), c.loadShown);
  // These three do not depend on the save and have to be there in each case.
  for (const auto* button : {&menu().NewBtn, &menu().SettingsBtn, &menu().QuitBtn})
    EXPECT_TRUE((*button)->Owner().ActiveInHierarchy());
}

// Continue needs a current puzzle, and load needs a puzzle other than the current one. So one
// current puzzle shows continue alone, the same puzzle not current shows load alone, and two with
// one current show both.
INSTANTIATE_TEST_SUITE_P(
    Saves, MenuButtons,
    ::testing::Values(VisibilityCase{"FreshSave", 0, std::nullopt, false, false},
                      VisibilityCase{"OneCurrent", 1, 0, true, false},
                      VisibilityCase{"OneNotCurrent", 1, std::nullopt, false, true},
                      VisibilityCase{"TwoOneCurrent", 2, 1, true, true}),
    [](const auto& param) { return std::string(param.param.name); });

// --- the panel and its windows ------------------------------------------------------------

TEST_F(MenuTest, StartsOnThePanelWithBothWindowsHidden) {
  Save(2, 0);
  // Start is used here in place of StartMenu, so that the moment before the first switch to the
  // panel can be observed.
  Start("Menu");
  // The layout leaves the windows as built; the switch to the panel comes one frame later.
  EXPECT_TRUE(view().ToMenuPending());
  Frame();
  EXPECT_FALSE(view().ToMenuPending());
  EXPECT_TRUE(menu().Owner().ActiveSelf());
  EXPECT_TRUE(browser().IsClosed());
  EXPECT_TRUE(settings().IsClosed());
}

TEST_F(MenuTest, LoadAndSettingsButtonsOpenTheirWindowAndAPressOutsideComesBack) {
  Save(2, 0);
  StartMenu();
  // The window that has to stay closed is listed as well, so a button opening the wrong one, or
  // both, is caught.
  struct Case {
    Platform::Ref<Platform::Button> button;
    Utilities::UI::Window* open;
    Utilities::UI::Window* closed;
  };
  for (const Case& c : {Case{menu().LoadBtn, &browser(), &settings()},
                        Case{menu().SettingsBtn, &settings(), &browser()}}) {
    ForgetSounds();
    Tap(*c.button);
    EXPECT_TRUE(ClickPlayed());
    EXPECT_FALSE(menu().Owner().ActiveSelf());
    EXPECT_FALSE(c.open->IsClosed());
    EXPECT_TRUE(c.closed->IsClosed());

    // Press and release are sent in separate frames, because the press alone asks for the way back
    // and the delay of one frame is what is being checked.
    Platform::FrameInput down;
    down.Down({6, 6});
    Frame(down);  // the window sends ToMenu now...
    EXPECT_FALSE(menu().Owner().ActiveSelf());
    Frame(Platform::FrameInput{}.Up({6, 6}));  // ...and the panel is back one frame later
    EXPECT_TRUE(menu().Owner().ActiveSelf());
    EXPECT_TRUE(browser().IsClosed());
    EXPECT_TRUE(settings().IsClosed());
  }
}

TEST_F(MenuTest, TwoToMenuInOneFrameActOnceOneFrameAfterTheSecond) {
  Save(2, 0);
  StartMenu();
  // Opens a window first, so that the return to the panel has something visible to change.
  Notify(Notification::ToLoadWindow);
  Frame();
  // Other sequences may be running already, so the counts below are compared with this one and not
  // with zero.
  const std::size_t before = engine().RunningSequenceCount();
  Notify(Notification::ToMenu);
  Notify(Notification::ToMenu);
  // The second one replaced the first: one sequence waits.
  EXPECT_EQ(engine().RunningSequenceCount(), before + 1);
  EXPECT_FALSE(menu().Owner().ActiveSelf());
  EXPECT_FALSE(browser().IsClosed());
  Frame();
  EXPECT_TRUE(menu().Owner().ActiveSelf());
  EXPECT_TRUE(browser().IsClosed());
  EXPECT_EQ(engine().RunningSequenceCount(), before);

  // Nothing is left to act later: a window opened now stays open.
  Notify(Notification::ToSettingsWindow);
  // Three frames is longer than the delay of one, so a leftover switch would have closed the
  // window by now.
  Frames(3);
  EXPECT_FALSE(settings().IsClosed());
  EXPECT_FALSE(menu().Owner().ActiveSelf());
}

// --- leaving the scene --------------------------------------------------------------------

TEST_F(MenuTest, ContinueWithACurrentPuzzlePlaysIt) {
  // The second puzzle is current, so playing simply the first one would not pass.
  Save(2, 1);
  StartMenu();
  const std::string current = data().CurrentPuzzle()->guid;
  Tap(*menu().ContinueBtn);
  Frames(3);
  EXPECT_EQ(engine().ActiveSceneName(), "Game");
  EXPECT_EQ(data().CurrentPuzzle()->guid, current);
}

TEST_F(MenuTest, NewLeadsToTheCreationScene) {
  StartMenu();
  Tap(*menu().NewBtn);
  Frames(3);
  EXPECT_EQ(engine().ActiveSceneName(), "New");
}

TEST_F(MenuTest, QuitEndsTheGame) {
  StartMenu();
  Tap(*menu().QuitBtn);
  Frame();
  EXPECT_TRUE(engine().HasQuit());
}

// A browser page cannot close itself: the menu offers no QUIT there.
TEST_F(MenuTest, WhereTheAppCannotQuitTheMenuOffersNoQuit) {
  Platform::Device::SetCanQuit(false);
  StartMenu();
  // The result is kept and the setting put back before anything is checked, as the setting belongs
  // to the device and not to this test's menu.
  const bool shown = menu().QuitBtn->Owner().ActiveInHierarchy();
  Platform::Device::SetCanQuit(true);
  EXPECT_FALSE(shown);
  // Shows that the panel itself is up, so the missing button is not just a panel that is hidden.
  EXPECT_TRUE(menu().NewBtn->Owner().ActiveInHierarchy());
}

// A page that is not installed offers a full-screen switch in the corner: reachable on the menu,
// clear of every other control's hit area, and covered by a window while one is open. Elsewhere
// there is none.
TEST_F(MenuTest, OffersAFullScreenSwitchOnlyWhereThePlatformDoes) {
  // Tells whether the switch has a hit area under the given rules. Overlaps with other controls
  // are reported on the way as failures and do not alter the result.
  auto reachable = [&](const Platform::HitAreaRules& rules) {
    const auto areas =
        Platform::HitAreas::Collect({&engine().PersistentRoot(), &engine().SceneRoot()}, rules);
    const auto found = std::find_if(areas.begin(), areas.end(), [](const auto& area) {
      return area.control->Name() == "FullscreenButton";
    });
    if (found != areas.end())
      for (const auto& other : areas)
        if (&other != &*found) {
          // Two rectangles overlap only when all four comparisons hold. Areas that merely touch
          // pass: one from 0 to 126 and the next from 126 fail the strict comparison.
          EXPECT_FALSE(other.hit.x < found->hit.x + found->hit.width &&
                       found->hit.x < other.hit.x + other.hit.width &&
                       other.hit.y < found->hit.y + found->hit.height &&
                       found->hit.y < other.hit.y + other.hit.height)
              << "shares its hit area with " << other.control->Name();
        }
    return found != areas.end();
  };
  const Platform::HitAreaRules phone{.minimumSide = 126, .margin = 21};
  engine().SetScreenSize({1082, 2402});
  StartMenu();
  EXPECT_FALSE(reachable(phone));

  // The offer is on only while the menu starts. The switch made then has to remain through the
  // changes of screen shape below.
  Platform::Device::SetOffersFullscreen(true);
  StartMenu();
  Platform::Device::SetOffersFullscreen(false);
  for (const Platform::Vector2 screen : {Platform::Vector2{1082, 2402}, {2402, 1082}}) {
    engine().SetScreenSize(screen);
    Frames(2);
    EXPECT_TRUE(reachable(phone)) << screen.x << "x" << screen.y;
  }
  Tap(*menu().LoadBtn);
  Frames(30);
  EXPECT_FALSE(reachable(phone)) << "above the saved puzzles' window";
}

// The panel follows the collection at once: no button is left that leads nowhere.
TEST_F(MenuTest, DeletingInTheBrowserHidesContinueAndLoadAsSoonAsTheyLeadNowhere) {
  Save(2, 1);
  StartMenu();
  Tap(*menu().LoadBtn);
  // Slot [0][1] holds the current puzzle. Deleting it leaves one puzzle and none current, so
  // continue has to go while load stays.
  Tap(*Slots(0)[0][1]->DeleteButton);
  ASSERT_EQ(data().Puzzles().size(), 1u);
  EXPECT_FALSE(data().CurrentExists());
  TapOutside();
  Frame();
  ASSERT_TRUE(menu().Owner().ActiveSelf());
  EXPECT_FALSE(menu().ContinueBtn->Owner().ActiveSelf());
  EXPECT_TRUE(menu().LoadBtn->Owner().ActiveSelf());

  Tap(*menu().LoadBtn);
  Tap(*Slots(0)[0][0]->DeleteButton);
  ASSERT_TRUE(data().Puzzles().empty());
  // Closing the window acts one frame later, hence the extra frame before the panel is looked at.
  TapOutside();
  Frame();
  ASSERT_TRUE(menu().Owner().ActiveSelf());
  EXPECT_FALSE(menu().ContinueBtn->Owner().ActiveSelf());
  EXPECT_FALSE(menu().LoadBtn->Owner().ActiveSelf());
  EXPECT_TRUE(menu().NewBtn->Owner().ActiveSelf());
}

// Continue without a current puzzle (reached only through a command) writes the error and
// changes nothing, not even the save.
TEST_F(MenuTest, ContinueWithoutACurrentPuzzleLogsAndChangesNothing) {
  Save(1, std::nullopt);
  StartMenu();
  // Pending writes are finished before the bytes are taken, or a late save from starting up could
  // look like a change made by the command.
  data().WaitForSaves();
  const std::string file = FileBytes(Utilities::Data::LocalData::PathToFile());
  Platform::LogCapture log;
  Notify(Notification::Continue);
  Frames(3);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "No current puzzle data found."));
  EXPECT_EQ(engine().ActiveSceneName(), "Menu");
  EXPECT_TRUE(menu().Owner().ActiveSelf());
  // Waits again, so that a save wrongly started by the command would have reached the file before
  // the comparison.
  data().WaitForSaves();
  EXPECT_EQ(FileBytes(Utilities::Data::LocalData::PathToFile()), file);
}

// --- the settings commands ----------------------------------------------------------------

TEST_F(MenuTest, VolumesAreClampedHeardAndStored) {
  StartMenu();
  auto& sound = *Utilities::Manager::Manager::S->SoundManager;
  struct Case {
    float sent;
    float stored;
  };
  // Values outside 0 to 1 are pulled to the nearer end: -0.2 is stored as 0 and 1.3 as 1. The
  // others, both ends included, pass unchanged.
  for (const Case& c : {Case{-0.2f, 0}, Case{1.3f, 1}, Case{0.5f, 0.5f}, Case{0, 0}, Case{1, 1}}) {
    SCOPED_TRACE(c.sent);
    Notify(Notification::MusicVolumeChanged, {c.sent});
    Notify(Notification::SFXVolumeChanged, {c.sent});
    EXPECT_EQ(data().MusicVolume(), c.stored);
    EXPECT_EQ(data().SFXVolume(), c.stored);
    float music = 0, effects = 0;
    ASSERT_TRUE(sound.MusicMixer->GetFloat("Volume", music));
    ASSERT_TRUE(sound.SFXMixer->GetFloat("Volume", effects));
    // The mixers hold the stored volume converted by GetLog, so the expected value is computed
    // from the clamped number and not from the one sent.
    EXPECT_FLOAT_EQ(music, Utilities::Sound::SoundManager::GetLog(c.stored));
    EXPECT_FLOAT_EQ(effects, Utilities::Sound::SoundManager::GetLog(c.stored));
    data().WaitForSaves();
    Utilities::Data::LocalData file;
    file.Load();
    EXPECT_EQ(file.settings.musicVolume, c.stored);
    EXPECT_EQ(file.settings.sfxVolume, c.stored);
  }
}

// --- promised errors ----------------------------------------------------------------------

TEST_F(MenuTest, UnknownCommandAndWrongDataAreRefused) {
  Save(1, 0);
  StartMenu();
  // Caught by hand instead of with EXPECT_THROW, because the name and value the error carries are
  // checked too.
  try {
    Notify(static_cast<Notification>(42));
    FAIL() << "no error";
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "p_event");
    EXPECT_EQ(e.ActualValue(), "42");
  }
  const float volume = data().MusicVolume();
  // 0.25 without the f suffix is a double. The command accepts only a float and does not convert,
  // so this is refused like the empty list and the string below.
  EXPECT_THROW(Notify(Notification::MusicVolumeChanged, {0.25}), Platform::InvalidCastError);
  EXPECT_THROW(Notify(Notification::ShowTime, {}), Platform::InvalidCastError);
  EXPECT_THROW(Notify(Notification::DeletePuzzleData, {std::string("guid")}),
               Platform::InvalidCastError);
  // A refused command must leave the data as it was: the same volume, and the puzzle still there.
  EXPECT_EQ(data().MusicVolume(), volume);
  EXPECT_EQ(data().Puzzles().size(), 1u);
}

}  // namespace
