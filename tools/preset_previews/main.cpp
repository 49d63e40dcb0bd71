// preset_previews FOLDER: writes FOLDER/preview_N.png, a 480 x 320 copy of each
// FOLDER/preset_N.png (N = 1 to 6), each pixel the mean of the block of the picture it covers.
// The image choice draws a preset at most about that large; these are what it decodes.
// Also writes FOLDER/backdrop.png, the first preset halved by the menu's own code: the picture
// the title screen's table pieces are cut from, ready so the menu's first frame need not make it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "platform/image/box_shrink.h"
#include "platform/image/image_codec.h"
#include "scenes/menu/utilities/backdrop_picture.h"

namespace {

void WritePng(const std::filesystem::path& target, const Platform::DecodedImage& image) {
  Platform::PngOptions options;
  options.compressionLevel = 9;
  options.filter = Platform::PngFilter::Adaptive;
  const std::vector<std::uint8_t> png =
      Platform::EncodePng(image.width, image.height, image.pixels, options);
  std::ofstream(target, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s: %dx%d\n", target.c_str(), image.width, image.height);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: preset_previews FOLDER\n");
    return 2;
  }
  constexpr int kWidth = 480, kHeight = 320;
  const std::filesystem::path folder = argv[1];
  try {
    for (int n = 1; n <= 6; ++n) {
      const std::filesystem::path source = folder / ("preset_" + std::to_string(n) + ".png");
      Platform::DecodedImage full = Platform::DecodeImageFile(source);
      if (n == 1)
        WritePng(folder / std::filesystem::path(Scenes::Menu::Utilities::kBackdropFile).filename(),
                 Scenes::Menu::Utilities::HalveForBackdrop(full));
      Platform::BoxShrink shrink(
          full.width, full.height,
          {0, 0, static_cast<float>(full.width), static_cast<float>(full.height)}, kWidth, kHeight);
      for (int y = 0; y < full.height; ++y)
        shrink.AddRow(y, std::span(full.pixels)
                             .subspan(static_cast<std::size_t>(y) * full.width,
                                      static_cast<std::size_t>(full.width)));
      WritePng(folder / ("preview_" + std::to_string(n) + ".png"), shrink.Take());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "preset_previews: %s\n", e.what());
    return 1;
  }
  return 0;
}
