#include "utilities/ui/closable_window.h"

#include "platform/core/contract.h"
#include "utilities/input/custom_input.h"

namespace Utilities::UI {

bool ClosableWindow::IsClickOutsideWindow() const {
  PLATFORM_CHECK(MainRT != nullptr, "Window.MainRT must be assigned");
  return !MainRT->ContainsScreenPoint(Input::CustomInput::GetFingerPosition());
}

void ClosableWindow::OnUpdate() {
  if (IsClosed()) return;
  if (!Input::CustomInput::OnClick()) return;
  if (!IsClickOutsideWindow()) return;
  OnClose();
}

}  // namespace Utilities::UI
