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

  // The masks shipped with the game (assets/pieces), decoded once per run and kept. On the main
  // thread: what Prepare started is waited for, if it has not finished; without it the files
  // are decoded here.
  static std::shared_ptr<Pieces> Load();
  // Starts decoding the masks in the background, so that the frame which first needs them (a
  // board's start) does not decode them. Does nothing once they are decoded or on their way.
  static void Prepare();
};

}  // namespace Scenes::Game::Objects
