/*
 * Opens each font face once and shares the handle between all sizes and styles. Use sets size and
 * style on that shared handle at each call, so a caller has to draw or measure before the next Use
 * of the same face.
 */
#include "platform/text/font_cache.h"

#include <map>
#include <string>
#include <utility>

#include "platform/log/log.h"
#include "platform/text/fitted_size_cache.h"

namespace Platform::FontCache {

namespace {

struct OpenFont {
  TTF_Font* font = nullptr;
  int size = 0;
  // Remembers a failed open, so later calls return null without trying the file or logging again.
  bool failed = false;
};

// Fonts stay open for the run: labels come and go, faces do not. The table is never freed, so
// no exit-time destructor races the font renderer's own shutdown.
std::map<std::pair<std::string, int>, OpenFont>& Fonts() {
  static auto* fonts = new std::map<std::pair<std::string, int>, OpenFont>();
  return *fonts;
}

bool EnsureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() == 0) return true;
  static bool logged = false;
  if (!logged) Log::Error(std::string("Unable to start the font renderer: ") + TTF_GetError());
  logged = true;
  return false;
}

int g_generation = 0;

}  // namespace

int Generation() {
  return g_generation;
}

// Fitted sizes were measured with the old faces, so they go too; font assets notice the new number
// and match again.
void NoteFontsArrived() {
  ++g_generation;
  FittedSizeCache::Clear();
}

TTF_Font* Use(const FontFace& face, int pixelSize) {
  if (face.file.empty() || !EnsureTtf()) return nullptr;
  OpenFont& entry = Fonts()[{face.file, face.index}];
  if (entry.failed) return nullptr;
  if (entry.font == nullptr) {
    // A size of zero or less opens at 16, and on an open font leaves the current size alone.
    entry.size = pixelSize > 0 ? pixelSize : 16;
    entry.font = TTF_OpenFontIndex(face.file.c_str(), entry.size, face.index);
    if (entry.font == nullptr) {
      entry.failed = true;
      Log::Warning("Unable to open font " + face.file + ": " + TTF_GetError());
      return nullptr;
    }
  } else if (pixelSize > 0 && pixelSize != entry.size) {
    TTF_SetFontSize(entry.font, pixelSize);
    entry.size = pixelSize;
  }
  const int style = face.syntheticBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (TTF_GetFontStyle(entry.font) != style) TTF_SetFontStyle(entry.font, style);
  return entry.font;
}

}  // namespace Platform::FontCache
