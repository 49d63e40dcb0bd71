// A sprite: a rectangle of a texture (in pixels, bottom-left origin) with a pivot, and an
// optional nine-slice border (pixels from each edge that do not stretch).
#pragma once

#include <memory>

#include "platform/image/texture.h"
#include "platform/math/rect.h"

namespace Platform {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  SpriteBorder border;
  // Texture pixels per layout unit; 2 draws a sprite made at double resolution at its design size.
  float pixelsPerUnit = 1.0f;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    return sprite;
  }
  // A sprite over the whole texture.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture,
                                       Vector2 pivot = {0.5f, 0.5f}) {
    Rect r{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), r, pivot);
  }
};

}  // namespace Platform
