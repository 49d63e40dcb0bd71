// The faces packed with the page: Quicksand for Latin text, always there, and Noto Sans CJK,
// fetched from the page's folder only when a language or a title needs it (it is 19 MB).
#include <emscripten.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/log/log.h"
#include "platform/text/font_cache.h"
#include "platform/text/unicode_rules.h"
#include "platform/text/web_fonts.h"

// Starts fetching the CJK face into the file system, once; the page answers later.
// clang-format off
EM_JS(void, tessellary_request_cjk_font, (), {
  if (typeof tessellaryLoadCjkFont === 'function') tessellaryLoadCjkFont();
});
// clang-format on

namespace Platform::FontCache {
namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool CjkFaceReady() {
  std::error_code ec;
  return std::filesystem::exists(WebFonts::kCjkFace, ec);
}

// The face of the CJK collection for a family name's region suffix.
int CjkIndex(const std::string& family) {
  if (family.ends_with(" kr")) return 1;
  if (family.ends_with(" sc")) return 2;
  if (family.ends_with(" tc")) return 3;
  if (family.ends_with(" hk")) return 4;
  return 0;
}

FontFace Latin(bool bold, bool medium) {
  const char* file = bold     ? WebFonts::kLatinBold
                     : medium ? WebFonts::kLatinMedium
                              : WebFonts::kLatinRegular;
  return FontFace{file, 0, false};
}

}  // namespace

FontFace Match(const std::string& pattern, const std::string& language) {
  const std::string lower = Lower(pattern);
  const std::string family = lower.substr(0, lower.find(':'));
  const bool bold = lower.find("bold") != std::string::npos;
  const bool medium = lower.find("medium") != std::string::npos;
  if (family.starts_with("noto sans cjk")) {
    // Only the regular collection is packed; bold is drawn emboldened, which halves the download.
    if (CjkFaceReady()) return FontFace{WebFonts::kCjkFace, CjkIndex(family), bold};
    tessellary_request_cjk_font();
    Log::Warning("The CJK face is not loaded yet; drawing " + pattern + " with Quicksand");
    return Latin(bold, medium);
  }
  if (family != "quicksand" && family != "sans-serif" && !language.empty())
    Log::Warning("Font " + pattern + " is not packed; drawing with Quicksand");
  return Latin(bold, medium);
}

std::optional<FontFace> FallbackFor(char32_t codePoint, bool bold) {
  static std::map<std::pair<char32_t, bool>, std::optional<FontFace>> cache;
  const auto key = std::make_pair(codePoint, bold);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  if (!CjkFaceReady()) {
    // Asked for again once the face has arrived, so nothing is cached meanwhile.
    if (UnicodeRules::IsWideScript(codePoint)) tessellary_request_cjk_font();
    return std::nullopt;
  }
  std::optional<FontFace> result;
  const FontFace cjk{WebFonts::kCjkFace, 0, bold};
  TTF_Font* opened = Use(cjk, 0);
  if (opened != nullptr && TTF_GlyphIsProvided32(opened, codePoint)) result = cjk;
  cache.emplace(key, result);
  return result;
}

}  // namespace Platform::FontCache
