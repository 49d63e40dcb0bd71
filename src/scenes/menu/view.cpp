/*
 * Switches between the menu panel and the two windows: opening a window takes effect at once,
 * while the return to the menu runs as a sequence that waits a frame first.
 */
#include "scenes/menu/view.h"

#include "platform/core/scene_object.h"

namespace Scenes::Menu {

void View::ToMenuWindow() {
  if (toMenuSequence.IsRunning()) toMenuSequence.Stop();
  toMenuSequence = StartSequence(ToMenuSequence());
}

void View::ToLoadWindow() {
  Menu->Owner().SetActive(false);
  Load->Show(true);
  Settings->Show(false);
}

void View::ToSettingsWindow() {
  Menu->Owner().SetActive(false);
  Load->Show(false);
  Settings->Show(true);
}

Platform::Sequence View::ToMenuSequence() {
  co_await Platform::NextFrame();
  Menu->Owner().SetActive(true);
  Load->Show(false);
  Settings->Show(false);
}

}  // namespace Scenes::Menu
