// The faces packed with the page: Quicksand for Latin text, always there. CJK text draws with a
// small face of the game's own characters for its region, fetched when a language needs it, and
// with the whole Noto Sans CJK collection (19 MB) only once a text needs a character outside
// those faces.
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

// Start fetching the whole CJK collection, or one region's small face, into the file system,
// once; the page tells the game when it has arrived (FontCache::NoteFontsArrived).
// clang-format off
EM_JS(void, tessellary_request_cjk_font, (), {
  if (typeof tessellaryLoadCjkFont === 'function') tessellaryLoadCjkFont();
});
EM_JS(void, tessellary_request_cjk_texts_face, (const char* region), {
  if (typeof tessellaryLoadCjkTextsFace === 'function') tessellaryLoadCjkTextsFace(UTF8ToString(region));
});
// clang-format on

namespace Platform::FontCache {
namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Present(const char* file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

bool CjkFaceReady() {
  return Present(WebFonts::kCjkFace);
}

// The small face for a family's region ("noto sans cjk jp"), or null for a region without one.
const WebFonts::CjkTextsFace* TextsFaceFor(const std::string& family) {
  for (const WebFonts::CjkTextsFace& face : WebFonts::kCjkTextsFaces)
    if (family.ends_with(std::string(" ") + face.region)) return &face;
  return nullptr;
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
    const WebFonts::CjkTextsFace* texts = TextsFaceFor(family);
    if (texts != nullptr && Present(texts->file)) return FontFace{texts->file, 0, bold};
    if (texts != nullptr)
      tessellary_request_cjk_texts_face(texts->region);
    else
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
    // The small faces that are here hold the game's own characters; a character none of them
    // has asks for the whole collection (a first small face first, when none is here yet).
    // Nothing is cached meanwhile: the answer changes when a face arrives.
    bool anyTextsFace = false;
    for (const WebFonts::CjkTextsFace& texts : WebFonts::kCjkTextsFaces) {
      if (!Present(texts.file)) continue;
      anyTextsFace = true;
      const FontFace face{texts.file, 0, bold};
      TTF_Font* opened = Use(face, 0);
      if (opened != nullptr && TTF_GlyphIsProvided32(opened, codePoint)) return face;
    }
    if (UnicodeRules::IsWideScript(codePoint)) {
      if (anyTextsFace)
        tessellary_request_cjk_font();
      else
        tessellary_request_cjk_texts_face(WebFonts::kCjkTextsFaces[0].region);
    }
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
