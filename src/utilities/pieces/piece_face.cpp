#include "utilities/pieces/piece_face.h"

#include <utility>

namespace Scenes::Game::Objects {

LazyFace::LazyFace(std::shared_ptr<PieceAtlas> atlas, std::size_t index)
    : atlas_(std::move(atlas)), index_(index) {}

const std::shared_ptr<Platform::Sprite>& LazyFace::Get() {
  if (!face_ && atlas_) face_ = atlas_->Face(index_);
  return face_;
}

const std::shared_ptr<Platform::Sprite>& PieceFace::Face() {
  if (!face && lazyFace) face = lazyFace->Get();
  return face;
}

void PieceFace::Draw(Platform::DrawContext& context) {
  Face();
  if (!face) {
    Image::Draw(context);
    return;
  }
  // The element keeps the picture slice as its sprite; what it shows is the shaped face.
  std::shared_ptr<Platform::Sprite> slice = std::exchange(sprite, face);
  Image::Draw(context);
  sprite = std::move(slice);
}

bool PieceFace::HitTest(Platform::Vector2 screen) const {
  if (hitArea && !hitArea->Rect().ContainsScreenPoint(screen)) return false;
  auto* self = const_cast<PieceFace*>(this);
  // The slice is whole, so a point outside it misses the face too, and the face is made
  // only for a piece the pointer is over.
  if (!face && lazyFace && !Image::HitTest(screen)) return false;
  self->Face();
  if (!face) return Image::HitTest(screen);
  std::shared_ptr<Platform::Sprite> slice = std::exchange(self->sprite, face);
  const bool hit = Image::HitTest(screen);
  self->sprite = std::move(slice);
  return hit;
}

}  // namespace Scenes::Game::Objects
