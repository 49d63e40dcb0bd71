// The generators: each writes its group of assets into a directory.
#pragma once

#include <string>

#include "raster.h"

namespace art {

// Edge masks (pieces/): border.png, in.png, out.png.
bool WriteMasks(const std::string& directory);
// Checks the written masks fit together; prints a report and returns whether they do.
bool VerifyMasks(const std::string& directory);

// Line icons (ui/).
bool WriteIcons(const std::string& directory);
// Interface sprites and slices.json (ui/).
bool WriteSprites(const std::string& directory);
// The table background alone, also used by the contact sheet.
Image MakeTableBackground(int width, int height);

// The application icon at 256 and 512 pixels: tessellary_256.png, tessellary_512.png.
bool WriteAppIcons(const std::string& directory);

// A picture of every output for review, composed from the written assets.
bool WriteContactSheet(const std::string& assets, const std::string& path);

}  // namespace art
