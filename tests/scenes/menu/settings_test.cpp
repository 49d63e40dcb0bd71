#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/device.h"
#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "utilities/preferences/preferences_file.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/sound/sound_manager.h"

namespace {

using TestSupport::MenuTest;

class SettingsWindow : public MenuTest {
 protected:
  void Open() {
    StartMenu();
    Tap(*menu().SettingsBtn);
    ASSERT_FALSE(settings().IsClosed());
  }
  // Presses the slider in its middle, drags to a fraction of its width and releases there.
  void SlideTo(Platform::Slider& slider, float fraction) {
    const Platform::Rect r = slider.Rect().ScreenBounds();
    const Platform::Vector2 middle = r.Center();
    const Platform::Vector2 to{r.x + r.width * fraction, middle.y};
    Frame(Platform::FrameInput{}.Down(middle));
    Frame(Platform::FrameInput{}.Move(to));
    Frame(Platform::FrameInput{}.Up(to));
  }
  static void WaitForSaves() { Utilities::Manager::Manager::S->DataManager->WaitForSaves(); }
  static std::string SaveBytes() {
    WaitForSaves();
    std::ifstream in(Utilities::Data::LocalData::PathToFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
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
  EXPECT_FLOAT_EQ(level, Utilities::Sound::SoundManager::GetLog(0));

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
  const auto stored = [] {
    return Prefs::PreferencesFile::Load(
        Prefs::PreferencesFile::PathIn(Platform::Device::PersistentDataPath()));
  };
  Open();
  EXPECT_FALSE(settings().LargerPuzzlesToggle->IsOn());
  EXPECT_FALSE(settings().LargeTrayToggle->IsOn());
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
  EXPECT_FALSE(Prefs::UsesLargeTray(Prefs::PreferencesStore::Current(), 1014));
  // The save file has no place for them.
  EXPECT_TRUE(data().ShowTimer());
}

TEST_F(SettingsWindow, OpeningAndClosingWritesNothing) {
  StartMenu();
  const std::string before = SaveBytes();
  const auto written = std::filesystem::last_write_time(Utilities::Data::LocalData::PathToFile());
  Tap(*menu().SettingsBtn);
  TapOutside();
  Frame();
  EXPECT_TRUE(settings().IsClosed());
  EXPECT_TRUE(menu().Owner().ActiveSelf());
  EXPECT_EQ(SaveBytes(), before);
  EXPECT_EQ(std::filesystem::last_write_time(Utilities::Data::LocalData::PathToFile()), written);
}

}  // namespace
