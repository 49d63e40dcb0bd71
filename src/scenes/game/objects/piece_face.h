// How a piece looks: its slice of the picture cut to the shape of its four edge masks, with a
// thin bevel so pieces read as pieces on any picture. The shaped image is made once per cut
// piece and shared by every copy of it; nothing is composited per frame.
#pragma once

#include <array>
#include <memory>

#include "platform/image/sprite.h"
#include "platform/ui/image.h"

namespace Scenes::Game::Objects {

// The masks in the order top, right, bottom, left; each is drawn for the top side and turned
// toward its own side here.
std::shared_ptr<Platform::Sprite> ComposePieceFace(
    const Platform::Sprite& slice, const std::array<const Platform::Sprite*, 4>& masks);

// The piece's picture element: keeps the picture slice as its sprite and draws the shaped face
// made from it when there is one; a press hits only the shape.
class PieceFace : public Platform::Image {
 public:
  std::shared_ptr<Platform::Sprite> face;

  void Draw(Platform::DrawContext& context) override;
  bool HitTest(Platform::Vector2 screen) const override;
};

}  // namespace Scenes::Game::Objects
