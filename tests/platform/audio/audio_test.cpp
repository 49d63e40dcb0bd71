/*
 * Checks the decibel mapping, clip loading and playback by writing tones of known level to a
 * temporary folder, loading them as clips and playing them through AudioPlayer. Results are read
 * from IsPlaying or from the RMS of the mixed output, so the playback tests sleep in real time
 * while the mixer runs. The audio device is shared by the whole process: each test that plays or
 * decodes opens it first, and the one that simulates a missing device must leave it open again.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_player.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"

namespace {

using Platform::AudioClip;
using Platform::AudioDevice;
using Platform::AudioMixer;
using Platform::AudioPlayer;
using Platform::LogCapture;
using Platform::LogLevel;

TEST(AudioMixer, DecibelsMapToMixVolumeThroughLinearGain) {
  struct Case {
    float decibels;
    int volume;
  };
  // The gain is 10^(dB/20), scaled to 128: -12.0412 dB gives 0.25 and so 32. At -13.8629 dB the
  // product is about 25.9 and 26 is expected, so the result is rounded, not cut off. At -40 dB it
  // is 1.28, the last audible step; at -79 dB it is 0.014, which rounds to silence. NaN fails
  // every comparison, so a plain range clamp would not catch it.
  const Case cases[] = {
      {0.0f, 128},
      {6.0f, 128},  // SDL_mixer cannot amplify
      {-6.0206f, 64},
      {-12.0412f, 32},
      {-13.8629f, 26},  // a volume of 0.5 through the natural-log curve: gain 0.2031
      {-40.0f, 1},
      {-79.0f, 0},
      {-80.0f, 0},
      {-138.155f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AudioMixer::ToMixVolume(c.decibels), c.volume) << c.decibels << " dB";
}

TEST(AudioMixer, KeepsExposedParametersAsGivenAndRefusesUnknownOnes) {
  AudioMixer mixer("Music", {"Volume", "Reverb"});
  // 7 is a value no parameter holds, so reading 0 afterwards proves that GetFloat wrote the
  // default.
  float value = 7;
  ASSERT_TRUE(mixer.GetFloat("Volume", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(mixer.MixVolume(), 128);

  // A level far below silence is kept, not clamped; only the output treats it as silence.
  EXPECT_TRUE(mixer.SetFloat("Volume", -138.155f));
  EXPECT_TRUE(mixer.GetFloat("Volume", value));
  EXPECT_FLOAT_EQ(value, -138.155f);
  EXPECT_EQ(mixer.MixVolume(), 0);

  // Parameters are stored separately: writing another one must leave the volume as it was.
  EXPECT_TRUE(mixer.SetFloat("Reverb", -3));
  EXPECT_TRUE(mixer.GetFloat("Volume", value));
  EXPECT_FLOAT_EQ(value, -138.155f);

  // Back to the marker value, to show that a refused read leaves the caller's variable alone.
  value = 7;
  EXPECT_FALSE(mixer.SetFloat("Pitch", -3));
  EXPECT_FALSE(mixer.GetFloat("Pitch", value));
  EXPECT_EQ(value, 7.0f);
}

class AudioPlayerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running without a device.
  void SetUp() override { ASSERT_TRUE(AudioDevice::Open()) << "tests run on SDL's dummy driver"; }

  std::shared_ptr<AudioClip> Tone(const char* name, double seconds,
                                  AudioClip::LoadType type = AudioClip::LoadType::Decompressed) {
    auto clip = AudioClip::Load(TestSupport::WriteTone(folder_.Path() / name, seconds), type);
    // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(clip && !clip->IsEmpty());
    return clip;
  }

  // Outlives the clips and players local to a test body, so the files still exist while a streamed
  // one plays.
  TestSupport::TempFolder folder_;
};

// The mixer's level is what comes out: for the streamed music and for a decompressed effect,
// while it plays, the output RMS follows the mixer's "Volume".
TEST_F(AudioPlayerTest, OutputLevelFollowsTheMixerWhilePlaying) {
  for (const auto type : {AudioClip::LoadType::Streaming, AudioClip::LoadType::Decompressed}) {
    SCOPED_TRACE(type == AudioClip::LoadType::Streaming ? "streamed" : "decompressed");
    auto mixer = std::make_shared<AudioMixer>("Mixer");
    AudioPlayer player;
    player.Clip = Tone("tone.wav", 1.0, type);
    // The three measurements take at least 0.84 s of a 1 s tone; looping keeps a slow run from
    // reaching its end.
    player.Loop = true;
    player.SetOutput(mixer);
    TestSupport::OutputMeter meter;
    player.Play();

    const double full = meter.MeasureRms();
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.01);  // the tone itself, untouched
    mixer->SetFloat("Volume", -12.0412f);           // SDL volume 32 of 128
    // Dividing by the level measured at full volume leaves just the mixer's share: 32 / 128 =
    // 0.25.
    EXPECT_NEAR(meter.MeasureRms() / full, 0.25, 0.005);
    mixer->SetFloat("Volume", -80);
    // MeasureRms returns -1 when no samples arrived, so exactly 0 means the mixer kept running and
    // delivered silence.
    EXPECT_EQ(meter.MeasureRms(), 0.0);
    player.Stop();
  }
}

TEST_F(AudioPlayerTest, PlaysOnceOrLoopsAndStopsOnlyItsOwnSound) {
  auto shortClip = Tone("short.wav", 0.1);
  AudioPlayer once, looping;
  once.Clip = shortClip;
  looping.Clip = shortClip;
  looping.Loop = true;

  once.Play();
  looping.Play();
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_TRUE(looping.IsPlaying());
  // Four times the clip's 0.1 s: the single play has ended, while the looping one must have
  // restarted to be still playing.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_TRUE(looping.IsPlaying());

  // Both players share one clip, so a stop that went by clip instead of by channel would silence
  // this one too.
  once.Play();
  looping.Stop();
  EXPECT_FALSE(looping.IsPlaying());
  EXPECT_TRUE(once.IsPlaying()) << "each player has a channel of its own";

  // Without a clip, Play only stops what played.
  once.Clip = nullptr;
  once.Play();
  EXPECT_FALSE(once.IsPlaying());
}

// SDL_mixer has a single music stream, unlike its many effect channels, so two streamed players
// cannot sound together.
TEST_F(AudioPlayerTest, StreamedPlayOnAnotherPlayerTakesTheMusicStreamOver) {
  auto first = Tone("first.wav", 1.0, AudioClip::LoadType::Streaming);
  auto second = Tone("second.wav", 1.0, AudioClip::LoadType::Streaming);
  AudioPlayer a, b;
  a.Clip = first;
  b.Clip = second;
  a.Play();
  b.Play();
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  a.Stop();  // must not halt the stream that b now owns
  EXPECT_TRUE(b.IsPlaying());
}

class AudioPlayerInScene : public TestSupport::EngineTest {};

TEST_F(AudioPlayerInScene, PlaysOnStartAndFallsSilentWhenDestroyed) {
  ASSERT_TRUE(AudioDevice::Open());
  TestSupport::TempFolder folder;
  auto& object = engine().CreateObject("Music");
  auto& player = object.AddComponent<AudioPlayer>();
  player.Clip = AudioClip::Load(TestSupport::WriteTone(folder.Path() / "music.wav", 1.0),
                                AudioClip::LoadType::Streaming);
  player.Loop = true;
  // Set before the first frame, because the start hook that reads it runs there and not in
  // AddComponent.
  player.PlayOnStart = true;
  EXPECT_FALSE(player.IsPlaying());
  Frame();
  EXPECT_TRUE(player.IsPlaying());

  engine().Destroy(object);
  Frame();
  // Asks SDL_mixer directly, since the player was freed with its object and the reference to it is
  // dangling.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(AudioClip, MissingOrUndecodableFileGivesNullAndAWarningNamingIt) {
  ASSERT_TRUE(AudioDevice::Open());
  TestSupport::TempFolder folder;
  const auto garbage = folder.Path() / "garbage.wav";
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before Load
  // reads them.
  std::ofstream(garbage) << "not a sound";

  LogCapture log;
  EXPECT_EQ(AudioClip::Load(folder.Path() / "absent.ogg"), nullptr);
  EXPECT_EQ(AudioClip::Load(garbage), nullptr);
  EXPECT_EQ(AudioClip::Load(garbage, AudioClip::LoadType::Streaming), nullptr);
  // One warning per failed load: the absent file once, the garbage file once for each load type.
  ASSERT_EQ(log.Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "absent.ogg"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "garbage.wav"));
}

TEST(AudioClip, KnowsItsLength) {
  ASSERT_TRUE(AudioDevice::Open());
  TestSupport::TempFolder folder;
  const auto path = TestSupport::WriteTone(folder.Path() / "half.wav", 0.5);
  EXPECT_NEAR(AudioClip::Load(path)->Length(), 0.5, 1e-3);
  // The streamed length is allowed an error of 10 ms, against 1 ms for the decompressed clip.
  EXPECT_NEAR(AudioClip::Load(path, AudioClip::LoadType::Streaming)->Length(), 0.5, 1e-2);
}

// Without a sound card the game runs silently: one warning, and every audio call is a no-op.
TEST(AudioDevice, MissingDeviceWarnsOnceAndEveryCallIsANoOp) {
  TestSupport::TempFolder folder;
  const auto path = TestSupport::WriteTone(folder.Path() / "tone.wav", 0.5);
  // Earlier tests may have left the device open, so it is closed first to make the next Open a
  // real attempt.
  AudioDevice::Close();
  AudioDevice::SetOpenFailureForTesting(true);
  {
    LogCapture log;
    EXPECT_FALSE(AudioDevice::Open());
    auto effect = AudioClip::Load(path);
    auto music = AudioClip::Load(path, AudioClip::LoadType::Streaming);
    ASSERT_NE(effect, nullptr);  // an existing file still gives a clip, a silent one
    EXPECT_TRUE(effect->IsEmpty());

    auto mixer = std::make_shared<AudioMixer>("SFX");
    AudioPlayer player;
    player.SetOutput(mixer);
    for (const auto& clip : {effect, music}) {
      player.Clip = clip;
      player.Play();
      EXPECT_FALSE(player.IsPlaying());
      EXPECT_TRUE(mixer->SetFloat("Volume", -6));
      player.Stop();
    }
    // A second failed attempt must stay quiet; the count of one warning below covers both attempts
    // and all the calls between them.
    EXPECT_FALSE(AudioDevice::Open());
    EXPECT_EQ(AudioDevice::ReserveChannel(), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  // The flag outlives this test, so it is cleared before the device is reopened. The final check
  // shows that an earlier failure does not stick after Close.
  AudioDevice::SetOpenFailureForTesting(false);
  AudioDevice::Close();
  EXPECT_TRUE(AudioDevice::Open());
}

}  // namespace
