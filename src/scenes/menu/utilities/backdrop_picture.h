// The picture the title screen's table pieces are cut from: the first preset at half its size.
// The assets carry it ready made (presets/backdrop.png, written by tools/preset_previews with
// the halving below), so the menu's first frame decodes a quarter of the pixels and shrinks
// nothing; without that file the preset is decoded and halved as the file was made.
#pragma once

#include "platform/image/image_codec.h"

namespace Scenes::Menu::Utilities {

inline constexpr const char* kBackdropFile = "presets/backdrop.png";
inline constexpr const char* kBackdropSource = "presets/preset_1.png";

// The whole picture averaged down to half its width and height.
Platform::DecodedImage HalveForBackdrop(const Platform::DecodedImage& full);

// The ready copy from the assets when there is one, else the preset decoded and halved.
Platform::DecodedImage LoadBackdropPicture();

}  // namespace Scenes::Menu::Utilities
