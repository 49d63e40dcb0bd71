// How a piece looks: its slice of the picture cut to the shape of its four edge masks, with a
// thin bevel so pieces read as pieces on any picture. The shaped image is made once per cut
// piece and shared by every copy of it; nothing is composited per frame.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/image.h"

namespace Scenes::Game::Objects {

// Shapes the faces of one cut: every slice of a cut has the same size, so each mask is turned
// toward its side and resampled to that size once, and a face only multiplies the strips along
// its edges (the masks leave the middle of a piece whole).
class PieceFaceMaker {
 public:
  PieceFaceMaker(int width, int height);
  // With a bevel `bevel` pixels of the slice wide (at least one).
  PieceFaceMaker(int width, int height, int bevel);

  // The masks in the order top, right, bottom, left, each drawn for the top side.
  std::shared_ptr<Platform::Sprite> Make(const Platform::Sprite& slice,
                                         const std::array<const Platform::Sprite*, 4>& masks);

 private:
  // A mask turned toward its side at the slice size, with its edge coverage already doubled
  // (see Make), and per row the runs where it is not fully opaque.
  struct SideMap {
    std::vector<std::uint8_t> alpha;                     // width x height, memory rows top-down
    std::vector<std::vector<std::pair<int, int>>> runs;  // per row: [x0, x1) below 255
  };
  const SideMap& Map(const Platform::Sprite* mask, int side);

  int width_;
  int height_;
  int pad_;  // zero border around the alpha buffer, as wide as the bevel reaches
  std::map<std::pair<const Platform::Sprite*, int>, SideMap> maps_;
  std::vector<std::uint8_t> alpha_;  // (width + 2 pad) x (height + 2 pad)
};

// A face made when it is first needed, once, for every element that shows it: a board's
// pieces cost their shaping only when they are drawn or pressed.
class LazyFace {
 public:
  LazyFace(std::shared_ptr<PieceFaceMaker> maker, std::shared_ptr<Platform::Sprite> slice,
           std::array<std::shared_ptr<Platform::Sprite>, 4> masks);
  const std::shared_ptr<Platform::Sprite>& Get();

 private:
  std::shared_ptr<PieceFaceMaker> maker_;
  std::shared_ptr<Platform::Sprite> slice_;
  std::array<std::shared_ptr<Platform::Sprite>, 4> masks_;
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
