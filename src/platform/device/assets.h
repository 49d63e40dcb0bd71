// Where the game's read-only assets live, on a build tree and on an installed system alike.
#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

// The assets folder: $TESSELLARY_ASSETS when set (and then only it, so a folder made for a test
// or a mod is never mixed with another); else the first that exists of
// <exe dir>/../share/tessellary/assets (an installed executable's own), the source tree's assets,
// and the configured installed data folder. Read on every call.
std::filesystem::path AssetsRoot();

// A file under the assets folder, e.g. AssetPath("localization/english.json"). The path is not
// checked for existence: opening it reports a missing file with its full name.
std::filesystem::path AssetPath(std::string_view relative);

}  // namespace Platform
