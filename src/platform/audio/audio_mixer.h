// A named mixer that the players routed to it pass through. Its exposed parameters are levels
// in decibels; "Volume" sets the level of everything routed here, and a change is heard at once
// on players that are sounding.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class AudioPlayer;

class AudioMixer {
 public:
  static constexpr std::string_view kVolume = "Volume";
  // At or below this level a mixer is silent.
  static constexpr float kSilenceDecibels = -80;
  // SDL_mixer's full scale; it cannot amplify, so levels above 0 dB play at full scale.
  static constexpr int kFullVolume = 128;

  // Every exposed parameter starts at 0 dB.
  explicit AudioMixer(std::string name, std::vector<std::string> exposedParameters = {"Volume"});
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& Name() const { return name_; }

  // Sets an exposed parameter, in decibels, keeping the value as given. False (and nothing
  // changes) when the mixer exposes no parameter of that name.
  bool SetFloat(std::string_view name, float decibels);
  // The parameter's value in `value`; false, leaving `value` alone, for an unknown name.
  bool GetFloat(std::string_view name, float& value) const;

  // The level of "Volume" on SDL_mixer's 0..128 scale.
  int MixVolume() const;
  // Decibels to a linear gain 10^(dB/20), then to 0..128: silent at or below -80 dB (and for
  // NaN), full scale at 0 dB and above.
  static int ToMixVolume(float decibels);

 private:
  friend class AudioPlayer;
  void Attach(AudioPlayer& player);
  void Detach(AudioPlayer& player);

  std::string name_;
  std::vector<std::pair<std::string, float>> parameters_;
  // Routed here. Players hold their mixer by shared_ptr, so a mixer outlives them all; each
  // detaches itself when it goes or is routed elsewhere.
  std::vector<AudioPlayer*> players_;
};

}  // namespace Platform
