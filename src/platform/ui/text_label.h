// A text drawn in a rectangle: font asset, material, size (fixed, or the largest that fits the
// rectangle when auto-sizing), alignment and overflow. The text is rendered at its on-screen
// pixel size into a cached texture, again only when text, font, size, material or wrap width
// change, so it stays crisp on every screen. Labels take no pointer input by default.
#pragma once

#include <memory>
#include <string>

#include "platform/core/graphic.h"
#include "platform/core/layout_controller.h"
#include "platform/image/texture.h"
#include "platform/math/rect.h"
#include "platform/text/font_asset.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_material.h"

namespace Platform {

enum class TextOverflow {
  Overflow,  // lines past the rectangle's bottom are drawn anyway
  Truncate,  // lines past the bottom are left out
  Ellipsis,  // as Truncate, and the last line shown ends in "…"
};

class TextLabel : public Graphic, public LayoutController {
 public:
  TextLabel();

  std::string text;
  std::shared_ptr<const FontAsset> font;         // null draws with FontAsset::Default()
  std::shared_ptr<const TextMaterial> material;  // null draws plain white
  float fontSize = 36;  // layout units; with auto-sizing off, the size drawn
  // Auto-sizing: the largest size within [fontSizeMin, fontSizeMax] at which the text, wrapped
  // to the rectangle's width without splitting a word, fits the rectangle.
  bool enableAutoSizing = false;
  float fontSizeMin = 18;
  float fontSizeMax = 72;
  bool enableWordWrapping = true;
  HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  TextOverflow overflowMode = TextOverflow::Overflow;
  // `color` (from Graphic) multiplies the material's colours when drawing.

  // The size drawn: the auto-size fit, or `fontSize` when auto-sizing is off. A group that
  // wants one size for all its labels turns auto-sizing off and sets `fontSize`. Fits are
  // remembered for the run by text, face, size range and box (FittedSizeCache).
  float FittedFontSize() const;

  // The text block as last laid out, in the rectangle's own space (layout units): where a
  // caret or a frame around the text goes. An empty text has zero width and one line's height.
  Platform::Rect TextBounds() const;
  // Width in layout units of `prefix` drawn like this label's text (trailing spaces count).
  float MeasureWidth(std::string_view prefix) const;
  // Size of the whole text laid out at the drawn size within the rectangle's width.
  Vector2 PreferredSize() const;

  // How often the texture was rendered (the cache's effect, for diagnostics and tests).
  int RenderCount() const { return renderCount_; }

  void Draw(DrawContext& context) override;
  // Computes the auto-size fit during the engine's layout pass.
  void ApplyLayout() override;

 private:
  struct FitKey {
    std::string text;
    const FontAsset* font = nullptr;
    FontWeight weight = FontWeight::Regular;
    float min = 0, max = 0, scale = 0;
    Vector2 size;
    bool wrap = true;
    int fonts = 0;  // the font generation: faces that arrived since can change the fit
    friend bool operator==(const FitKey&, const FitKey&) = default;
  };
  struct RenderKey {
    std::string text;
    const FontAsset* font = nullptr;
    TextMaterial material;
    int pixelSize = 0;
    int wrapWidth = 0;
    int maxHeight = 0;
    HorizontalAlignment alignment = HorizontalAlignment::Center;
    TextOverflow overflow = TextOverflow::Overflow;
    int fonts = 0;  // the font generation: a face that arrived can draw what was left out
    friend bool operator==(const RenderKey&, const RenderKey&) = default;
  };

  const FontAsset& Font() const;
  FontWeight Weight() const;
  float PixelScale() const;  // screen pixels per layout unit at this label
  TextLayoutOptions Options(int pixelSize, float scale) const;
  bool Fits(int pixelSize, float scale) const;
  // The largest size that fits, found by laying the text out (what the fitted-size cache keeps).
  float SearchFit(float scale) const;
  // Lays out and renders for `scale` if anything changed since last time.
  void Update(float scale) const;
  // Where the text block lies in the rectangle's space, after Update(scale).
  Platform::Rect BlockRect(float scale) const;

  mutable FitKey fitKey_;
  mutable float fitted_ = 0;
  mutable bool hasFit_ = false;
  mutable RenderKey renderKey_;
  mutable bool hasRender_ = false;
  mutable std::shared_ptr<Texture> rendered_;
  mutable int padding_ = 0;
  mutable float renderScale_ = 1;
  mutable Vector2 blockSize_;        // pixels
  mutable int emptyLineHeight_ = 0;  // pixels
  mutable int renderCount_ = 0;
};

}  // namespace Platform
