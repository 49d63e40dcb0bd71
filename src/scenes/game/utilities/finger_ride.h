// Where a dragged piece is drawn for the pointer that drags it. Under a mouse or a pen the piece
// sits centred on the pointer; a finger would hide it and the cell it is going to, so there the
// piece rides above the finger by its own height (never less than kMinimumMillimetres), easing
// up over kRiseSeconds, at once when the player wants less motion. The drop goes to the cell
// under the piece as drawn, so the drop point is DrawnCentre too.
#pragma once

#include "platform/math/vector2.h"

namespace Scenes::Game::Utilities {

class FingerRide {
 public:
  static constexpr double kRiseSeconds = 0.1;
  static constexpr float kMinimumMillimetres = 8;

  // A new press: `finger` says whether a finger made it, `pieceHeight` is the piece's height
  // on the screen in pixels.
  void Begin(bool finger, float pieceHeight, bool instant);
  void Advance(double seconds);
  bool Rising() const { return lift_ > 0 && elapsed_ < kRiseSeconds; }
  // How far above the pointer the piece's centre lies now, before keeping it on the screen.
  float Lift() const;
  // The piece's centre for the pointer at `pointer` on a screen `screenHeight` pixels high: a
  // piece that would rise past the top edge rises only until it touches it.
  Platform::Vector2 DrawnCentre(Platform::Vector2 pointer, float screenHeight) const;

 private:
  float lift_ = 0;
  float pieceHeight_ = 0;
  double elapsed_ = 0;
};

}  // namespace Scenes::Game::Utilities
