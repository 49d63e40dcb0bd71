// Where the browser build's packed faces live in its file system.
#pragma once

namespace Platform::WebFonts {

inline constexpr const char* kLatinRegular = "/fonts/Quicksand-Regular.ttf";
inline constexpr const char* kLatinMedium = "/fonts/Quicksand-Medium.ttf";
inline constexpr const char* kLatinBold = "/fonts/Quicksand-Bold.ttf";
// Fetched by the page when needed (web/index.html).
inline constexpr const char* kCjkFace = "/fonts/NotoSansCJK-Regular.ttc";

}  // namespace Platform::WebFonts
