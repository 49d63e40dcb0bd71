/*
 * Serialises float samples into a complete 16-bit PCM WAV image in memory, then hands it to the
 * file in one write. Both public overloads feed one routine, which appends the header through
 * little-endian byte helpers and then the dithered samples, interleaved by frame.
 */
#include "wav.h"

#include <fstream>
#include <vector>

namespace sg {
namespace {

void PutU16(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<unsigned char>(tag[i]));
}

// A null `right` selects mono; otherwise `right` must hold at least as many samples as `left`,
// whose size sets the frame count.
bool Write(const std::string& path, const Mono* left, const Mono* right, std::uint64_t seed) {
  const std::uint32_t channels = right != nullptr ? 2 : 1;
  const std::uint32_t frames = static_cast<std::uint32_t>(left->size());
  const std::uint32_t dataBytes = frames * channels * 2;

  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, channels);
  PutU32(out, kRate);
  PutU32(out, kRate * channels * 2);
  PutU16(out, channels * 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);

  Random dither(seed);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (std::uint32_t ch = 0; ch < channels; ++ch) {
      const double x = (ch == 0 ? (*left)[i] : (*right)[i]) * 32767.0;
      const double noise = dither.Uniform() - dither.Uniform();  // triangular, +-1 LSB
      // Clamping follows the noise because dither can push a full-scale sample past the range:
      // 32767 + 0.5 would round to 32768 and wrap to -32768 in 16 bits.
      const long q = std::lround(std::clamp(x + noise, -32768.0, 32767.0));
      // Going through 16 bits keeps the two's complement pattern, so -1 is stored as FF FF.
      PutU16(out,
             static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
  }

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace

bool WriteWav(const std::string& path, const Mono& mono, std::uint64_t ditherSeed) {
  return Write(path, &mono, nullptr, ditherSeed);
}

bool WriteWav(const std::string& path, const Stereo& stereo, std::uint64_t ditherSeed) {
  return Write(path, &stereo.left, &stereo.right, ditherSeed);
}

}  // namespace sg
