/*
 * Checks sound from the volume arithmetic down to the samples the device puts out, then as the
 * services hub runs it. SoundManagerTest wires a manager by hand over generated tones, while
 * SoundOnTheHub lets the hub build one and runs engine frames. The audio device is shared by the
 * whole process, so tests open it before use, and the one that records the output closes it and
 * opens it again afterwards. Environment variables redirect the asset folder and the audio driver,
 * and have to be set before the code that reads them runs.
 */
#include "utilities/sound/sound_manager.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "utilities/data/data_manager.h"
#include "utilities/manager/manager.h"
#include "utilities/manager/services_layout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/device/assets.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "utilities/sound/sound_layout.h"
#include "utilities/sound/sounds_library.h"

namespace {

using Platform::AudioClip;
using Platform::AudioDevice;
using Platform::AudioMixer;
using Platform::AudioPlayer;
using Platform::LogCapture;
using Platform::LogLevel;
using Utilities::Sound::SoundManager;
using Utilities::Sound::SoundsLibrary;

// Starts from 1000, a level no test here expects, so a failed read cannot pass for a real one.
float Level(const AudioMixer& mixer) {
  float decibels = 1000;
  EXPECT_TRUE(mixer.GetFloat("Volume", decibels));
  return decibels;
}

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
 public:
  // Keeps the name as a pointer, so the text must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // Copied before setenv, because the text getenv points to may change or go away once the
    // variable is set.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that did not exist is removed again, which is not the same as leaving it set to
    // an empty text.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A sound manager wired as the services build it, over four distinct test tones.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a device.
    ASSERT_TRUE(AudioDevice::Open());
    auto library = std::make_shared<SoundsLibrary>();
    library->ButtonClick = Tone("button_click.wav");
    library->PieceUp = Tone("piece_up.wav");
    library->PieceDown = Tone("piece_down.wav");
    library->PuzzleComplete = Tone("puzzle_complete.wav");
    sound_.Library = library;
    sound_.MusicMixer = std::make_shared<AudioMixer>("Music");
    sound_.SFXMixer = std::make_shared<AudioMixer>("SFX");
    // The player and the manager share one mixer object, which is how a volume set on the manager
    // reaches the effects.
    effects_.SetOutput(sound_.SFXMixer);
    sound_.SFXSource = &effects_;
  }

  std::shared_ptr<AudioClip> Tone(const char* name) {
    // Long enough to be still sounding when the next effect is played.
    return AudioClip::Load(TestSupport::WriteTone(folder_.Path() / name, 2.0));
  }

  // Members are destroyed in reverse order: the manager goes before the player it points to, and
  // the folder goes last.
  TestSupport::TempFolder folder_;
  AudioPlayer effects_;
  SoundManager sound_;
};

TEST(SoundManagerGetLog, IsTwentyTimesTheNaturalLogWithZeroTakenAsOneThousandth) {
  struct Case {
    float volume;
    float decibels;
  };
  // The logarithm is the natural one: 20 * ln(0.5) = 20 * -0.693 = -13.86, where a base-ten
  // logarithm would give -6.02. Zero has no finite logarithm, so it gives the same -138.16 as
  // 0.001.
  const Case cases[] = {{1.0f, 0.0f},    {0.75f, -5.75f},  {0.5f, -13.86f},   {0.25f, -27.73f},
                        {0.1f, -46.05f}, {0.0f, -138.16f}, {0.001f, -138.16f}};
  for (const Case& c : cases) {
    const float decibels = SoundManager::GetLog(c.volume);
    EXPECT_TRUE(std::isfinite(decibels)) << c.volume;
    EXPECT_NEAR(decibels, c.decibels, 0.005) << c.volume;
  }
  // Compared exactly, since full volume must leave the sound unchanged.
  EXPECT_EQ(SoundManager::GetLog(1.0f), 0.0f);
}

TEST_F(SoundManagerTest, EachVolumeSetsOnlyItsOwnMixer) {
  for (const float volume : {0.0f, 0.5f, 1.0f}) {
    sound_.SetMusicVolume(volume);
    EXPECT_FLOAT_EQ(Level(*sound_.MusicMixer), SoundManager::GetLog(volume));
    EXPECT_EQ(Level(*sound_.SFXMixer), 0.0f);
  }
  // Brings the music back to 0 dB first, so the last check shows whether the effects volume has
  // moved it.
  sound_.SetMusicVolume(1);
  sound_.SetSFXVolume(0.25f);
  EXPECT_FLOAT_EQ(Level(*sound_.SFXMixer), SoundManager::GetLog(0.25f));
  EXPECT_EQ(Level(*sound_.MusicMixer), 0.0f);
}

// Every call plays its own clip on the one effect player and cuts off the effect before it.
TEST_F(SoundManagerTest, EachEffectPlaysItsClipAndCutsOffTheOneBefore) {
  const SoundsLibrary& library = *sound_.Library;
  // The button click comes first and last, so a clip that has been cut off must also be able to
  // start again.
  const std::pair<std::function<void()>, SoundsLibrary::Clip> calls[] = {
      {[&] { sound_.PlayButtonClick(); }, library.ButtonClick},
      {[&] { sound_.PlayPieceUp(); }, library.PieceUp},
      {[&] { sound_.PlayPieceDown(); }, library.PieceDown},
      {[&] { sound_.PlayPuzzleComplete(); }, library.PuzzleComplete},
      {[&] { sound_.PlayButtonClick(); }, library.ButtonClick},
  };
  for (const auto& [play, clip] : calls) {
    SCOPED_TRACE(clip->Name());
    play();
    EXPECT_EQ(effects_.Clip, clip);
    EXPECT_TRUE(effects_.IsPlaying());
    // With -1 SDL_mixer counts all playing channels, so an earlier effect left sounding would make
    // this 2.
    EXPECT_EQ(Mix_Playing(-1), 1) << "exactly one effect sounds";
  }
}

TEST_F(SoundManagerTest, AMissingClipStillCutsOffTheEffectBefore) {
  sound_.PlayPieceUp();
  // The null clip starts nothing but must still stop the two-second tone, which would otherwise be
  // sounding here.
  sound_.PlaySFX(nullptr);
  EXPECT_FALSE(effects_.IsPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// What reaches the device: SDL's disk driver records the output, and an effect at volume 0.5
// comes out at the gain of GetLog(0.5) dB (10^(-13.86 / 20) = 0.203).
TEST_F(SoundManagerTest, EffectAtHalfVolumeComesOutAtTheMixersGain) {
  const auto recording = folder_.Path() / "output.raw";
  // SDL chooses its driver when audio is opened, so the device is closed before the variables
  // change.
  AudioDevice::Close();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", recording.string());
    // The skip returns from the test here, and the two ScopedEnv objects put the variables back on
    // the way out.
    if (!AudioDevice::Open()) {
      AudioDevice::Close();
      GTEST_SKIP() << "SDL has no disk audio driver here";
    }
    sound_.SetSFXVolume(0.5f);
    sound_.PlaySFX(AudioClip::Load(TestSupport::WriteTone(folder_.Path() / "tone.wav", 0.3, 0.5)));
    // The 0.3 second tone plays in the background. Waiting twice its length lets it finish, and
    // closing the device then ends the recording before it is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    AudioDevice::Close();
  }
  // Opened outside the block, once the variables are restored, so the usual driver is back for
  // whatever follows.
  ASSERT_TRUE(AudioDevice::Open());

  std::ifstream in(recording, std::ios::binary);
  std::vector<std::int16_t> samples;  // S16LE stereo
  std::int16_t sample;
  // Each read takes one 16-bit value in the machine's own byte order, which matches the recording
  // on a little-endian machine.
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
    samples.push_back(sample);
  // At 44100 Hz in stereo, 22050 samples are a quarter of a second, a little less than the tone
  // lasts.
  ASSERT_GT(samples.size(), 44100u / 2) << "the recording holds the effect";
  // The peak does not depend on where the tone begins in the recording or how much silence
  // surrounds it.
  int peak = 0;
  for (const std::int16_t s : samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  const double expectedGain = std::pow(10.0, SoundManager::GetLog(0.5f) / 20.0);
  // Dividing by the tone's own peak, 0.5 * 32767, leaves the gain: a recorded peak near 3320 gives
  // 0.203. The tolerance of 0.005 allows about 82 sample steps either way.
  EXPECT_NEAR(peak / (0.5 * 32767), expectedGain, 0.005);
}

// The library the game ships: every clip is there, and the music streams.
TEST(SoundsLibrary, LoadsTheShippedClips) {
  ASSERT_TRUE(AudioDevice::Open());
  // Has to exist before Load, so that the count of warnings at the end covers the loading.
  LogCapture log;
  const SoundsLibrary library = SoundsLibrary::Load();
  for (const auto& clip : {library.ButtonClick, library.PieceUp, library.PieceDown,
                           library.PuzzleComplete, library.Music}) {
    // An ASSERT, because the lines below use the clip.
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->IsEmpty()) << clip->Name();
    EXPECT_GT(clip->Length(), 0.0) << clip->Name();
  }
  EXPECT_EQ(library.Music->Type(), AudioClip::LoadType::Streaming);
  EXPECT_GE(library.Music->Length(), 60.0);
  EXPECT_EQ(library.ButtonClick->Type(), AudioClip::LoadType::Decompressed);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(SoundsLibrary, MissingFilesAreWarnedAboutAndLeftNull) {
  ASSERT_TRUE(AudioDevice::Open());
  TestSupport::TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "sounds");
  TestSupport::WriteTone(assets.Path() / "sounds" / "piece_up.ogg",
                         0.1);  // WAV data: decoders sniff
  // Set before Load, so the library looks in the temporary folder, where only the one effect
  // exists.
  ScopedEnv root("TESSELLARY_ASSETS", assets.Path().string());

  LogCapture log;
  const SoundsLibrary library = SoundsLibrary::Load();
  EXPECT_NE(library.PieceUp, nullptr);
  EXPECT_EQ(library.ButtonClick, nullptr);
  EXPECT_EQ(library.Music, nullptr);
  const auto warnings = log.Messages(LogLevel::Warning);
  // One warning for each of the four clips that are missing out of five.
  ASSERT_EQ(warnings.size(), 4u);
  for (const char* name : {"button_click", "piece_down", "puzzle_complete", "music"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, name)) << name;
}

// The sound as the services hub carries it: at the first frame the stored volumes of a new
// save (both 1) put both mixers at 0 dB, and the music plays, looping, through the music mixer.
class SoundOnTheHub : public TestSupport::EngineTest {};

TEST_F(SoundOnTheHub, StartsWithTheStoredVolumesAndPlaysTheMusic) {
  ASSERT_TRUE(AudioDevice::Open());
  {
    // This manager is gone before the hub is built, so the half volume can reach the hub only
    // through what was stored. The effects volume is not touched, which is why that mixer is
    // expected at 0 dB.
    Utilities::Data::DataManager stored;  // a save whose music is at half volume
    stored.Initialize();
    stored.SetMusicVolume(0.5f);
  }
  Utilities::Manager::Manager* manager = nullptr;
  {
    Platform::Engine::CreationScope scope(engine());
    manager = &Utilities::Manager::AddServicesHub(engine().SceneRoot());
  }
  SoundManager& sound = *manager->SoundManager;

  Frame();
  EXPECT_FLOAT_EQ(Level(*sound.MusicMixer), SoundManager::GetLog(0.5f));
  EXPECT_EQ(Level(*sound.SFXMixer), 0.0f);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  AudioPlayer* music = nullptr;
  // The hub's music player is recognised by its Loop flag, looked for among the direct children of
  // the manager's object.
  for (const auto& child : manager->Owner().Children())
    if (auto* player = child->GetComponent<AudioPlayer>(); player != nullptr && player->Loop)
      music = player;
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Output(), sound.MusicMixer);
  EXPECT_EQ(sound.SFXSource->Output(), sound.SFXMixer);

  // SDL_mixer plays music apart from the effect channels, so cutting off an effect does not reach
  // it.
  sound.PlayButtonClick();
  EXPECT_TRUE(sound.SFXSource->IsPlaying());
  EXPECT_TRUE(music->IsPlaying()) << "an effect never stops the music";
}

// A run that starts before the sound files are there (a browser streams them in after the
// first frame): silence and no warning, at the start or each frame, then the effects and the
// music once their files have arrived.
TEST_F(SoundOnTheHub, TakesUpTheEffectsAndTheMusicOnceTheirFilesArrive) {
  ASSERT_TRUE(AudioDevice::Open());
  TestSupport::TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "sounds");
  ScopedEnv root("TESSELLARY_ASSETS", assets.Path().string());
  Platform::ExpectAssetArrivals();
  // Ends the expectation even when an ASSERT leaves the test early. Left on, it could silence the
  // missing-file warnings that another test counts.
  struct ArrivalsEnd {
    ~ArrivalsEnd() { Platform::ExpectAssetArrivals(false); }
  } arrivalsEnd;
  LogCapture log;
  Utilities::Manager::Manager* manager = nullptr;
  {
    Platform::Engine::CreationScope scope(engine());
    manager = &Utilities::Manager::AddServicesHub(engine().SceneRoot());
  }
  SoundManager& sound = *manager->SoundManager;
  AudioPlayer* music = nullptr;
  for (const auto& child : manager->Owner().Children())
    if (auto* player = child->GetComponent<AudioPlayer>(); player != nullptr && player->Loop)
      music = player;
  ASSERT_NE(music, nullptr);
  Frame();
  EXPECT_FALSE(music->IsPlaying());
  // The click has no clip yet, so it must pass quietly, without a sound or a warning.
  sound.PlayButtonClick();
  EXPECT_FALSE(sound.SFXSource->IsPlaying());

  std::filesystem::create_directories(assets.Path() / "music");
  TestSupport::WriteTone(assets.Path() / "music" / "music.wav", 0.5);
  TestSupport::WriteTone(assets.Path() / "sounds" / "button_click.wav", 0.5);
  Frame();
  EXPECT_FALSE(music->IsPlaying()) << "the folder is looked at only when assets have arrived";
  // The files have been there for a frame already; this notice is what makes the next frame look
  // for them.
  Platform::NoteAssetsArrived();
  Frame();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->Output(), sound.MusicMixer);
  sound.PlayButtonClick();
  EXPECT_TRUE(sound.SFXSource->IsPlaying());
  // This file was never written, so its clip stays null, and while arrivals are expected that
  // brings no warning.
  EXPECT_EQ(sound.Library->PieceUp, nullptr) << "a file still on its way";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
