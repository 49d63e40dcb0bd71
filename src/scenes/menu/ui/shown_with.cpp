/*
 * Copies the target's own active state to the children on each update; no target hides them.
 */
#include "scenes/menu/ui/shown_with.h"

namespace Scenes::Menu::UI {

void ShownWith::OnUpdate() {
  const bool shown = Target && Target->ActiveSelf();
  for (const auto& child : Owner().Children())
    child->SetActive(shown);
}

}  // namespace Scenes::Menu::UI
