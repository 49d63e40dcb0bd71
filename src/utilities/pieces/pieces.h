// The edge masks used for cutting: a straight edge for the outline of the puzzle, and the pair
// of complementary shapes (a tab and the blank that takes it) for edges between neighbours.
// Each mask is drawn for the top side of a piece; pieces turn it toward the side it serves.
#pragma once

#include <memory>
#include <utility>

#include "platform/image/sprite.h"

namespace Scenes::Game::Objects {

struct PiecePair {
  std::shared_ptr<Platform::Sprite> In;
  std::shared_ptr<Platform::Sprite> Out;
};

class Pieces {
 public:
  std::shared_ptr<Platform::Sprite> Border;
  PiecePair SquarePair;

  // (In, Out) or (Out, In), each with probability one half.
  std::pair<std::shared_ptr<Platform::Sprite>, std::shared_ptr<Platform::Sprite>> GetShuffledPair()
      const;

  // The masks shipped with the game (assets/pieces), decoded once per run.
  static std::shared_ptr<Pieces> Load();
};

}  // namespace Scenes::Game::Objects
