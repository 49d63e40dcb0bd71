#include "platform/input/input.h"

#include "platform/input/queued_input.h"

namespace Platform {

void InputState::BeginFrame(const FrameInput& input) {
  frame_ = input;
  QueuedInput::TakeInto(frame_);
  // A turn of the screen while the pointer is held ends the press the player made on the old
  // layout: nothing under the finger is where it was.
  const bool turned = frame_.screenSize.has_value() && held_;
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  cancelledThisFrame_ = false;
  for (const auto& event : frame_.pointer) {
    position_ = event.position;
    if (event.phase == PointerInput::Phase::Down) {
      pressedThisFrame_ = true;
      held_ = true;
      pressKind_ = event.kind;
    } else if (event.phase == PointerInput::Phase::Up) {
      releasedThisFrame_ = true;
      held_ = false;
    }
  }
  if (frame_.pointerCancelled || turned) {
    if (!frame_.pointer.empty() && frame_.pointer.back().phase == PointerInput::Phase::Up) {
      frame_.pointer.back().cancelled = true;
    } else if (held_) {
      frame_.pointer.push_back({PointerInput::Phase::Up, position_, true, pressKind_});
      held_ = false;
      releasedThisFrame_ = true;
    }
    cancelledThisFrame_ = releasedThisFrame_;
  }
  for (const auto& event : frame_.secondPointer) {
    secondPosition_ = event.position;
    secondHeld_ = event.phase != PointerInput::Phase::Up;
  }
  if (!held_) secondHeld_ = false;
}

}  // namespace Platform
