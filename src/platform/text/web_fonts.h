// Where the browser build's faces live in its file system.
#pragma once

namespace Platform::WebFonts {

inline constexpr const char* kLatinRegular = "/fonts/Quicksand-Regular.ttf";
inline constexpr const char* kLatinMedium = "/fonts/Quicksand-Medium.ttf";
inline constexpr const char* kLatinBold = "/fonts/Quicksand-Bold.ttf";
// The whole CJK collection (19 MB), fetched by the page only when a text needs a character that
// the small faces below lack (web/loading.js).
inline constexpr const char* kCjkFace = "/fonts/NotoSansCJK-Regular.ttc";

// Small faces made at build time from the collection's regional faces, holding the characters
// of the game's own texts in every language: what the game's CJK text draws with until (and
// unless) the whole collection is here. The page fetches one when a language needs it.
struct CjkTextsFace {
  const char* region;  // the family's suffix: "jp" for "Noto Sans CJK JP"
  const char* file;
};
inline constexpr CjkTextsFace kCjkTextsFaces[] = {
    {"jp", "/fonts/NotoSansCJKjp-texts.otf"},
    {"kr", "/fonts/NotoSansCJKkr-texts.otf"},
    {"sc", "/fonts/NotoSansCJKsc-texts.otf"},
};

}  // namespace Platform::WebFonts
