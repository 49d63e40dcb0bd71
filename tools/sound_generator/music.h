// The game's music: one calm loop in F major.
#pragma once

#include "dsp.h"

namespace sg {

inline constexpr double kMusicBpm = 72.0;
inline constexpr int kMusicBars = 32;
inline constexpr std::size_t kBeatFrames = 36750;  // 60 / 72 s at 44.1 kHz, exactly
inline constexpr std::size_t kMusicFrames = kBeatFrames * 4 * kMusicBars;
inline constexpr double kMusicRmsDb = -20.0;
inline constexpr double kMusicCeilingDb = -3.0;

// One period of the loop: its last frame flows into its first, reverb tails and ringing notes
// included, so it can repeat without a seam.
Stereo MakeMusic();

}  // namespace sg
