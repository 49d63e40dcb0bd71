/*
 * Measures, fits and draws text labels with a real font. Most tests compare a label's fitted size,
 * text bounds or render count before and after a change of its settings; the last draws a label
 * and inspects its pixels. Fitting searches between a minimum and a maximum size and remembers
 * results in a cache shared by labels, so the cache test clears it before counting entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/display.h"
#include "platform/text/fitted_size_cache.h"
#include "platform/text/font_cache.h"
#include "platform/text/text_layout.h"
#include "platform/ui/text_label.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

// Made once and shared, so the labels in these tests hold the same font object.
std::shared_ptr<const FontAsset> Latin() {
  static const auto font = std::make_shared<const FontAsset>(
      "Latin", "", std::array<std::string, 3>{"Quicksand", "Quicksand Medium", "Quicksand:bold"});
  return font;
}

class TextLabelTest : public TestSupport::EngineTest {
 protected:
  TextLabel& AddLabel(std::string text, Vector2 size) {
    SceneObject& object = engine().CreateObject("label");
    object.Rect().Place({0.5f, 0.5f}, size);
    TextLabel& label = object.AddComponent<TextLabel>();
    label.font = Latin();
    label.text = std::move(text);
    return label;
  }
  // Whether the label's text fits its rectangle at `size` without splitting a word.
  static bool FitsAt(const TextLabel& label, float size) {
    TextLayoutOptions options;
    options.pixelSize = static_cast<int>(size);
    options.wrapWidth = static_cast<int>(label.Rect().Size().x);
    const TextLayout layout = LayoutText(*label.font, label.text, options);
    // A word split to fit the width counts as a failure even when the block itself is small
    // enough.
    return !layout.brokeWords && layout.width <= label.Rect().Size().x &&
           layout.height <= label.Rect().Size().y;
  }
};

TEST_F(TextLabelTest, AutoSizePicksTheLargestSizeAtWhichTheTextFits) {
  struct Case {
    const char* text;
    Vector2 size;
  };
  const Case cases[] = {
      {"Bestzeit", {300, 80}},
      {"Donaudampfschifffahrtsgesellschaft", {300, 80}},
      {"Wenn dir das Spiel gefällt, bewerte es bitte im Store", {300, 120}},
      {"ギャラリーから選ぶ", {200, 80}},
  };
  for (const Case& c : cases) {
    TextLabel& label = AddLabel(c.text, c.size);
    label.enableAutoSizing = true;
    label.fontSizeMin = 8;
    label.fontSizeMax = 72;
    const float fitted = label.FittedFontSize();
    EXPECT_TRUE(FitsAt(label, fitted)) << c.text << " at " << fitted;
    // One size up must fail, or the fit was not the largest. At the maximum there is no larger
    // size to try.
    if (fitted < label.fontSizeMax) {
      EXPECT_FALSE(FitsAt(label, fitted + 1)) << c.text;
    }
  }
  // In the same box a long word has to shrink further than a short one, since it may not be split.
  TextLabel& shortWord = AddLabel("Bestzeit", {300, 80});
  TextLabel& longWord = AddLabel("Donaudampfschifffahrtsgesellschaft", {300, 80});
  for (TextLabel* label : {&shortWord, &longWord}) {
    label->enableAutoSizing = true;
    label->fontSizeMax = 72;
    label->fontSizeMin = 8;
  }
  EXPECT_LT(longWord.FittedFontSize(), shortWord.FittedFontSize());
}

TEST_F(TextLabelTest, AutoSizeStaysWithinItsBoundsAndIgnoresTheFixedSize) {
  TextLabel& label = AddLabel("OK", {400, 200});
  label.fontSize = 11;
  // 11 lies within the range set below, so getting 40 once fitting is on shows that the fixed size
  // has no influence.
  EXPECT_EQ(label.FittedFontSize(), 11) << "auto-size off: the fixed size";
  label.enableAutoSizing = true;
  label.fontSizeMin = 10;
  label.fontSizeMax = 40;
  EXPECT_EQ(label.FittedFontSize(), 40) << "a short text takes the maximum";
  label.text = "A caption far too long for its small rectangle, at any size";
  label.Rect().sizeDelta = {60, 20};
  // The minimum is a floor: the text keeps that size even though it overflows.
  EXPECT_EQ(label.FittedFontSize(), 10) << "a text that never fits takes the minimum";
}

TEST_F(TextLabelTest, AFitIsRememberedByTextFaceRangeAndBoxForEveryLabel) {
  // The cache is static and other tests fill it, and the counts below are absolute.
  FittedSizeCache::Clear();
  auto autoSized = [&](const char* text, Vector2 size, float max = 60) -> TextLabel& {
    TextLabel& label = AddLabel(text, size);
    label.enableAutoSizing = true;
    label.fontSizeMin = 8;
    label.fontSizeMax = max;
    return label;
  };
  const float first = autoSized("EASY \u00B7 54", {100, 80}).FittedFontSize();
  ASSERT_EQ(FittedSizeCache::Size(), 1u);
  // Another label of the same text in the same box takes the remembered fit.
  EXPECT_EQ(autoSized("EASY \u00B7 54", {100, 80}).FittedFontSize(), first);
  EXPECT_EQ(FittedSizeCache::Size(), 1u);
  // A wider box, another range or another text is fitted on its own.
  EXPECT_GT(autoSized("EASY \u00B7 54", {300, 80}).FittedFontSize(), first);
  // A maximum of 12 caps the fit; the larger size remembered for the range up to 60 must not be
  // returned here.
  EXPECT_EQ(autoSized("EASY \u00B7 54", {100, 80}, 12).FittedFontSize(), 12);
  autoSized("HARD \u00B7 294", {100, 80}).FittedFontSize();
  // One entry each for the first label, the wider box, the lower maximum and the other text. The
  // repeated label added none.
  EXPECT_EQ(FittedSizeCache::Size(), 4u);
  FittedSizeCache::Clear();
}

TEST_F(TextLabelTest, FitsInScreenPixelsOnEveryScreenSize) {
  // Half the reference height: half the pixels per layout unit, the same fitted layout size.
  TextLabel& label = AddLabel("NUMBER OF PIECES", {300, 60});
  label.enableAutoSizing = true;
  label.fontSizeMin = 8;
  label.fontSizeMax = 96;
  const float big = label.FittedFontSize();
  engine().SetScreenSize({960, 540});
  // On this screen a whole pixel is worth two layout units, so rounding to pixels can move the
  // fitted size by about that much.
  const float small = label.FittedFontSize();
  EXPECT_NEAR(small, big, 2.5f) << "sizes are whole pixels, so they round at each scale";
}

TEST_F(TextLabelTest, RendersAgainOnlyWhenWhatIsDrawnChanges) {
  TextLabel& label = AddLabel("Settings", {400, 100});
  label.TextBounds();
  label.TextBounds();
  // The second call finds nothing changed and uses the first rendering.
  EXPECT_EQ(label.RenderCount(), 1);
  label.color = Color::Hex(0x808080);
  label.horizontalAlignment = HorizontalAlignment::Left;
  label.TextBounds();
  // The new alignment accounts for the one extra rendering; the colour adds none.
  EXPECT_EQ(label.RenderCount(), 2) << "alignment moves lines; colour is applied when drawing";

  int expected = 2;
  const std::function<void()> changes[] = {
      [&] { label.text = "Save"; },
      [&] { label.fontSize = 40; },
      [&] {
        label.material = std::make_shared<const TextMaterial>(
            TextMaterial{.name = "outlined", .outlineWidth = 0.05f});
      },
      [&] {
        label.Rect().sizeDelta = {200, 100};
      },
      // A face that arrived while the game runs can draw characters left out before.
      [&] { Platform::FontCache::NoteFontsArrived(); },
  };
  // Every change must cause exactly one more rendering. The changes build on each other, so each
  // is measured against the label as the one before left it.
  for (const auto& change : changes) {
    change();
    label.TextBounds();
    EXPECT_EQ(label.RenderCount(), ++expected);
  }
}

TEST_F(TextLabelTest, AlignsTheTextBlockInItsRectangle) {
  TextLabel& label = AddLabel("Load", {400, 200});
  label.fontSize = 40;
  // In label space y grows upwards: rect.y is the bottom edge, and a block aligned to the top
  // starts at rect.y + rect.height - b.height.
  const Platform::Rect rect = label.Rect().LocalRect();
  struct Case {
    HorizontalAlignment h;
    VerticalAlignment v;
  };
  // Three of the nine pairs are enough to use every horizontal and every vertical alignment once.
  for (const Case c : {Case{HorizontalAlignment::Left, VerticalAlignment::Top},
                       Case{HorizontalAlignment::Center, VerticalAlignment::Middle},
                       Case{HorizontalAlignment::Right, VerticalAlignment::Bottom}}) {
    label.horizontalAlignment = c.h;
    label.verticalAlignment = c.v;
    const Platform::Rect b = label.TextBounds();
    const float left = c.h == HorizontalAlignment::Left     ? rect.x
                       : c.h == HorizontalAlignment::Center ? rect.Center().x - b.width / 2
                                                            : rect.x + rect.width - b.width;
    const float bottom = c.v == VerticalAlignment::Bottom   ? rect.y
                         : c.v == VerticalAlignment::Middle ? rect.Center().y - b.height / 2
                                                            : rect.y + rect.height - b.height;
    // The expected position uses the measured block size, so the test does not depend on the
    // font's metrics.
    EXPECT_NEAR(b.x, left, 0.01f);
    EXPECT_NEAR(b.y, bottom, 0.01f);
  }
}

TEST_F(TextLabelTest, DrawsCrispTextInTheMaterialColourTimesTheLabelColour) {
  // The display has the same size as the fixture's screen, so the text is drawn without scaling
  // and its stems can reach full coverage.
  const auto display = Display::Open(
      {.backend = VideoBackend::Software, .width = 1920, .height = 1080, .vsync = false});
  TextLabel& label = AddLabel("IIII", {600, 200});
  label.fontSize = 120;
  label.material = std::make_shared<const TextMaterial>(
      TextMaterial{.name = "cream", .faceColor = Color::Hex(0xF6EFE3), .weight = FontWeight::Bold});
  // Multiplying by 0xFF keeps a channel and by 0 clears it, so 0xF6EFE3 becomes 0xF60000.
  label.color = Color::Hex(0xFF0000);  // keeps only the red of the cream
  Renderer& renderer = display->GetRenderer();
  renderer.Clear(kBlack);
  engine().Render(renderer);
  renderer.Flush();
  const auto pixels = renderer.ReadPixels();
  int solid = 0, other = 0;
  // Pixels at the edge of a stem blend red with black: their red is lower, so they do not count as
  // solid, but green and blue stay 0. Any other value would mean that a colour was not applied.
  for (const Rgba& p : pixels->Data()) {
    solid += p.r == 0xF6 && p.g == 0 && p.b == 0;
    other += p.g != 0 || p.b != 0;
  }
  EXPECT_GT(solid, 2000) << "the stems of the I's are drawn at full coverage";
  EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace Platform
