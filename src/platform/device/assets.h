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

// Assets can arrive while the game runs: a browser's first download holds what the menu needs,
// and the preset pictures and the music are written into the assets folder after it. A count
// that goes up with each arrival, so that whatever waits for a file looks again only then.
int AssetArrivals();
void NoteAssetsArrived();

// Whether assets may still arrive in this run (the browser's start says so): a file not there
// yet may only be on its way, not missing.
void ExpectAssetArrivals(bool expected = true);
bool AssetsMayArrive();

}  // namespace Platform
