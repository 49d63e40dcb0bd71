/*
 * Holds the one audio output as state shared by the whole file, moving between Closed, Open and
 * Failed. A failure sticks until Close, so later calls to Open return at once. Channels are handed
 * out by index from a list of reserved flags, and the session number tells a holder whether its
 * index still belongs to the current opening.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace Platform {
namespace {

enum class State { Closed, Open, Failed };

State g_state = State::Closed;
bool g_forceFailure = false;
std::uint32_t g_session = 0;
std::vector<bool> g_reserved;  // by channel index, for the current session

void Fail(const std::string& reason) {
  g_state = State::Failed;
  Log::Warning("No audio device (" + reason + "); the game runs without sound");
}

}  // namespace

bool AudioDevice::Open() {
  if (g_state != State::Closed) return g_state == State::Open;
  if (g_forceFailure) {
    Fail("opening refused for testing");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Fail(SDL_GetError());
    return false;
  }
  // No format changes allowed: SDL converts to whatever the hardware wants, so every clip is
  // decoded once into this one format.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
    // Copied before the subsystem is shut down, which could replace SDL's error text.
    const std::string reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Fail(reason);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  // SDL_mixer starts with 8 channels; dropping them keeps its channel count equal to the size of
  // g_reserved.
  Mix_AllocateChannels(0);
  g_reserved.clear();
  // The first opening makes this 1, so a holder that starts at 0 matches no session.
  ++g_session;
  g_state = State::Open;
  return true;
}

bool AudioDevice::IsOpen() {
  return g_state == State::Open;
}

int AudioDevice::ReserveChannel() {
  if (!Open()) return -1;
  // The lowest free index is reused before the mixer grows: with 0 and 2 taken it gives 1, and
  // with all three taken it adds index 3.
  auto free = std::find(g_reserved.begin(), g_reserved.end(), false);
  if (free != g_reserved.end()) {
    *free = true;
    return static_cast<int>(free - g_reserved.begin());
  }
  g_reserved.push_back(true);
  Mix_AllocateChannels(static_cast<int>(g_reserved.size()));
  return static_cast<int>(g_reserved.size()) - 1;
}

void AudioDevice::ReleaseChannel(int channel) {
  // An index from an earlier session can still be in range here, so callers compare Session first.
  if (g_state != State::Open || channel < 0 || channel >= static_cast<int>(g_reserved.size()))
    return;
  Mix_HaltChannel(channel);
  g_reserved[static_cast<std::size_t>(channel)] = false;
}

std::uint32_t AudioDevice::Session() {
  return g_session;
}

void AudioDevice::Close() {
  if (g_state == State::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  g_reserved.clear();
  g_state = State::Closed;
}

void AudioDevice::SetOpenFailureForTesting(bool fail) {
  g_forceFailure = fail;
}

}  // namespace Platform
