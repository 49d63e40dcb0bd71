#include "utilities/ui/closable_window.h"

#include "platform/core/contract.h"
#include "platform/time/time.h"
#include "utilities/input/custom_input.h"

namespace Utilities::UI {

bool ClosableWindow::IsClickOutsideWindow() const {
  PLATFORM_CHECK(MainRT != nullptr, "Window.MainRT must be assigned");
  return !MainRT->ContainsScreenPoint(Input::CustomInput::GetFingerPosition());
}

void ClosableWindow::OnUpdate() {
  if (IsClosed()) return;
  if (!Input::CustomInput::OnClick()) return;
  // A press in the frame that opened the window began before it was open (a quick tap on the
  // button that opens it is pressed and released in one frame); it must not close it again.
  if (openedFrame_ == Platform::Time::FrameCount()) return;
  if (!IsClickOutsideWindow()) return;
  OnClose();
}

}  // namespace Utilities::UI
