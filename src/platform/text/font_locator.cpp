// The system's fonts through fontconfig: the best face for a pattern, and a face for a code point
// the chosen face lacks.
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/log/log.h"
#include "platform/text/font_cache.h"

namespace Platform::FontCache {

namespace {

// fontconfig for the run; shut down at exit, which frees what the library keeps internally.
struct FontconfigSession {
  // This private configuration is passed to each fontconfig call that takes one, so lookups here
  // do not depend on the library's current configuration.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FontconfigSession() = default;
  FontconfigSession(const FontconfigSession&) = delete;
  FontconfigSession& operator=(const FontconfigSession&) = delete;
  ~FontconfigSession() {
    // The configuration has to go first, because FcFini tears down the library state underneath
    // it.
    FcConfigDestroy(config);
    FcFini();
  }
};

// Built on the first lookup and owned by the static session, so callers must not destroy the
// returned pointer.
FcConfig* Config() {
  static FontconfigSession session;
  return session.config;
}

std::string Lower(std::string text) {
  // The cast keeps bytes above 0x7F from reaching tolower as negative values, which is undefined
  // behaviour.
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The family named at the start of a fontconfig pattern ("Quicksand:bold" -> "quicksand").
std::string FamilyOf(const std::string& pattern) {
  // Without a colon, find returns npos and the whole pattern is the family: "Quicksand Medium"
  // gives "quicksand medium".
  return Lower(pattern.substr(0, pattern.find(':')));
}

// A face can list several family names, so each index is tried until fontconfig reports no more.
// `family` must already be lower case.
bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (Lower(reinterpret_cast<const char*>(name)) == family) return true;
  return false;
}

// Copies what it needs out of the pattern, so the result outlives `font`.
FontFace FaceOf(FcPattern* font, int wantedWeight) {
  FontFace face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
    face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  // Bold wanted and a medium face found gives true; a demibold face counts as bold enough. A
  // wanted weight below bold never emboldens.
  face.syntheticBold = wantedWeight >= FC_WEIGHT_BOLD && weight < FC_WEIGHT_DEMIBOLD;
  return face;
}

}  // namespace

FontFace Match(const std::string& pattern, const std::string& language) {
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (query == nullptr) return {};
  if (!language.empty())
    FcPatternAddString(query, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
  int wantedWeight = FC_WEIGHT_REGULAR;
  // Read before the substitutions below, which may fill in a weight the pattern never named.
  // "Quicksand:bold" yields bold, plain "Quicksand" stays regular.
  FcPatternGetInteger(query, FC_WEIGHT, 0, &wantedWeight);
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // what is still unset.
  FcConfigSubstitute(Config(), query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(Config(), query, &result);
  FontFace face;
  if (match != nullptr) {
    face = FaceOf(match, wantedWeight);
    const std::string family = FamilyOf(pattern);
    static std::set<std::string> warned;
    // The insert comes last, so only a pattern that missed its family is recorded, and it warns
    // once whatever the language.
    if (!HasFamily(match, family) && family != "sans-serif" && warned.insert(pattern).second)
      Log::Warning("Font " + pattern + " is not installed; drawing with " + face.file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return face;
}

std::optional<FontFace> FallbackFor(char32_t codePoint, bool bold) {
  static std::map<std::pair<char32_t, bool>, std::optional<FontFace>> cache;
  const auto key = std::make_pair(codePoint, bold);
  // A stored nullopt is a hit too, so a character no font has is searched for only once.
  if (const auto found = cache.find(key); found != cache.end()) return found->second;

  std::optional<FontFace> result;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(query, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(Config(), query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult status = FcResultNoMatch;
  // FcFalse turns trimming off. Trimming would drop faces that add no new characters, even where
  // the earlier face covering them is skipped below.
  FcFontSet* fonts = FcFontSort(Config(), query, FcFalse, nullptr, &status);
  for (int i = 0; fonts != nullptr && i < fonts->nfont && !result; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcCharSet* charset = nullptr;
    FcBool scalable = FcTrue;
    FcBool color = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcPatternGetBool(font, FC_COLOR, 0, &color);
    // Bitmap-only and colour-bitmap faces cannot be drawn at an arbitrary size.
    if (!scalable || color) continue;
    // This cheap coverage test runs before any font file is opened.
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, codePoint))
      continue;
    // fontconfig sorts the pattern as given; read the file back from the rendered pattern.
    FcPattern* rendered = FcFontRenderPrepare(Config(), query, font);
    FontFace face =
        FaceOf(rendered != nullptr ? rendered : font, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    if (rendered != nullptr) FcPatternDestroy(rendered);
    // Size 0 leaves an already open face at its current size. The renderer must confirm the glyph
    // as well; if it cannot, the loop moves on to the next face.
    TTF_Font* opened = Use(face, 0);
    if (opened != nullptr && TTF_GlyphIsProvided32(opened, codePoint)) result = face;
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcPatternDestroy(query);
  cache.emplace(key, result);
  return result;
}

}  // namespace Platform::FontCache
