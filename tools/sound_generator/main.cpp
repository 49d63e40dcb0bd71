// Synthesises the game's sound effects and music as 44.1 kHz 16-bit WAV files.
// Usage: sound_generator <output-dir>
// Writes button_click.wav, piece_up.wav, piece_down.wav, puzzle_complete.wav and music.wav, and
// prints each file's length, peak and RMS. The output is the same on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "effects.h"
#include "music.h"
#include "wav.h"

namespace {

template <typename Buffer>
bool Save(const std::filesystem::path& dir, const char* name, const Buffer& sound,
          std::uint64_t seed) {
  const std::filesystem::path path = dir / (std::string(name) + ".wav");
  if (!sg::WriteWav(path.string(), sound, seed)) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%-16s %7.3f s  peak %6.2f dBFS  RMS %6.2f dBFS\n", name,
              static_cast<double>(sound.size()) / sg::kRate, sg::ToDb(sg::Peak(sound)),
              sg::ToDb(sg::Rms(sound)));
  return true;
}

bool SaveStereo(const std::filesystem::path& dir, const char* name, const sg::Stereo& sound,
                std::uint64_t seed) {
  const std::filesystem::path path = dir / (std::string(name) + ".wav");
  if (!sg::WriteWav(path.string(), sound, seed)) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
  }
  std::printf("%-16s %7.3f s  peak %6.2f dBFS  RMS %6.2f dBFS\n", name,
              static_cast<double>(sound.frames()) / sg::kRate, sg::ToDb(sg::Peak(sound)),
              sg::ToDb(sg::Rms(sound)));
  return true;
}

// How large the step from the loop's last frame to its first is, next to the largest and the
// typical step between neighbouring frames inside the loop.
void ReportSeam(const sg::Stereo& loop) {
  double largest = 0.0;
  double sum = 0.0;
  const std::size_t n = loop.frames();
  for (std::size_t i = 1; i < n; ++i) {
    const double step = std::max(std::fabs(loop.left[i] - loop.left[i - 1]),
                                 std::fabs(loop.right[i] - loop.right[i - 1]));
    largest = std::max(largest, step);
    sum += step;
  }
  const double seam = std::max(std::fabs(loop.left[0] - loop.left[n - 1]),
                               std::fabs(loop.right[0] - loop.right[n - 1]));
  std::printf("music seam step %.5f (mean step %.5f, largest %.5f)\n", seam,
              sum / static_cast<double>(n - 1), largest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);

  bool ok = true;
  ok = Save(dir, "button_click", sg::MakeButtonClick(), 1) && ok;
  ok = Save(dir, "piece_up", sg::MakePieceUp(), 2) && ok;
  ok = Save(dir, "piece_down", sg::MakePieceDown(), 3) && ok;
  ok = SaveStereo(dir, "puzzle_complete", sg::MakePuzzleComplete(), 4) && ok;
  const sg::Stereo music = sg::MakeMusic();
  ok = SaveStereo(dir, "music", music, 5) && ok;
  ReportSeam(music);
  return ok ? 0 : 1;
}
