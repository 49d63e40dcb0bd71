// Paints the six preset puzzle pictures: preset_painter OUTPUT_DIR [NUMBER...]
#include <spng.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "paint.hpp"

namespace painter {

bool Canvas::writePng(const std::string& path) const {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  // Each row writes only its own slice of rgb, so the rows can run in parallel without locks.
  parallelRows(kHeight, [&](int y) {
    for (int x = 0; x < kWidth; ++x) {
      Rgb sum;
      for (int j = 0; j < kSuper; ++j)
        for (int i = 0; i < kSuper; ++i)
          sum = sum + at(x * kSuper + i, y * kSuper + j);
      // Averages the kSuper by kSuper samples of a pixel, which smooths the edges.
      sum = sum * (1.f / (kSuper * kSuper));
      uint8_t* out = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
      const float channels[3] = {sum.r, sum.g, sum.b};
      for (int k = 0; k < 3; ++k)
        out[k] = static_cast<uint8_t>(std::lround(clamp01(channels[k]) * 255.f));
    }
  });

  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER),
                                                          spng_ctx_free);
  if (!ctx) return false;
  // Encoding into memory first means that a failed encode leaves any existing file untouched.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 9);
  spng_ihdr ihdr{};
  ihdr.width = kWidth;
  ihdr.height = kHeight;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  if (spng_set_ihdr(ctx.get(), &ihdr) != 0) return false;
  if (spng_encode_image(ctx.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0)
    return false;
  size_t size = 0;
  int error = 0;
  // The buffer now belongs to the caller, hence the free below.
  void* png = spng_get_png_buffer(ctx.get(), &size, &error);
  if (!png || error != 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  bool ok = file && std::fwrite(png, 1, size, file) == size;
  // Closing flushes buffered data and can fail too, so it counts. It comes first in the expression
  // so that the file is closed even after a short write.
  if (file) ok = std::fclose(file) == 0 && ok;
  std::free(png);
  return ok;
}

}  // namespace painter

int main(int argc, char** argv) {
  using namespace painter;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [NUMBER...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  using Painter = void (*)(Canvas&);
  // Ordered by picture number, which is the index plus one.
  const Painter painters[6] = {paintMountainLake, paintCityDusk,  paintStainedGlass,
                               paintFlowerGarden, paintCoralReef, paintBalloonFestival};
  std::vector<int> which;
  for (int i = 2; i < argc; ++i) {
    // Text that is no number yields 0 and is rejected by the range check, before any thread
    // starts.
    const int n = std::atoi(argv[i]);
    if (n < 1 || n > 6) {
      std::fprintf(stderr, "picture numbers run from 1 to 6, not '%s'\n", argv[i]);
      return 2;
    }
    which.push_back(n);
  }
  if (which.empty()) which = {1, 2, 3, 4, 5, 6};

  // Pictures are painted side by side; each also spreads its fills over all cores.
  std::vector<std::thread> jobs;
  // Several jobs may set it at once; one failure doesn't stop the others but makes the exit code
  // 1.
  std::atomic<bool> failed{false};
  for (int n : which)
    jobs.emplace_back([&, n] {
      const auto start = std::chrono::steady_clock::now();
      auto canvas = std::make_unique<Canvas>();
      painters[n - 1](*canvas);
      const std::string path = dir + "/preset_" + std::to_string(n) + ".png";
      if (!canvas->writePng(path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        failed = true;
        return;
      }
      const double secs =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("%s  %.1f s\n", path.c_str(), secs);
    });
  for (auto& j : jobs)
    j.join();
  return failed ? 1 : 0;
}
