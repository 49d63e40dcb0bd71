/*
 * Keeps the list of member toggles and switches the others off when one comes on. Toggles drive
 * it: they register, unregister and report coming on, and the group writes their state back
 * directly.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace Platform {

Toggle* ToggleGroup::ActiveToggle() const {
  for (const Ref<Toggle>& ref : toggles_)
    if (Toggle* t = ref.Get(); t != nullptr && t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  toggles_.emplace_back(&toggle);
  if (toggle.IsOn()) NotifyToggleOn(toggle, true);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Works on a copy, because a listener may make toggles join or leave and so change the list
  // during the loop.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const Ref<Toggle>& ref : toggles) {
    Toggle* other = ref.Get();
    if (other == nullptr || other == &toggle || !other->IsOn()) continue;
    // Written directly, because Set could refuse to switch off the group's active toggle.
    other->isOn_ = false;
    other->ShowGraphic();
    if (notify) other->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (allowSwitchOff || toggles_.empty() || AnyTogglesOn()) return;
  // Dead entries were removed above, so the first one is live.
  toggles_.front()->SetIsOn(true);
}

}  // namespace Platform
