// The one audio output of the run: opened on first use at 44.1 kHz stereo through SDL_mixer.
// When no device opens (a machine without a sound card and no SDL_AUDIODRIVER), the game runs
// silently: one warning is logged, no retry is made, and every audio call becomes a no-op.
#pragma once

#include <cstdint>

namespace Platform {

class AudioDevice {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kChunkFrames =
      1024;  // about 23 ms, short enough for a click to feel immediate

  // Opens the device if it is not open yet and has not failed before. True when sound can play.
  static bool Open();
  static bool IsOpen();

  // A mixing channel for one player's exclusive use, or -1 without a device. Channels are only
  // valid for the session in which they were reserved (see Session).
  static int ReserveChannel();
  static void ReleaseChannel(int channel);
  // Counts device openings, so holders of a channel notice that the device was reopened.
  static std::uint32_t Session();

  // Closes the device and forgets an earlier failure; the next Open tries again (tests, and a
  // test that switches SDL's audio driver).
  static void Close();
  // When set, opening fails as it does without a sound card (tests).
  static void SetOpenFailureForTesting(bool fail);
};

}  // namespace Platform
