/*
 * Opens the settings card of the menu on a headless engine, works its controls with taps and
 * drags, and checks where each choice ends up. The timer and the two volumes are read back from
 * the save file, while the play, table, tray and vibration choices are read from the preferences
 * file. Both are loaded afresh from disk, so a value held only in memory does not pass. Other
 * tests check that the card fits several screens, that its controls have distinct spoken names,
 * and that merely opening and closing it leaves the save alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/vibration.h"
#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "utilities/accessibility/control_words.h"
#include "utilities/preferences/preferences_file.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/sound/sound_manager.h"
#include "utilities/ui_kit/table_felt.h"

namespace {

using TestSupport::MenuTest;

class SettingsWindow : public MenuTest {
 protected:
  // A device that can vibrate while it lives.
  struct Vibrator {
    // The handler does nothing, but having one is what makes the card show its vibration switch.
    // Tests that need the switch create this before Open().
    Vibrator() {
      Platform::Vibration::ReplaceForTests([](int) {});
    }
    // An empty function takes the handler away again, so a later test in the same process sees a
    // device without vibration.
    ~Vibrator() { Platform::Vibration::ReplaceForTests({}); }
  };
  // Starts the menu scene afresh, so a save, screen size or vibrator that the card should reflect
  // has to be in place before the call.
  void Open() {
    StartMenu();
    Tap(*menu().SettingsBtn);
    ASSERT_FALSE(settings().IsClosed());
  }
  // Presses the slider in its middle, drags to a fraction of its width and releases there.
  void SlideTo(Platform::Slider& slider, float fraction) {
    // A fraction outside 0 to 1 ends the drag off the slider: with x 100 and width 200, 0.5 gives
    // 200, -0.5 gives 0 and 1.5 gives 400.
    const Platform::Rect r = slider.Rect().ScreenBounds();
    const Platform::Vector2 middle = r.Center();
    const Platform::Vector2 to{r.x + r.width * fraction, middle.y};
    Frame(Platform::FrameInput{}.Down(middle));
    Frame(Platform::FrameInput{}.Move(to));
    Frame(Platform::FrameInput{}.Up(to));
  }
  static void WaitForSaves() { Utilities::Manager::Manager::S->DataManager->WaitForSaves(); }
  // Waits for the save writer first, so the bytes are not those of a half-done or pending write. A
  // file that cannot be opened gives an empty string.
  static std::string SaveBytes() {
    WaitForSaves();
    std::ifstream in(Utilities::Data::LocalData::PathToFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Reads through a LocalData of its own instead of the running manager, so the result shows what
  // was written, not what is in memory.
  static Utilities::Data::Settings Stored() {
    WaitForSaves();
    Utilities::Data::LocalData file;
    file.Load();
    return file.settings;
  }
};

TEST_F(SettingsWindow, ANewSaveOpensWithTheTimerOnAndFullVolumes) {
  Open();
  EXPECT_TRUE(settings().ShowTimeToggle->IsOn());
  EXPECT_EQ(settings().MusicVolumeSlider->Value(), 1.0f);
  EXPECT_EQ(settings().SFXVolumeSlider->Value(), 1.0f);
}

TEST_F(SettingsWindow, OpensWithTheStoredValues) {
  {
    // A separate manager writes the save, and the block ends its life before the menu starts and
    // loads the file. The two volumes differ so that swapped sliders would be noticed.
    Utilities::Data::DataManager writer;
    writer.Initialize();
    writer.SetShowTimer(false);
    writer.SetMusicVolume(0.25f);
    writer.SetSFXVolume(0.75f);
  }
  Open();
  EXPECT_FALSE(settings().ShowTimeToggle->IsOn());
  EXPECT_FLOAT_EQ(settings().MusicVolumeSlider->Value(), 0.25f);
  EXPECT_FLOAT_EQ(settings().SFXVolumeSlider->Value(), 0.75f);
}

TEST_F(SettingsWindow, TheToggleClicksAndStoresAtOnce) {
  Open();
  // Clears the clip the opening tap may have left, so that ClickPlayed() speaks for the toggle
  // alone.
  ForgetSounds();
  Tap(*settings().ShowTimeToggle);
  EXPECT_TRUE(ClickPlayed());
  EXPECT_FALSE(data().ShowTimer());
  EXPECT_FALSE(Stored().showTimer);
  Tap(*settings().ShowTimeToggle);
  EXPECT_TRUE(Stored().showTimer);
}

TEST_F(SettingsWindow, SlidersAreSilentAndStoreDuringTheDrag) {
  Open();
  auto& sound = *Utilities::Manager::Manager::S->SoundManager;
  ForgetSounds();
  SlideTo(*settings().MusicVolumeSlider, -0.5f);  // past the end
  EXPECT_FALSE(ClickPlayed());
  EXPECT_EQ(Stored().musicVolume, 0.0f);
  float level = 0;
  ASSERT_TRUE(sound.MusicMixer->GetFloat("Volume", level));
  // The mixer holds a logarithmic level, not the slider's 0 to 1 value, so it is compared with the
  // level the sound manager computes for 0.
  EXPECT_FLOAT_EQ(level, Utilities::Sound::SoundManager::GetLog(0));

  // Half the width is also where the press lands, so the move adds nothing: the press itself has
  // to bring the slider from full to about half.
  SlideTo(*settings().SFXVolumeSlider, 0.5f);
  EXPECT_FALSE(ClickPlayed());
  EXPECT_NEAR(Stored().sfxVolume, 0.5f, 0.05f);

  // Stored while the window is still open: no closing step is needed.
  SlideTo(*settings().MusicVolumeSlider, 1.5f);
  EXPECT_FALSE(settings().IsClosed());
  EXPECT_EQ(Stored().musicVolume, 1.0f);
}

TEST_F(SettingsWindow, ThePlayChoicesStartOffClickAndGoToThePreferences) {
  namespace Prefs = Utilities::Preferences;
  // Loads the file on each call, so every check sees the latest write and not a copy taken
  // earlier.
  const auto stored = [] {
    return Prefs::PreferencesFile::Load(
        Prefs::PreferencesFile::PathIn(Platform::Device::PersistentDataPath()));
  };
  Open();
  EXPECT_FALSE(settings().LargerPuzzlesToggle->IsOn());
  EXPECT_FALSE(settings().LargeTrayToggle->IsOn());
  // No value means the player has not chosen yet, which is different from a stored false.
  EXPECT_FALSE(stored().largeTray.has_value());
  ForgetSounds();
  Tap(*settings().LargerPuzzlesToggle);
  EXPECT_TRUE(ClickPlayed());
  EXPECT_TRUE(stored().largerPuzzles);
  Tap(*settings().LargeTrayToggle);
  EXPECT_EQ(stored().largeTray, std::optional<bool>(true));
  // Turned off again, the choice is the player's: no longer on by itself for large puzzles.
  Tap(*settings().LargeTrayToggle);
  EXPECT_EQ(stored().largeTray, std::optional<bool>(false));
  // Asks the live store, not the file, so the running game must have taken over the explicit false
  // too.
  EXPECT_FALSE(Prefs::UsesLargeTray(Prefs::PreferencesStore::Current(), 1014));
  // The save file has no place for them.
  EXPECT_TRUE(data().ShowTimer());
}

TEST_F(SettingsWindow, TheTableTheTraySideAndVibrationGoToThePreferences) {
  namespace Prefs = Utilities::Preferences;
  const auto stored = [] {
    return Prefs::PreferencesFile::Load(
        Prefs::PreferencesFile::PathIn(Platform::Device::PersistentDataPath()));
  };
  const Vibrator vibrator;
  Open();
  // Today's table, the tray on the right and vibration on until the player chooses.
  ASSERT_EQ(settings().TableSwatches.size(), 4u);
  EXPECT_TRUE(settings().TableSwatches[0]->IsOn());
  EXPECT_FALSE(settings().TrayOnLeftToggle->IsOn());
  EXPECT_TRUE(settings().VibrationToggle->IsOn());
  ForgetSounds();
  // Swatch 3 stands for Mist. Swatch 0 must go off with the same tap, since only one table colour
  // can be chosen.
  Tap(*settings().TableSwatches[3]);
  EXPECT_TRUE(ClickPlayed());
  EXPECT_EQ(stored().tableColour, Prefs::TableColour::Mist);
  EXPECT_FALSE(settings().TableSwatches[0]->IsOn());
  // The table behind the card shows the choice at once.
  Frame();
  const Platform::SceneObject& root = engine().SceneRoot();
  const Platform::Image* felt = nullptr;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (root.Child(i).Name() == "Table") felt = root.Child(i).GetComponent<Platform::Image>();
  // Fails here, before the sprite is read, if no direct child of the root is named "Table" or that
  // child carries no Image.
  ASSERT_NE(felt, nullptr);
  EXPECT_EQ(felt->sprite, Utilities::UI::Kit::TableSprite(Prefs::TableColour::Mist));
  Tap(*settings().TrayOnLeftToggle);
  EXPECT_TRUE(stored().trayOnLeft);
  Tap(*settings().VibrationToggle);
  EXPECT_FALSE(stored().vibration);
}

// Where nothing can vibrate the switch would do nothing, so the card leaves it out.
TEST_F(SettingsWindow, NoVibrationSwitchWithoutAVibrator) {
  Open();
  // The toggle still exists without a vibrator; it or one of its parents is inactive. The tray
  // switch is checked too, to show that its neighbour stays.
  EXPECT_FALSE(settings().VibrationToggle->Owner().ActiveInHierarchy());
  EXPECT_TRUE(settings().TrayOnLeftToggle->Owner().ActiveInHierarchy());
}

// On phones and tablets either way up the card fits the screen, and its controls lie apart by
// a fingertip (48 CSS px: the short side of a phone is about 412 of them), so that no two
// touch areas need share.
TEST_F(SettingsWindow, TheCardFitsPhonesAndTabletsWithControlsAFingertipApart) {
  // With a vibrator the vibration switch is shown as well, so the layout is measured with all its
  // controls.
  const Vibrator vibrator;
  struct Shape {
    float width, height, cssShortSide;
  };
  for (const Shape shape : {Shape{2340, 1080, 412}, Shape{1080, 2400, 412}, Shape{2048, 1536, 768},
                            Shape{1536, 2048, 768}, Shape{1920, 1080, 1080}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                 std::to_string(static_cast<int>(shape.height)));
    engine().SetScreenSize({shape.width, shape.height});
    Open();
    Frame();
    const Platform::Rect card = settings().MainRT->ScreenBounds();
    EXPECT_GE(card.x, 0);
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.x + card.width, shape.width);
    EXPECT_LE(card.y + card.height, shape.height);
    // For 2340x1080 this is 412 / 1080, about 0.38, so 48 CSS px are about 126 screen pixels; for
    // 2048x1536 it is 0.5, which makes them 96.
    const float cssPerPixel = shape.cssShortSide / std::min(shape.width, shape.height);
    std::vector<Platform::Rect> controls;
    // The order gives the numbers in the failure message: 0 to 5 are these toggles, then come the
    // swatches, then the music and effects sliders.
    for (Platform::Toggle* toggle :
         {settings().ShowTimeToggle.Get(), settings().LargerPuzzlesToggle.Get(),
          settings().LargeTrayToggle.Get(), settings().ReduceMotionToggle.Get(),
          settings().TrayOnLeftToggle.Get(), settings().VibrationToggle.Get()})
      controls.push_back(toggle->Rect().ScreenBounds());
    for (const auto& swatch : settings().TableSwatches)
      controls.push_back(swatch->Rect().ScreenBounds());
    controls.push_back(settings().MusicVolumeSlider->Rect().ScreenBounds());
    controls.push_back(settings().SFXVolumeSlider->Rect().ScreenBounds());
    // Each control's 48 px square around its centre (or its own shape, if larger) is its own.
    auto area = [&](const Platform::Rect& r) {
      const float side = 48 / cssPerPixel;
      // Each side grows on its own: with a side of 96, a 400x40 slider gets an area of 400x96.
      const float w = std::max(r.width, side), h = std::max(r.height, side);
      return Platform::Rect{r.Center().x - w / 2, r.Center().y - h / 2, w, h};
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const Platform::Rect a = area(controls[i]);
      EXPECT_GE(controls[i].x, card.x);
      EXPECT_LE(controls[i].x + controls[i].width, card.x + card.width);
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const Platform::Rect b = area(controls[j]);
        // Areas share only if they overlap on both axes by more than half a pixel, which leaves
        // room for rounding. If a ends at 96, a b starting at 95.7 is apart and one starting at 95
        // is not.
        const bool shared = a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width &&
                            a.y + 0.5f < b.y + b.height && b.y + 0.5f < a.y + a.height;
        EXPECT_FALSE(shared) << "controls " << i << " and " << j;
      }
    }
    TapOutside();
    Frame();
  }
}

// A screen reader tells the card's switches and swatches apart: each has a name of its own.
TEST_F(SettingsWindow, EverySwitchAndSwatchReadsWithANameOfItsOwn) {
  const Vibrator vibrator;
  Open();
  Frame();
  std::vector<const Platform::SceneObject*> controls;
  for (Platform::Toggle* toggle :
       {settings().ShowTimeToggle.Get(), settings().LargerPuzzlesToggle.Get(),
        settings().LargeTrayToggle.Get(), settings().ReduceMotionToggle.Get(),
        settings().TrayOnLeftToggle.Get(), settings().VibrationToggle.Get()})
    controls.push_back(&toggle->Owner());
  for (const auto& swatch : settings().TableSwatches)
    controls.push_back(&swatch->Owner());
  std::set<std::string> names;
  for (const Platform::SceneObject* control : controls) {
    const auto focus = Utilities::Accessibility::DescribeControlObject(
        *control, Utilities::Accessibility::GameTexts());
    // Stops before the name is read if the control has no description at all.
    ASSERT_TRUE(focus) << control->Name();
    EXPECT_FALSE(focus->name.empty()) << control->Name();
    // insert() reports false for a name already in the set, so the second control with the same
    // name is the one reported.
    EXPECT_TRUE(names.insert(focus->name).second) << control->Name() << ": " << focus->name;
  }
}

TEST_F(SettingsWindow, OpeningAndClosingWritesNothing) {
  StartMenu();
  const std::string before = SaveBytes();
  // Equal bytes alone would not reveal a rewrite with the same content, so the time of the last
  // write is kept too.
  const auto written = std::filesystem::last_write_time(Utilities::Data::LocalData::PathToFile());
  Tap(*menu().SettingsBtn);
  TapOutside();
  Frame();
  EXPECT_TRUE(settings().IsClosed());
  EXPECT_TRUE(menu().Owner().ActiveSelf());
  // SaveBytes() waits for the writer, so a write started by closing the card would be finished
  // before the times are compared.
  EXPECT_EQ(SaveBytes(), before);
  EXPECT_EQ(std::filesystem::last_write_time(Utilities::Data::LocalData::PathToFile()), written);
}

}  // namespace
