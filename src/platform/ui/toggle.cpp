/*
 * Holds one on/off value and keeps its graphic and its group in step with it. Clicks and both
 * setters meet in Set, which applies the group's rule, stores the value, turns the others off, and
 * calls listeners last.
 */
#include "platform/ui/toggle.h"

#include "platform/core/panel_group.h"
#include "platform/ui/toggle_group.h"

namespace Platform {

void Toggle::OnCreate() {
  ShowGraphic();
}

void Toggle::OnDestroy() {
  // Leaves the group so that its list does not keep an entry for a destroyed toggle.
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
}

bool Toggle::IsInteractable() const {
  return interactable && Platform::IsInteractable(Owner());
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = group_.Get();
  // The last toggle on in a strict group cannot go off.
  if (!on && group != nullptr && !group->allowSwitchOff && group->ActiveToggle() == this) on = true;
  // A refused switch-off also ends here, since the value was put back to on.
  if (on == isOn_) return;
  isOn_ = on;
  // The others go off first, so this toggle's listeners already see a group with one toggle on.
  if (on && group != nullptr) group->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  // Set before Register, which may call other toggles' listeners; they then see this toggle as a
  // member.
  group_ = group;
  if (group != nullptr) group->Register(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace Platform
