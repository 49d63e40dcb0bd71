// The picture a new board is drawn and cut from: the player's crop scaled once, on a worker, to
// the largest size the board ever draws it at, and its ghost (the faded copy under the pieces),
// so that neither is made on the frame that starts the game. The stored picture stays the crop
// at its own resolution.
#pragma once

#include <memory>

#include "platform/image/sprite.h"
#include "platform/math/vector2.h"
#include "platform/work/work.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace Utilities::Pictures {

// At the board's deepest zoom a piece spans this share of the screen's short side.
inline constexpr float kDeepestZoomPieceShare = 0.2f;
// Neighbouring pieces overlap by this share of a piece.
inline constexpr float kPieceOverlap = 0.195f;

// The most pixels (each way) the board draws its picture with on `screen`, for a grid of `size`:
// the whole board at the deepest zoom, or the screen when no zoom makes it larger.
Platform::Vector2 LargestBoardPicture(Platform::Vector2 screen, Scenes::Game::PuzzleSize size);

class BoardPictureJob {
 public:
  // Starts scaling `crop` (its rectangle of its texture) to fit `largest`; never enlarges.
  BoardPictureJob(std::shared_ptr<Platform::Sprite> crop, Platform::Vector2 largest,
                  std::shared_ptr<Platform::Work::WorkService> work = Platform::Work::Shared());
  ~BoardPictureJob();
  BoardPictureJob(const BoardPictureJob&) = delete;
  BoardPictureJob& operator=(const BoardPictureJob&) = delete;

  Platform::Vector2 Largest() const { return largest_; }
  const std::shared_ptr<Platform::Sprite>& Crop() const { return crop_; }
  bool Ready() const;
  // The scaled picture (waiting for the worker if it is not done), its ghost kept for the board;
  // null when the scaling failed.
  std::shared_ptr<Platform::Sprite> Take();

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::shared_ptr<Platform::Work::WorkService> work_;
  Platform::Work::JobRef job_;
  std::shared_ptr<Platform::Sprite> crop_;
  Platform::Vector2 largest_;
};

}  // namespace Utilities::Pictures
