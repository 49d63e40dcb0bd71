// How a piece looks: its slice of the picture cut to the shape of its four edge masks, with a
// thin bevel. The shaped image is made once per cut piece, into a cell of the cut's atlas, and
// shared by every copy of it; nothing is composited per frame.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/scene_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/image.h"
#include "utilities/pieces/piece_atlas.h"

namespace Scenes::Game::Objects {

// A piece's face in its cut's atlas, taken when it is first needed, once, for every element that
// shows it.
class LazyFace {
 public:
  LazyFace(std::shared_ptr<PieceAtlas> atlas, std::size_t index);
  const std::shared_ptr<Platform::Sprite>& Get();
  PieceAtlas& Atlas() const { return *atlas_; }

 private:
  std::shared_ptr<PieceAtlas> atlas_;
  std::size_t index_;
  std::shared_ptr<Platform::Sprite> face_;
};

// The piece's picture element: keeps the picture slice as its sprite and draws the shaped face
// made from it when there is one; a press hits only the shape.
class PieceFace : public Platform::Image {
 public:
  std::shared_ptr<Platform::Sprite> face;
  // When set, presses count only inside this object's screen bounds (a zoomed board shows
  // part of its pieces; the rest lie under the tray and the top bar).
  Platform::Ref<Platform::SceneObject> hitArea;
  // When set and `face` is not, the face is made from it at the first draw or press.
  std::shared_ptr<LazyFace> lazyFace;

  // The face, made now if it is still to be made (null for a plain slice).
  const std::shared_ptr<Platform::Sprite>& Face();

  void Draw(Platform::DrawContext& context) override;
  bool HitTest(Platform::Vector2 screen) const override;
};

}  // namespace Scenes::Game::Objects
