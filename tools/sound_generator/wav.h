// Writes 16-bit PCM WAV files at the generator's sample rate.
#pragma once

#include <cstdint>
#include <string>

#include "dsp.h"

namespace sg {

// Both write with TPDF dither from a fixed seed, so the same signal always gives the same bytes.
// They return false when the file cannot be written.
bool WriteWav(const std::string& path, const Mono& mono, std::uint64_t ditherSeed);
bool WriteWav(const std::string& path, const Stereo& stereo, std::uint64_t ditherSeed);

}  // namespace sg
