#include "utilities/ui/closable_window.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/errors/contract.h"
#include "platform/time/time.h"
#include "utilities/input/custom_input.h"

namespace Utilities::UI {

bool ClosableWindow::IsClickOutsideWindow() const {
  PLATFORM_CHECK(MainRT != nullptr, "Window.MainRT must be assigned");
  return !MainRT->ContainsScreenPoint(Input::CustomInput::GetFingerPosition());
}

void ClosableWindow::OnUpdate() {
  if (IsClosed()) return;
  // Escape (and a phone's back key) closes the window as a press outside it does.
  if (openedFrame_ != Platform::Time::FrameCount()) {
    const auto& keys = Platform::Engine::Current().Input().Frame().keys;
    if (std::find(keys.begin(), keys.end(), Platform::Key::Escape) != keys.end()) return OnClose();
  }
  if (!Input::CustomInput::OnClick()) return;
  // A press in the frame that opened the window began before it was open (a quick tap on the
  // button that opens it is pressed and released in one frame); it must not close it again.
  if (openedFrame_ == Platform::Time::FrameCount()) return;
  if (!IsClickOutsideWindow()) return;
  OnClose();
}

}  // namespace Utilities::UI
