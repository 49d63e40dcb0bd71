/*
 * Replays one frame's pointer events in order into lasting state, so a tap within a single frame
 * reads as both pressed and released, but not held.
 */
#include "platform/input/input.h"

namespace Platform {

void InputState::BeginFrame(const FrameInput& input) {
  frame_ = input;
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  for (const auto& event : input.pointer) {
    position_ = event.position;
    if (event.phase == PointerInput::Phase::Down) {
      pressedThisFrame_ = true;
      held_ = true;
    } else if (event.phase == PointerInput::Phase::Up) {
      releasedThisFrame_ = true;
      held_ = false;
    }
  }
  for (const auto& event : input.secondPointer) {
    secondPosition_ = event.position;
    secondHeld_ = event.phase != PointerInput::Phase::Up;
  }
  // The second finger ends with the first, even without its own Up.
  if (!held_) secondHeld_ = false;
}

}  // namespace Platform
