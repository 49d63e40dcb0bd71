// Opened fonts and fontconfig lookups shared by layout and rendering. One TTF_Font per face,
// resized on demand: opening a CJK collection costs milliseconds, resizing does not.
// Main thread only.
#pragma once

#include <SDL_ttf.h>

#include <optional>

#include "platform/text/font_asset.h"

namespace Platform::FontCache {

// The face opened at `pixelSize` (pixels per em; 0 keeps whatever size it has), or nullptr when the
// file cannot be opened (logged once per face). The pointer stays valid for the run; its size
// changes with the next call for the same face, so use it before asking again.
TTF_Font* Use(const FontFace& face, int pixelSize);

// The best-matching installed face for a fontconfig pattern and language.
FontFace Match(const std::string& pattern, const std::string& language);

// A scalable installed face that has a glyph for `codePoint`, preferring sans-serif faces and
// bold ones when `bold`; std::nullopt when no installed font has it. Cached per code point.
std::optional<FontFace> FallbackFor(char32_t codePoint, bool bold);

// Font files can arrive while the game runs (a browser fetches its CJK faces when a language or
// a title needs them). Each arrival counts up the generation, so that faces are matched again
// and texts laid out again; the fitted sizes of the generation before are forgotten.
int Generation();
void NoteFontsArrived();

}  // namespace Platform::FontCache
