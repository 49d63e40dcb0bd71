#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/device/system_language.h"
#include "platform/text/font_asset.h"
#include "platform/text/font_cache.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_render.h"
#include "platform/text/upper_case.h"
#include "platform/text/utf8.h"

namespace Platform {
namespace {

struct UpperCase {
  const char* locale;
  const char* text;
  const char* upper;
};

TEST(UpperCasing, FollowsTheRulesOfTheCulture) {
  const UpperCase cases[] = {
      {"de-DE", "straße", "STRASSE"},
      {"tr-TR", "i ı", "İ I"},
      {"az", "istifadə", "İSTİFADƏ"},
      {"en-US", "i", "I"},
      {"fr-FR", "ça va, élève", "ÇA VA, ÉLÈVE"},
      {"el-GR", "καλημέρα", "ΚΑΛΗΜΕΡΑ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUpper(c.text, c.locale), c.upper) << c.locale << ": " << c.text;
}

TEST(UpperCasing, UsesTheDeviceLocaleByDefault) {
  SetDeviceLocaleOverride("tr-TR");
  EXPECT_EQ(ToUpper("izmir"), "İZMİR");
  SetDeviceLocaleOverride("de-DE");
  EXPECT_EQ(ToUpper("izmir"), "IZMIR");
  SetDeviceLocaleOverride(std::nullopt);
}

TEST(Utf8, StepsOverWholeCodePointsAndMalformedBytesAlike) {
  const std::string text = "aé日😀";  // 1, 2, 3 and 4 bytes
  EXPECT_EQ(Utf8::CountCodePoints(text), 4u);
  EXPECT_EQ(Utf8::NextBoundary(text, 1), 3u);
  EXPECT_EQ(Utf8::PreviousBoundary(text, text.size()), 6u);
  EXPECT_EQ(Utf8::PreviousBoundary(text, 6), 3u);
  EXPECT_EQ(Utf8::PrefixBytes(text, 3), 6u);
  const std::string broken = "a\xE6\x97";  // a cut-off three-byte sequence
  EXPECT_EQ(Utf8::NextBoundary(broken, 1), 2u);
  EXPECT_EQ(Utf8::PreviousBoundary(broken, 3), 2u);
}

// Quicksand covers Western European Latin only, so it is the face that needs fallback.
FontAsset Quicksand() {
  return FontAsset("Latin", "", {"Quicksand", "Quicksand Medium", "Quicksand:bold"});
}

bool FaceDrawsEveryCharacter(const TextRun& run) {
  TTF_Font* font = FontCache::Use(run.face, 0);
  if (font == nullptr) return false;
  for (std::size_t i = 0; i < run.text.size();) {
    std::size_t length = 1;
    const char32_t c = Utf8::Decode(run.text, i, length);
    if (c != ' ' && !TTF_GlyphIsProvided32(font, c)) return false;
    i += length;
  }
  return true;
}

TEST(FontFallback, DrawsCharactersTheFaceLacksWithAnotherInstalledFace) {
  const FontAsset font = Quicksand();
  const std::string title = "Привет Ελλάδα 😀 ☕ café";
  TextLayoutOptions options;
  options.pixelSize = 40;
  const TextLayout layout = LayoutText(font, title, options);
  ASSERT_EQ(layout.lines.size(), 1u);
  std::string drawn;
  bool usedAnotherFace = false;
  for (const TextRun& run : layout.lines[0].runs) {
    EXPECT_TRUE(FaceDrawsEveryCharacter(run)) << run.text << " in " << run.face.file;
    usedAnotherFace |= run.face != font.Face(FontWeight::Regular);
    drawn += run.text;
  }
  EXPECT_TRUE(usedAnotherFace);
  EXPECT_EQ(drawn, title) << "every character is drawn by some face";

  const RenderedText rendered = RenderText(layout, {}, HorizontalAlignment::Left);
  ASSERT_NE(rendered.texture, nullptr);
  int inked = 0;
  for (const Rgba& p : rendered.texture->Data())
    inked += p.a > 128;
  EXPECT_GT(inked, 200);
}

TEST(FontFallback, LeavesOutWhatNoFaceHasAndInvisibleJoiners) {
  const FontAsset font = Quicksand();
  TextLayoutOptions options;
  options.pixelSize = 32;
  // A private-use character no font has: nothing is drawn, rather than a box.
  EXPECT_EQ(LayoutText(font, "\U0010FFFD", options).width, 0);
  // A joiner and a variation selector around an emoji add no width of their own.
  const int plain = LayoutText(font, "a😀b", options).width;
  EXPECT_EQ(LayoutText(font, "a\u200D😀\uFE0Fb", options).width, plain);
}

TEST(LineBreaking, WrapsLatinBetweenWordsAndCjkBetweenCharacters) {
  const FontAsset latin = Quicksand();
  TextLayoutOptions options;
  options.pixelSize = 30;
  options.wrapWidth = MeasureTextWidth(latin, "puzzle game", 30) + 2;
  const TextLayout words = LayoutText(latin, "a calm puzzle game for quiet evenings", options);
  EXPECT_FALSE(words.brokeWords);
  EXPECT_GT(words.lines.size(), 2u);
  for (const TextLine& line : words.lines) {
    EXPECT_LE(line.width, options.wrapWidth);
    EXPECT_NE(line.runs.front().text.front(), ' ');
  }

  const FontAsset japanese("Japanese", "ja",
                           {"Noto Sans CJK JP", "Noto Sans CJK JP", "Noto Sans CJK JP:bold"});
  options.locale = "ja";
  options.wrapWidth = MeasureTextWidth(japanese, "ギャラリ", 30);
  const TextLayout cjk = LayoutText(japanese, "ギャラリーから選ぶ", options);
  EXPECT_FALSE(cjk.brokeWords) << "a break between two kana is a normal line break";
  EXPECT_GE(cjk.lines.size(), 2u);

  options.locale.clear();
  options.wrapWidth = MeasureTextWidth(latin, "Donau", 30);
  const TextLayout split = LayoutText(latin, "Donaudampfschifffahrt", options);
  EXPECT_TRUE(split.brokeWords) << "a word wider than the line is split as a last resort";
  for (const TextLine& line : split.lines)
    EXPECT_LE(line.width, options.wrapWidth);
}

TEST(LineBreaking, KoreanWrapsBetweenWordsOnly) {
  const FontAsset korean("Korean", "ko",
                         {"Noto Sans CJK KR", "Noto Sans CJK KR", "Noto Sans CJK KR:bold"});
  TextLayoutOptions options;
  options.pixelSize = 30;
  options.locale = "ko";
  options.wrapWidth = MeasureTextWidth(korean, "갤러리에서 선", 30);
  const TextLayout layout = LayoutText(korean, "갤러리에서 선택", options);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(layout.lines[1].runs.front().text, "선택");
}

TEST(TextOverflow, DropsLinesPastTheHeightAndEndsWithAnEllipsis) {
  const FontAsset font = Quicksand();
  TextLayoutOptions options;
  options.pixelSize = 24;
  options.wrapWidth = MeasureTextWidth(font, "three words here", 24);
  const TextLayout full = LayoutText(font, "one two three four five six seven eight", options);
  ASSERT_GT(full.lines.size(), 2u);
  options.maxHeight = full.fontHeight + full.lineSkip;  // two lines
  options.ellipsis = true;
  const TextLayout cut = LayoutText(font, "one two three four five six seven eight", options);
  EXPECT_TRUE(cut.truncated);
  ASSERT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.lines[1].runs.back().text, "\u2026");
  EXPECT_LE(cut.lines[1].width, options.wrapWidth);
  EXPECT_LE(cut.height, options.maxHeight);
}

TEST(TextRendering, PaintsOutlineAndShadowAroundTheFace) {
  const FontAsset font = Quicksand();
  TextLayoutOptions options;
  options.pixelSize = 48;
  const TextLayout layout = LayoutText(font, "I", options);
  TextMaterial material;
  material.faceColor = Color::Hex(0xFF0000);
  material.outlineWidth = 0.08f;
  material.outlineColor = Color::Hex(0x0000FF);
  const RenderedText rendered = RenderText(layout, material, HorizontalAlignment::Left);
  ASSERT_NE(rendered.texture, nullptr);
  int red = 0, blue = 0;
  for (const Rgba& p : rendered.texture->Data()) {
    red += p.a == 255 && p.r > 200 && p.b < 50;
    blue += p.a == 255 && p.b > 200 && p.r < 50;
  }
  EXPECT_GT(red, 50);
  EXPECT_GT(blue, 50) << "the outline rings the face";
}

}  // namespace
}  // namespace Platform
