// Shaping a piece's face: its slice of the picture cut to the shape of its four edge masks, with
// a thin bevel so pieces read as pieces on any picture.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/image/sprite.h"

namespace Scenes::Game::Objects {

// Shapes the faces of one cut: every slice of a cut has the same size, so each mask is turned
// toward its side and resampled to that size once, and a face only multiplies the strips along
// its edges (the masks leave the middle of a piece whole). Faces may be made on several threads
// at once.
class PieceFaceMaker {
 public:
  PieceFaceMaker(int width, int height);
  // With a bevel `bevel` pixels of the slice wide (at least one).
  PieceFaceMaker(int width, int height, int bevel);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The masks in the order top, right, bottom, left, each drawn for the top side. The slice is
  // a width x height rectangle of its texture.
  std::shared_ptr<Platform::Sprite> Make(const Platform::Sprite& slice,
                                         const std::array<const Platform::Sprite*, 4>& masks);
  // The same face written into `out`, width x height pixels whose memory rows lie `stride`
  // pixels apart (a cell of an atlas page).
  void MakeInto(const Platform::Sprite& slice, const std::array<const Platform::Sprite*, 4>& masks,
                Platform::Rgba* out, int stride);

 private:
  // A mask turned toward its side at the slice size, with its edge coverage already doubled
  // (see MakeInto), and per row the runs where it is not fully opaque.
  struct SideMap {
    std::vector<std::uint8_t> alpha;                     // width x height, memory rows top-down
    std::vector<std::vector<std::pair<int, int>>> runs;  // per row: [x0, x1) below 255
  };
  const SideMap& Map(const Platform::Sprite* mask, int side);

  int width_;
  int height_;
  int pad_;  // zero border around the alpha buffer, as wide as the bevel reaches
  std::mutex mapsMutex_;
  std::map<std::pair<const Platform::Sprite*, int>, SideMap> maps_;
};

}  // namespace Scenes::Game::Objects
