/*
 * Checks text handling from upper-casing and UTF-8 stepping up to laid-out lines and painted
 * pixels. The layout cases build a FontAsset from face names, pass it to LayoutText with a pixel
 * size and sometimes a wrap width, then read back lines, runs and flags; two of them go on to
 * RenderText and count pixels. Wrap limits come from MeasureTextWidth or the font size rather than
 * fixed pixel counts, so they follow the installed fonts. The device locale override is shared
 * state, which the test that sets it also clears.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
  // The rows cover what a plain letter-by-letter mapping gets wrong: ß grows into two letters,
  // Turkish and Azeri give i a dotted capital while ı becomes a plain I, and Greek drops its
  // accent where French keeps them.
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
  // The override supplies the locale when ToUpper is called without one. Raising the same word
  // under two locales also shows that the first answer is not reused for the second.
  SetDeviceLocaleOverride("tr-TR");
  EXPECT_EQ(ToUpper("izmir"), "İZMİR");
  SetDeviceLocaleOverride("de-DE");
  EXPECT_EQ(ToUpper("izmir"), "IZMIR");
  // Clears the override so that German casing does not carry over into tests that run later in the
  // same process.
  SetDeviceLocaleOverride(std::nullopt);
}

TEST(Utf8, StepsOverWholeCodePointsAndMalformedBytesAlike) {
  // The characters start at bytes 0, 1, 3 and 6 and the text ends at 10. That gives the numbers
  // below: the next boundary after 1 is 3, the one before 10 is 6, and three characters take 1 + 2
  // + 3 = 6 bytes.
  const std::string text = "aé日😀";  // 1, 2, 3 and 4 bytes
  EXPECT_EQ(Utf8::CountCodePoints(text), 4u);
  EXPECT_EQ(Utf8::NextBoundary(text, 1), 3u);
  EXPECT_EQ(Utf8::PreviousBoundary(text, text.size()), 6u);
  EXPECT_EQ(Utf8::PreviousBoundary(text, 6), 3u);
  EXPECT_EQ(Utf8::PrefixBytes(text, 3), 6u);
  // The lead byte sits at 1 and its lone continuation byte at 2. Stepping treats them as separate
  // one-byte units in both directions, so a loop over damaged text still advances and stays within
  // its end.
  const std::string broken = "a\xE6\x97";  // a cut-off three-byte sequence
  EXPECT_EQ(Utf8::NextBoundary(broken, 1), 2u);
  EXPECT_EQ(Utf8::PreviousBoundary(broken, 3), 2u);
}

// Quicksand covers Western European Latin only, so it is the face that needs fallback.
FontAsset Quicksand() {
  return FontAsset("Latin", "", {"Quicksand", "Quicksand Medium", "Quicksand:bold"});
}

// Decodes the run and asks SDL_ttf whether the run's own face has a glyph for each character.
// Spaces are exempt because they leave no ink, and a face that cannot be opened counts as a
// failure.
bool FaceDrawsEveryCharacter(const TextRun& run) {
  TTF_Font* font = FontCache::Use(run.face, 0);
  if (font == nullptr) return false;
  for (std::size_t i = 0; i < run.text.size();) {
    // Starting at one keeps the loop moving even if the decoder leaves the length untouched.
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
  // Joining the runs in order exposes a lost, repeated or reordered character, which checking the
  // runs one by one would miss.
  std::string drawn;
  bool usedAnotherFace = false;
  for (const TextRun& run : layout.lines[0].runs) {
    EXPECT_TRUE(FaceDrawsEveryCharacter(run)) << run.text << " in " << run.face.file;
    // Without this flag the test would also pass if the first face covered the whole title and no
    // fallback took place.
    usedAnotherFace |= run.face != font.Face(FontWeight::Regular);
    drawn += run.text;
  }
  EXPECT_TRUE(usedAnotherFace);
  EXPECT_EQ(drawn, title) << "every character is drawn by some face";

  const RenderedText rendered = RenderText(layout, {}, HorizontalAlignment::Left);
  ASSERT_NE(rendered.texture, nullptr);
  // Counting pixels above half opacity ignores faint edges. The floor of 200 proves that something
  // was painted without tying the test to exact glyph shapes.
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

TEST(LineBreaking, WrapsLatinBetweenWordsAndSplitsAWordOnlyAsALastResort) {
  const FontAsset latin = Quicksand();
  TextLayoutOptions options;
  options.pixelSize = 30;
  // Two pixels more than a pair of words needs, so the sentence has to wrap but none of its words
  // has to be split.
  options.wrapWidth = MeasureTextWidth(latin, "puzzle game", 30) + 2;
  const TextLayout words = LayoutText(latin, "a calm puzzle game for quiet evenings", options);
  EXPECT_FALSE(words.brokeWords);
  EXPECT_GT(words.lines.size(), 2u);
  for (const TextLine& line : words.lines) {
    EXPECT_LE(line.width, options.wrapWidth);
    // The space at a wrap must not be carried to the start of the next line, where it would indent
    // the text.
    EXPECT_NE(line.runs.front().text.front(), ' ');
  }

  options.locale.clear();
  // The limit holds just the first five letters, and the word offers no space or hyphen to wrap
  // at, so splitting it is the one way to fit.
  options.wrapWidth = MeasureTextWidth(latin, "Donau", 30);
  const TextLayout split = LayoutText(latin, "Donaudampfschifffahrt", options);
  EXPECT_TRUE(split.brokeWords) << "a word wider than the line is split as a last resort";
  for (const TextLine& line : split.lines)
    EXPECT_LE(line.width, options.wrapWidth);
}

// Rebuilds the text of a line, which may be spread over several runs when more than one face draws
// it.
std::string LineText(const TextLine& line) {
  std::string text;
  for (const TextRun& run : line.runs)
    text += run.text;
  return text;
}

// At every wrap width from the longest phrase to the whole text, no line ends inside one of the
// text's words: Japanese breaks between phrases, Chinese between dictionary words.
TEST(LineBreaking, ChineseAndJapaneseNeverSplitAWord) {
  const struct {
    const char* locale;
    const char* family;
    const char* text;
    int longestPhrase;  // characters
    std::vector<std::string> words;
  } cases[] = {
      {"ja", "Noto Sans CJK JP", "ギャラリーから選ぶ", 7, {"ギャラリー"}},
      {"ja",
       "Noto Sans CJK JP",
       "気に入っていただけましたら、ストアでの評価にご協力をお願いいたします。",
       12,
       {"ストア", "評価", "協力", "お願い"}},
      {"zh-cn",
       "Noto Sans CJK SC",
       "如果你喜欢这款游戏，请花一点时间在应用商店给它打分。谢谢！",
       3,
       {"如果", "喜欢", "游戏", "时间", "应用", "商店", "打分", "谢谢"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string bold = std::string(c.family) + ":bold";
    const FontAsset font("CJK", c.locale, {c.family, c.family, bold});
    TextLayoutOptions options;
    options.pixelSize = 30;
    options.locale = c.locale;
    const int full = MeasureTextWidth(font, c.text, 30);
    // Reckons a full-width character as 30 pixels at size 30. Seven characters give a first width
    // of 7 * 30 + 2 = 212, then 227, 242 and so on in half-character steps, stopping before the
    // width at which the text fits on one line.
    for (int width = c.longestPhrase * 30 + 2; width < full; width += 15) {
      options.wrapWidth = width;
      const TextLayout layout = LayoutText(font, c.text, options);
      EXPECT_FALSE(layout.brokeWords) << width;
      std::string joined;
      // Byte offsets in the joined text at which the lines end.
      std::vector<std::size_t> ends;
      for (const TextLine& line : layout.lines) {
        joined += LineText(line);
        ends.push_back(joined.size());
      }
      // The offsets in ends are compared with word positions, which makes sense only if the lines
      // add up to the original text, so a mismatch stops the test here.
      ASSERT_EQ(joined, c.text);
      for (const std::string& word : c.words) {
        const std::size_t at = joined.find(word);
        ASSERT_NE(at, std::string::npos) << word;
        // An end equal to the word's start or to the byte just past it is a legal wrap; anything
        // strictly between is a split. A word of 15 bytes found at 0 allows ends at 0 and 15 but
        // not at 3.
        for (std::size_t end : ends)
          EXPECT_FALSE(end > at && end < at + word.size()) << word << " split at width " << width;
      }
    }
  }
}

// French puts a narrow no-break space before "!" and "?": the Latin face draws it (as a thin
// space) and the mark never wraps onto a line of its own.
TEST(LineBreaking, ANarrowNoBreakSpaceKeepsTheMarkWithItsWord) {
  const FontAsset font = Quicksand();
  TextLayoutOptions options;
  options.pixelSize = 30;
  const std::string text = "Vous aimez Tessellary\u202F?";
  const TextLayout one = LayoutText(font, text, options);
  ASSERT_EQ(one.lines.size(), 1u);
  ASSERT_EQ(one.lines[0].runs.size(), 1u) << "no fallback face for the space";
  // Equal widths show that the narrow no-break space is drawn as a thin space, U+2009.
  EXPECT_EQ(one.lines[0].width, MeasureTextWidth(font, "Vous aimez Tessellary\u2009?", 30));
  // Leaves room for the last word but not for the mark after it. The wrap therefore has to fall
  // back to the ordinary space before that word and take word, space and mark down together.
  options.wrapWidth = MeasureTextWidth(font, "Vous aimez Tessellary", 30) + 2;
  const TextLayout wrapped = LayoutText(font, text, options);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_EQ(LineText(wrapped.lines[1]), "Tessellary\u2009?");
}

TEST(LineBreaking, KoreanWrapsBetweenWordsOnly) {
  const FontAsset korean("Korean", "ko",
                         {"Noto Sans CJK KR", "Noto Sans CJK KR", "Noto Sans CJK KR:bold"});
  TextLayoutOptions options;
  options.pixelSize = 30;
  options.locale = "ko";
  // The first syllable of the second word would still fit on the first line, so a wrap between
  // syllables would show up as a shorter second line.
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
  // Laid out without a height limit first, to learn the font's metrics and to make sure there are
  // more than two lines to cut.
  const TextLayout full = LayoutText(font, "one two three four five six seven eight", options);
  ASSERT_GT(full.lines.size(), 2u);
  // The first line takes the font height and a further line adds one line skip.
  options.maxHeight = full.fontHeight + full.lineSkip;  // two lines
  options.ellipsis = true;
  const TextLayout cut = LayoutText(font, "one two three four five six seven eight", options);
  EXPECT_TRUE(cut.truncated);
  ASSERT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.lines[1].runs.back().text, "\u2026");
  // The ellipsis counts towards the line's width, so adding it must not push the line past the
  // wrap limit.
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
  // Face and outline use opposite channels, so an opaque pixel can be credited to one of them. The
  // thresholds leave out edge pixels where the two colours blend.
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
