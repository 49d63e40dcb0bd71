/*
 * Chooses the title screen's picture afresh on every call and keeps no copy of its own.
 */
#include "scenes/menu/utilities/backdrop_picture.h"

#include <filesystem>
#include <system_error>

#include "platform/device/assets.h"
#include "scenes/menu/utilities/picture_previews.h"

namespace Scenes::Menu::Utilities {

Platform::DecodedImage HalveForBackdrop(const Platform::DecodedImage& full) {
  // Integer division drops an odd last pixel: a 1921 x 1281 picture is bounded by 960 x 640.
  return PicturePreviews::Shrink(
      full.pixels, full.width, full.height,
      {0, 0, static_cast<float>(full.width), static_cast<float>(full.height)}, full.width / 2,
      full.height / 2);
}

Platform::DecodedImage LoadBackdropPicture() {
  std::error_code ec;
  const auto ready = Platform::AssetPath(kBackdropFile);
  // With the error code, a failed lookup counts as no file.
  if (std::filesystem::is_regular_file(ready, ec)) return Platform::DecodeImageFile(ready);
  return HalveForBackdrop(Platform::DecodeImageFile(Platform::AssetPath(kBackdropSource)));
}

}  // namespace Scenes::Menu::Utilities
