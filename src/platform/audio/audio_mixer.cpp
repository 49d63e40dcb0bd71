/*
 * Stores levels by name and converts "Volume" to SDL_mixer's scale. Players attach themselves, and
 * a change of "Volume" tells each of them to fetch the new level; the mixer sends no number
 * itself.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_player.h"

namespace Platform {

AudioMixer::AudioMixer(std::string name, std::vector<std::string> exposedParameters)
    : name_(std::move(name)) {
  for (auto& parameter : exposedParameters)
    parameters_.emplace_back(std::move(parameter), 0.0f);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  for (auto& [parameter, value] : parameters_) {
    if (parameter != name) continue;
    // Stored before the players are told, because they read it back through MixVolume.
    value = decibels;
    if (name == kVolume)
      for (AudioPlayer* player : players_)
        player->ApplyVolume();
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (const auto& [parameter, current] : parameters_) {
    if (parameter != name) continue;
    value = current;
    return true;
  }
  return false;
}

int AudioMixer::MixVolume() const {
  // GetFloat leaves this 0 alone when "Volume" is not exposed, so such a mixer plays at full
  // scale.
  float decibels = 0;
  GetFloat(kVolume, decibels);
  return ToMixVolume(decibels);
}

int AudioMixer::ToMixVolume(float decibels) {
  if (!(decibels > kSilenceDecibels)) return 0;  // also NaN, which must never reach a cast
  if (decibels >= 0) return kFullVolume;
  // At -20 dB the gain is 0.1, and 12.8 rounds to 13.
  const double gain = std::pow(10.0, decibels / 20.0);
  return std::clamp(static_cast<int>(std::lround(gain * kFullVolume)), 0, kFullVolume);
}

void AudioMixer::Attach(AudioPlayer& player) {
  players_.push_back(&player);
}

void AudioMixer::Detach(AudioPlayer& player) {
  std::erase(players_, &player);
}

}  // namespace Platform
