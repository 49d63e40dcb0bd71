// The game's one reading of the primary pointer (the first touch or the left mouse button).
#pragma once

#include "platform/math/vector2.h"

namespace Utilities::Input {

class CustomInput {
 public:
  // True during the one frame in which the primary pointer went down.
  static bool OnClick();
  // True during the one frame in which the primary pointer was released.
  static bool OnClickRelease();
  // True when this frame's release was not the player's (the system took the touch back, the
  // screen turned): what the press held goes back.
  static bool ReleaseWasCancelled();
  // Whether the primary pointer's latest press is a finger's, which covers what it holds.
  static bool PressedByFinger();
  // The primary pointer's position in screen pixels (origin bottom-left, y up).
  static Platform::Vector2 GetFingerPosition();
};

}  // namespace Utilities::Input
