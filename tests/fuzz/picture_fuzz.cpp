// libFuzzer target for the picture loader: any bytes either decode to a picture within the
// bounds or raise ImageDecodeError, and no decode asks for more memory than the bounds allow
// (run.sh caps a single allocation, so a decoder that sizes its buffers from anything but the
// checked header fails here).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/image/picture_loader.h"

namespace {

// Tighter than the game's, so that a slip past them shows at once and inputs stay fast.
constexpr Platform::PictureLimits kLimits{
    .maxSide = 1024,
    .maxPixels = 4'000'000,
    .maxDecodeBytes = 32'000'000,
    .maxJpegScans = 30,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // Even lengths go the whole way (".tga" lets a file that names no format be tried as TGA;
  // one that names one stays that), odd ones through the small copy a preview takes.
  const bool shrunk = size % 2 == 1;
  const int side = shrunk ? 16 : kLimits.maxSide;
  try {
    const Platform::DecodedImage image =
        shrunk ? Platform::LoadPictureShrunk(bytes, kLimits, {0, 0, 64, 64}, side, side)
               : Platform::LoadPicture(bytes, kLimits, ".tga");
    if (image.width <= 0 || image.height <= 0 || image.width > side || image.height > side ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
      std::abort();
  } catch (const Platform::ImageDecodeError&) {
  }
  return 0;
}
