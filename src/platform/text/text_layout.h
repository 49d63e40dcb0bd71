// Line layout of a text in one font asset at one pixel size: runs of characters drawn with
// the asset's face or, for characters it lacks, with an installed face that has them, so no
// character ever shows as a missing-glyph box. Lines break where the language allows: between
// words in Latin scripts and Korean, between phrases in Japanese, between words in Chinese; a
// word wider than the line is split only as a last resort, and the layout says so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_asset.h"

namespace Platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextRun {
  std::string text;  // UTF-8 drawn with one face
  FontFace face;
  int x = 0;  // pen position from the line's left edge, pixels
  int width = 0;
};

struct TextLine {
  std::vector<TextRun> runs;
  int width = 0;  // without trailing spaces
};

struct TextLayoutOptions {
  int pixelSize = 16;  // pixels per em
  FontWeight weight = FontWeight::Regular;
  int wrapWidth = 0;      // pixels; 0 keeps each paragraph on one line
  int maxHeight = 0;      // pixels; lines below it are dropped (at least one line stays); 0: none
  bool ellipsis = false;  // the last kept line of a shortened text ends in "…"
  std::string locale;     // line-breaking rules ("ja", "de"); empty: the common rules
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;   // widest line, pixels
  int height = 0;  // from the first line's top to the last line's bottom, pixels
  int pixelSize = 0;
  int ascent = 0;
  int lineSkip = 0;
  int fontHeight = 0;
  bool brokeWords = false;  // a word did not fit the wrap width and was split
  bool truncated = false;   // lines were dropped for maxHeight
};

TextLayout LayoutText(const FontAsset& font, std::string_view text,
                      const TextLayoutOptions& options);

// Width in pixels of a text drawn on one line, trailing spaces included (fallback faces too):
// where a caret after it stands.
int MeasureTextWidth(const FontAsset& font, std::string_view text, int pixelSize,
                     FontWeight weight = FontWeight::Regular);

}  // namespace Platform
