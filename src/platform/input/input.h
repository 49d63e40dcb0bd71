// The primary pointer as the game reads it: went down this frame, went up this frame, held,
// and where it is. One per engine; updated at the start of every frame.
#pragma once

#include "platform/input/frame_input.h"

namespace Platform {

class InputState {
 public:
  void BeginFrame(const FrameInput& input);

  bool PressedThisFrame() const { return pressedThisFrame_; }
  bool ReleasedThisFrame() const { return releasedThisFrame_; }
  bool IsHeld() const { return held_; }
  // The release of this frame was not the player's (a touch cancel, a turn of the screen).
  bool CancelledThisFrame() const { return cancelledThisFrame_; }
  Vector2 Position() const { return position_; }
  // What made the latest press of the primary pointer (a finger, or a mouse or pen).
  PointerKind PressKind() const { return pressKind_; }
  // The second finger, while it and the first are down.
  bool SecondHeld() const { return secondHeld_; }
  Vector2 SecondPosition() const { return secondPosition_; }
  const FrameInput& Frame() const { return frame_; }

 private:
  FrameInput frame_;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool cancelledThisFrame_ = false;
  bool held_ = false;
  Vector2 position_;
  PointerKind pressKind_ = PointerKind::Mouse;
  bool secondHeld_ = false;
  Vector2 secondPosition_;
};

}  // namespace Platform
