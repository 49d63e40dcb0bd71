// A window that asks to close (OnClose) when the player presses anywhere outside its outer
// rectangle while it is open. The press is not consumed; the window does not hide itself.
#pragma once

#include "utilities/ui/window.h"

namespace Utilities::UI {

class ClosableWindow : public Window {
 public:
  // Whether the primary pointer lies outside MainRT on screen; the border strip between the
  // outer rectangle and the content counts as inside.
  bool IsClickOutsideWindow() const;

 protected:
  // The outside-press check, every frame, shown or not. A window overriding this calls it.
  void OnUpdate() override;
};

}  // namespace Utilities::UI
