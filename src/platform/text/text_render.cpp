/*
 * Gathers the coverage of the glyph runs in one mask, then paints that mask in layers.
 * BlitCoverage fills the mask, and the outline and shadow shapes are derived from it by Dilate and
 * Blur. Over lays shadow, outline and face, in that order, onto a premultiplied canvas the size of
 * the mask. The canvas is turned back into straight-alpha bytes at the end.
 */
#include "platform/text/text_render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/coverage_mask.h"
#include "platform/text/font_cache.h"

namespace Platform {

namespace {

using Mask = CoverageMask;

// Keeps only the alpha of `glyphs`. Pixels that land outside the mask are clipped, so `left` and
// `top` may be negative. The caller still owns the surface.
void BlitCoverage(Mask& mask, SDL_Surface* glyphs, int left, int top) {
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const int my = top + y;
    if (my < 0 || my >= mask.height) continue;
    // Steps by pitch, not width, because a surface row may end in padding bytes.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      const int mx = left + x;
      if (mx < 0 || mx >= mask.width) continue;
      const float a = static_cast<float>(row[x] >> 24) / 255.0f;
      float& cell = mask.At(mx, my);
      // Glyph boxes of neighbouring runs can overlap; taking the maximum keeps a transparent
      // corner from erasing ink already there.
      cell = std::max(cell, a);
    }
  }
  SDL_UnlockSurface(argb);
  // Only a converted copy is freed here.
  if (argb != glyphs) SDL_FreeSurface(argb);
}

struct Premultiplied {
  float r = 0, g = 0, b = 0, a = 0;
};

// The canvas must have one cell per mask cell. Positive `dx` moves the layer right and positive
// `dy` moves it down. Cover 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
void Over(std::vector<Premultiplied>& canvas, const Mask& mask, Color color, int dx, int dy) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const float cover = mask.Get(x - dx, y - dy) * color.a;
      if (cover <= 0) continue;
      Premultiplied& p = canvas[static_cast<std::size_t>(y) * mask.width + x];
      const float keep = 1 - cover;
      p.r = color.r * cover + p.r * keep;
      p.g = color.g * cover + p.g * keep;
      p.b = color.b * cover + p.b * keep;
      p.a = cover + p.a * keep;
    }
}

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RenderedText RenderText(const TextLayout& layout, const TextMaterial& material,
                        HorizontalAlignment alignment) {
  RenderedText result;
  if (layout.lines.empty() || layout.width <= 0 || layout.height <= 0) return result;

  const float px = static_cast<float>(layout.pixelSize);
  const float outline = std::max(0.0f, material.outlineWidth * px);
  const bool shadow = material.shadowColor.a > 0;
  // Stays zero without a shadow, so an invisible one adds no padding.
  const float softness = shadow ? std::max(0.0f, material.shadowSoftness * px) : 0;
  const int shadowX = shadow ? static_cast<int>(std::lround(material.shadowOffset.x * px)) : 0;
  const int shadowY = shadow ? static_cast<int>(std::lround(material.shadowOffset.y * px)) : 0;
  // Room for what reaches past the advance box: glyph overhang, outline, blur and offset.
  const int pad = static_cast<int>(std::ceil(outline + 1.5f * softness)) +
                  std::max(std::abs(shadowX), std::abs(shadowY)) +
                  std::max(2, layout.pixelSize / 8);
  // At 40 px, an outline of 0.05 em, softness of 0.1 em and shadow offset of (0, -0.05) em give
  // ceil(2 + 6) + 2 + 5 = 15.
  result.padding = pad;

  Mask face(layout.width + 2 * pad, layout.height + 2 * pad);
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    const TextLine& line = layout.lines[l];
    // With a slack of 50 the line starts 0, 25 or 50 pixels in for left, centre or right.
    const int slack = layout.width - line.width;
    const int lineX = pad + (alignment == HorizontalAlignment::Left     ? 0
                             : alignment == HorizontalAlignment::Center ? slack / 2
                                                                        : slack);
    const int baseline = pad + static_cast<int>(l) * layout.lineSkip + layout.ascent;
    for (const TextRun& run : line.runs) {
      TTF_Font* font = FontCache::Use(run.face, layout.pixelSize);
      if (font == nullptr) continue;
      // Opaque white leaves pure coverage in the alpha; the material's colours come later.
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255});
      if (glyphs == nullptr) continue;
      // The surface's top lies one font ascent above the baseline, so runs from different faces
      // share a baseline.
      BlitCoverage(face, glyphs, lineX + run.x, baseline - TTF_FontAscent(font));
      SDL_FreeSurface(glyphs);
    }
  }

  std::vector<Premultiplied> canvas(face.value.size());
  const Mask outlined = outline > 0 ? Dilate(face, outline) : Mask(0, 0);
  // The shadow is cast by the outlined shape when there is an outline.
  const Mask& body = outline > 0 ? outlined : face;
  // Rows run top-down, so a shadow offset up the screen is a move to smaller rows.
  if (shadow)
    Over(canvas, softness > 0 ? Blur(body, softness) : body, material.shadowColor, shadowX,
         -shadowY);
  if (outline > 0) Over(canvas, outlined, material.outlineColor, 0, 0);
  Over(canvas, face, material.faceColor, 0, 0);

  auto texture = std::make_shared<Texture>(face.width, face.height);
  auto pixels = texture->Data();
  for (std::size_t i = 0; i < canvas.size(); ++i) {
    const Premultiplied& p = canvas[i];
    // Skipping empty cells also avoids dividing by zero below.
    if (p.a <= 0) continue;
    // Undoes the premultiplication: red 0.25 at alpha 0.5 is stored as 0.5, byte 128.
    pixels[i] = {ToByte(p.r / p.a), ToByte(p.g / p.a), ToByte(p.b / p.a), ToByte(p.a)};
  }
  texture->MarkChanged();
  result.texture = std::move(texture);
  return result;
}

}  // namespace Platform
