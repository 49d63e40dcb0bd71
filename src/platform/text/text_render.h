// Paints a laid-out text with a material into an RGBA texture at its pixel size: shadow (or
// glow) below, outline, then the face. Colours are the material's; a label's colour multiplier
// is applied when drawing, so it never needs a new texture.
#pragma once

#include <memory>

#include "platform/image/texture.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_material.h"

namespace Platform {

struct RenderedText {
  std::shared_ptr<Texture> texture;  // null when nothing is visible (empty or blank text)
  int padding = 0;  // pixels around the layout box for outline, shadow and overhanging glyphs
};

// Lines are aligned inside the layout's width as `alignment` says.
RenderedText RenderText(const TextLayout& layout, const TextMaterial& material,
                        HorizontalAlignment alignment);

}  // namespace Platform
