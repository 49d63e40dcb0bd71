/*
 * Each answer is asked of the current engine's input at the moment of the call and nothing is kept
 * here, so a question about this frame has to be put within that frame.
 */
#include "utilities/input/custom_input.h"

#include "platform/core/engine.h"

namespace Utilities::Input {

bool CustomInput::OnClick() {
  return Platform::Engine::Current().Input().PressedThisFrame();
}

bool CustomInput::OnClickRelease() {
  return Platform::Engine::Current().Input().ReleasedThisFrame();
}

bool CustomInput::ReleaseWasCancelled() {
  return Platform::Engine::Current().Input().CancelledThisFrame();
}

bool CustomInput::PressedByFinger() {
  return Platform::Engine::Current().Input().PressKind() == Platform::PointerKind::Touch;
}

Platform::Vector2 CustomInput::GetFingerPosition() {
  return Platform::Engine::Current().Input().Position();
}

}  // namespace Utilities::Input
