/*
 * Turns a rectangle and an optional sprite into at most nine quads and draws them as triangles.
 * BuildMesh chooses one whole quad or nine slices, then cuts them at the fill edge. Draw and the
 * sprite-shaped HitTest both start from that mesh, so presses are tested against the geometry that
 * is drawn. The mesh is rebuilt on each call, so changed fields need no notice.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/layout_rect.h"
#include "platform/render/renderer.h"

namespace Platform {
namespace {

// Null both for no sprite and for a sprite without a texture, so callers handle the two alike.
const Texture* TextureOf(const Sprite* sprite) {
  return sprite != nullptr ? sprite->texture.get() : nullptr;
}

// The sprite's rectangle in texture coordinates (0..1).
Rect SpriteUv(const Sprite& sprite) {
  // Needs a sprite that has a texture; BuildMesh checks this before calling.
  const float w = static_cast<float>(sprite.texture->Width());
  const float h = static_cast<float>(sprite.texture->Height());
  return {sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h};
}

// Shrinks one side and shares the freed space by the pivot: a 200 by 100 rectangle with aspect 1
// and pivot 0.5 becomes 100 wide and moves right by 50. Empty sizes return unchanged, which also
// keeps the divisions away from zero.
Rect FitAspect(const Rect& rect, Vector2 pivot, float aspect) {
  Rect out = rect;
  if (rect.width <= 0 || rect.height <= 0 || aspect <= 0) return out;
  if (rect.width / rect.height > aspect) {
    out.width = rect.height * aspect;
    out.x += (rect.width - out.width) * pivot.x;
  } else {
    out.height = rect.width / aspect;
    out.y += (rect.height - out.height) * pivot.y;
  }
  return out;
}

// Borders (in layout units) that together exceed the rectangle's width or height shrink, all
// by the same factor, so a small rectangle still shows whole, round corners, only smaller.
float BorderScale(const Platform::Rect& rect, float horizontal, float vertical) {
  // Borders totalling 40 across a width of 20 give 0.5; a tighter height can only lower that. A
  // negative size counts as 0.
  float k = 1;
  if (horizontal > rect.width && horizontal > 0) k = std::max(rect.width, 0.0f) / horizontal;
  if (vertical > rect.height && vertical > 0)
    k = std::min(k, std::max(rect.height, 0.0f) / vertical);
  return k;
}

}  // namespace

Image::Mesh Image::BuildMesh() const {
  return BuildMesh(Rect().LocalRect());
}

Image::Mesh Image::BuildMesh(const Platform::Rect& rect) const {
  Mesh mesh;
  const Sprite* s = sprite.get();
  const bool textured = TextureOf(s) != nullptr;
  const Platform::Rect uv = textured ? SpriteUv(*s) : Platform::Rect{0, 0, 1, 1};

  if (type == Type::Sliced && textured && !s->border.IsZero()) {
    // Borders are stored in texture pixels; this converts them to layout units, with 1 standing in
    // for a scale of zero or less.
    const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 1;
    float left = s->border.left / ppu, right = s->border.right / ppu;
    float bottom = s->border.bottom / ppu, top = s->border.top / ppu;
    const float k = BorderScale(rect, left + right, bottom + top);
    left *= k;
    right *= k;
    bottom *= k;
    top *= k;
    const float tw = static_cast<float>(s->texture->Width());
    const float th = static_cast<float>(s->texture->Height());
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The texture cuts use the unscaled borders, so corners shrunk by `k` still show their whole
    // artwork.
    const float us[4] = {uv.x, uv.x + s->border.left / tw, uv.x + uv.width - s->border.right / tw,
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + s->border.bottom / th, uv.y + uv.height - s->border.top / th,
                         uv.y + uv.height};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
        // Strips without area add no quad: a left border of 0 leaves six quads, so `count` may be
        // below nine.
        if (w <= 0 || h <= 0) continue;
        mesh.quads[static_cast<std::size_t>(mesh.count++)] = {
            {xs[col], ys[row], w, h},
            {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}};
      }
  } else {
    Platform::Rect position = rect;
    // The aspect is kept only on this path; a textured sliced sprite with borders fills the
    // rectangle.
    if (preserveAspect && textured && s->rect.height > 0)
      position = FitAspect(rect, Rect().pivot, s->rect.width / s->rect.height);
    mesh.quads[0] = {position, uv};
    mesh.count = 1;
  }

  if (fillAmount < 1) {
    // The cut is measured on the full rectangle, even when the aspect fit made the quad narrower:
    // a fill of 0.5 on a width of 200 cuts 100 from the left edge.
    const float cut = rect.x + rect.width * std::max(fillAmount, 0.0f);
    int kept = 0;
    for (int i = 0; i < mesh.count; ++i) {
      Quad q = mesh.quads[static_cast<std::size_t>(i)];
      if (q.position.x >= cut) continue;
      if (q.position.x + q.position.width > cut) {
        // Texture width shrinks by the same share as the quad, so the image is cropped, not
        // squeezed: a quad 40 wide cut after 10 keeps a quarter of both.
        const float t = (cut - q.position.x) / q.position.width;
        q.position.width = cut - q.position.x;
        q.uv.width *= t;
      }
      // Compacts in place; `kept` never runs ahead of `i`, so no unread quad is overwritten.
      mesh.quads[static_cast<std::size_t>(kept++)] = q;
    }
    mesh.count = kept;
  }
  return mesh;
}

void Image::Draw(DrawContext& context) {
  Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
  if (c.a <= 0) return;
  const Mesh mesh = BuildMesh();
  // Room for the largest mesh: nine quads with 4 vertices and 6 indices each. Only the part filled
  // for `count` quads is passed on.
  std::array<Vertex, 36> vertices;
  std::array<int, 54> indices;
  const Affine& m = context.layoutToScreen;
  for (int i = 0; i < mesh.count; ++i) {
    const Quad& q = mesh.quads[static_cast<std::size_t>(i)];
    const Platform::Rect& p = q.position;
    const auto v = static_cast<std::size_t>(i * 4);
    vertices[v + 0] = {m.Apply({p.x, p.y}), c, {q.uv.x, q.uv.y}};
    vertices[v + 1] = {m.Apply({p.x, p.y + p.height}), c, {q.uv.x, q.uv.y + q.uv.height}};
    vertices[v + 2] = {
        m.Apply({p.x + p.width, p.y + p.height}), c, {q.uv.x + q.uv.width, q.uv.y + q.uv.height}};
    vertices[v + 3] = {m.Apply({p.x + p.width, p.y}), c, {q.uv.x + q.uv.width, q.uv.y}};
    const int first = i * 4;
    // Two triangles sharing the diagonal from lower left to upper right; `first` shifts the
    // indices to this quad's own four vertices.
    const int quad[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
    std::copy(std::begin(quad), std::end(quad), indices.begin() + i * 6);
  }
  if (mesh.count == 0) return;
  context.renderer.DrawTriangles(TextureOf(sprite.get()),
                                 std::span<const Vertex>(vertices.data(), mesh.count * 4u),
                                 std::span<const int>(indices.data(), mesh.count * 6u));
}

bool Image::HitTest(Vector2 screen) const {
  const Texture* texture = TextureOf(sprite.get());
  if (!useSpriteMesh || texture == nullptr) return Graphic::HitTest(screen);
  Vector2 local;
  if (!Rect().ScreenPointToLocal(screen, local)) return false;
  const Mesh mesh = BuildMesh();
  for (int i = 0; i < mesh.count; ++i) {
    const Quad& q = mesh.quads[static_cast<std::size_t>(i)];
    if (!q.position.Contains(local) || q.position.width <= 0 || q.position.height <= 0) continue;
    // Reverses the drawing: the share of the way across the quad gives the same share of its
    // texture part.
    const float u = q.uv.x + (local.x - q.position.x) / q.position.width * q.uv.width;
    const float v = q.uv.y + (local.y - q.position.y) / q.position.height * q.uv.height;
    // At a coordinate of exactly 1 the product equals the width, one past the last pixel, so it is
    // clamped.
    const int x =
        std::clamp(static_cast<int>(std::floor(u * texture->Width())), 0, texture->Width() - 1);
    const int y =
        std::clamp(static_cast<int>(std::floor(v * texture->Height())), 0, texture->Height() - 1);
    // The first quad holding the point decides, even if its pixel is transparent.
    return texture->GetPixel(x, y).a > 127;
  }
  // The point lies in no quad, for example past the fill cut or in space left by the aspect fit.
  return false;
}

}  // namespace Platform
