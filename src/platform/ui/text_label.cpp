/*
 * Lays out text at its on-screen pixel size, renders it to a texture and draws that as one quad.
 * Update does the layout and rendering, and returns early while its key matches the last one; Draw
 * and TextBounds both call it before BlockRect reads the block size it leaves behind. Font sizes
 * come from FittedFontSize, which searches for a fit when auto-sizing is on. Sizes are public in
 * layout units but laid out in whole pixels, so results are divided by the scale on the way out.
 */
#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/layout_rect.h"
#include "platform/core/scene_object.h"
#include "platform/render/renderer.h"
#include "platform/text/fitted_size_cache.h"
#include "platform/text/font_cache.h"
#include "platform/text/text_render.h"

namespace Platform {

namespace {
float BasisScale(const Affine& m) {
  // The length of the transformed axis, so rotation does not change it: (0, 2) still gives 2. A
  // collapsed transform gives 1, because callers divide by the result.
  const float scale = std::hypot(m.a, m.b);
  return scale > 0 ? scale : 1.0f;
}
int ToPixels(float units, float scale) {
  return static_cast<int>(std::lround(units * scale));
}
}  // namespace

TextLabel::TextLabel() {
  raycastTarget = false;
}

const FontAsset& TextLabel::Font() const {
  return font ? *font : *FontAsset::Default();
}

FontWeight TextLabel::Weight() const {
  return material ? material->weight : FontWeight::Regular;
}

float TextLabel::PixelScale() const {
  return BasisScale(Rect().LocalToScreen());
}

TextLayoutOptions TextLabel::Options(int pixelSize, float scale) const {
  TextLayoutOptions options;
  options.pixelSize = std::max(1, pixelSize);
  options.weight = Weight();
  // Zero means no wrapping, so a wrapping label in a very narrow rectangle still gets at least 1.
  options.wrapWidth = enableWordWrapping ? std::max(1, ToPixels(Rect().Size().x, scale)) : 0;
  options.locale = Font().Language();
  return options;
}

bool TextLabel::Fits(int pixelSize, float scale) const {
  const Vector2 size = Rect().Size() * scale;
  const TextLayout layout = LayoutText(Font(), text, Options(pixelSize, scale));
  // The half pixel makes up for rounding the wrap width: a box 99.6 wide wraps at 100, and a line
  // of 100 must still count as fitting.
  return !layout.brokeWords && static_cast<float>(layout.width) <= size.x + 0.5f &&
         static_cast<float>(layout.height) <= size.y + 0.5f;
}

float TextLabel::FittedFontSize() const {
  if (!enableAutoSizing) return fontSize;
  const float scale = PixelScale();
  FitKey key{text,
             &Font(),
             Weight(),
             fontSizeMin,
             fontSizeMax,
             scale,
             Rect().Size(),
             enableWordWrapping,
             FontCache::Generation()};
  // The label's own last fit is tried first, then the shared cache, and only then the search,
  // which lays the text out several times. Anything that can change the fit must be part of the
  // key, or an old size is kept.
  if (hasFit_ && key == fitKey_) return fitted_;
  FitQuery query{text,        FitQuery::FaceOf(Font(), Weight()),
                 fontSizeMin, fontSizeMax,
                 scale,       key.size.x,
                 key.size.y,  enableWordWrapping};
  if (const std::optional<float> known = FittedSizeCache::Find(query)) {
    fitted_ = *known;
  } else {
    fitted_ = SearchFit(scale);
    FittedSizeCache::Store(query, fitted_);
  }
  fitKey_ = std::move(key);
  hasFit_ = true;
  return fitted_;
}

float TextLabel::SearchFit(float scale) const {
  // Sizes are tried in whole pixels; a text that fits at no size gets the minimum.
  int low = std::max(1, ToPixels(fontSizeMin, scale));
  int high = std::max(low, ToPixels(fontSizeMax, scale));
  int best = low;
  // The largest size is tried first, which also settles empty text without a layout.
  if (text.empty() || Fits(high, scale)) {
    best = high;
  } else if (Fits(low, scale)) {
    // Low always fits and high never does, so the loop ends with the two adjacent and low as the
    // answer. From 27 and 108 the first try is 67; if it fits, the next is 87.
    while (high - low > 1) {
      const int middle = low + (high - low) / 2;
      (Fits(middle, scale) ? low : high) = middle;
    }
    best = low;
  }
  // Rounding to pixels can step outside the range: a maximum of 72 at scale 1.3 is 93.6, tried as
  // 94, which converts back to 72.3 and is clamped to 72.
  return std::clamp(static_cast<float>(best) / scale, std::min(fontSizeMin, fontSizeMax),
                    std::max(fontSizeMin, fontSizeMax));
}

void TextLabel::Update(float scale) const {
  const int pixelSize = std::max(1, ToPixels(FittedFontSize(), scale));
  TextLayoutOptions options = Options(pixelSize, scale);
  if (!enableWordWrapping) options.wrapWidth = 0;
  // The height enters the options, and so the key, only when lines may be left out; resizing an
  // overflowing label's height does not render it again.
  if (overflowMode != TextOverflow::Overflow)
    options.maxHeight = std::max(1, ToPixels(Rect().Size().y, scale));
  options.ellipsis = overflowMode == TextOverflow::Ellipsis;
  // Ellipsis mode needs a width to cut against even when word wrapping is off.
  if (options.ellipsis && options.wrapWidth == 0)
    options.wrapWidth = std::max(1, ToPixels(Rect().Size().x, scale));

  // Colour and vertical alignment are absent because they are applied when drawing, so changing
  // them reuses the texture. The scale is absent too: the block size is kept in pixels and each
  // caller divides by its own scale.
  RenderKey key{text,
                &Font(),
                material ? *material : TextMaterial{},
                pixelSize,
                options.wrapWidth,
                options.maxHeight,
                horizontalAlignment,
                overflowMode,
                FontCache::Generation()};
  if (hasRender_ && key == renderKey_) return;

  const TextLayout layout = LayoutText(Font(), text, options);
  const RenderedText rendered = RenderText(layout, key.material, horizontalAlignment);
  rendered_ = rendered.texture;
  padding_ = rendered.padding;
  blockSize_ = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
  emptyLineHeight_ = layout.fontHeight;
  renderScale_ = scale;
  renderKey_ = std::move(key);
  hasRender_ = true;
  ++renderCount_;
}

Platform::Rect TextLabel::BlockRect(float scale) const {
  const Platform::Rect r = Rect().LocalRect();
  const float width = blockSize_.x / scale;
  // Empty text has no block height, so one line's height stands in and a caret still has something
  // to measure by.
  const float height =
      (blockSize_.y > 0 ? blockSize_.y : static_cast<float>(emptyLineHeight_)) / scale;
  float x = r.x;
  if (horizontalAlignment == HorizontalAlignment::Center) x = r.x + (r.width - width) / 2;
  if (horizontalAlignment == HorizontalAlignment::Right) x = r.x + r.width - width;
  // The rectangle's y grows upward. With y -50, height 100 and a block 30 high, the middle gives
  // -15, the top 20 and the bottom -50.
  float y = r.y + (r.height - height) / 2;
  if (verticalAlignment == VerticalAlignment::Top) y = r.y + r.height - height;
  if (verticalAlignment == VerticalAlignment::Bottom) y = r.y;
  return {x, y, width, height};
}

Platform::Rect TextLabel::TextBounds() const {
  const float scale = PixelScale();
  Update(scale);
  return BlockRect(scale);
}

float TextLabel::MeasureWidth(std::string_view prefix) const {
  const float scale = PixelScale();
  // Rounded to the same pixel size as in Update, so a measured prefix ends where the drawn text
  // does.
  const int pixelSize = std::max(1, ToPixels(FittedFontSize(), scale));
  return static_cast<float>(MeasureTextWidth(Font(), prefix, pixelSize, Weight())) / scale;
}

Vector2 TextLabel::PreferredSize() const {
  const float scale = PixelScale();
  const int pixelSize = std::max(1, ToPixels(FittedFontSize(), scale));
  // These options set no height limit from the rectangle, so lines that truncation would leave out
  // still count. The rendered texture is left alone.
  const TextLayout layout = LayoutText(Font(), text, Options(pixelSize, scale));
  return Vector2{static_cast<float>(layout.width), static_cast<float>(layout.height)} / scale;
}

void TextLabel::ApplyLayout() {
  // The result is dropped on purpose: the call fills the remembered fit, which drawing then finds
  // if nothing in the key has changed.
  if (enableAutoSizing) FittedFontSize();
}

void TextLabel::Draw(DrawContext& context) {
  const Affine& m = context.layoutToScreen;
  const float scale = BasisScale(m);
  Update(scale);
  if (!rendered_) return;

  const Platform::Rect block = BlockRect(scale);
  // The texture is larger than the block by the padding on each side, so the quad grows by the
  // same amount to keep the text in place.
  const float pad = static_cast<float>(padding_) / scale;
  std::array<Vector2, 4> corners = {
      m.Apply({block.x - pad, block.y - pad}),
      m.Apply({block.x - pad, block.y + block.height + pad}),
      m.Apply({block.x + block.width + pad, block.y + block.height + pad}),
      m.Apply({block.x + block.width + pad, block.y - pad})};
  // An unrotated text lands on whole pixels, so each texel covers exactly one screen pixel.
  if (m.b == 0 && m.c == 0) {
    // One shift, taken from the first corner, moves all four, so the quad keeps its size: a corner
    // at 10.3 moves everything by -0.3.
    const Vector2 shift{std::round(corners[0].x) - corners[0].x,
                        std::round(corners[0].y) - corners[0].y};
    for (Vector2& corner : corners)
      corner += shift;
  }
  const Color tint{color.r, color.g, color.b, color.a * context.alpha};
  context.renderer.DrawQuad(rendered_.get(), corners, {0, 0, 1, 1}, tint);
}

}  // namespace Platform
