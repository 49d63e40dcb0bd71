// An on/off control: a click flips it (while it and its panel groups are interactable), its
// `graphic` is drawn only while on, and its listeners hear every change of value. In a toggle
// group, turning one on turns the others off.
#pragma once

#include "platform/core/component.h"
#include "platform/core/graphic.h"
#include "platform/core/pointer_target.h"
#include "platform/ui/handlers.h"

namespace Platform {

class ToggleGroup;

class Toggle : public Component, public PointerTarget {
 public:
  Handlers<bool> onValueChanged;

  bool interactable = true;
  Ref<Graphic> graphic;  // shown while on

  bool IsOn() const { return isOn_; }
  // Sets the value and tells the listeners (and the group) when it changed. In a group that
  // does not allow switching off, the last toggle on stays on.
  void SetIsOn(bool on);
  // Sets the value and updates the graphic without calling the listeners.
  void SetIsOnWithoutNotify(bool on);

  // Joins `group` (leaving any previous one); null leaves. A toggle that is on and joins a group
  // with another toggle on turns that one off.
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

  bool IsInteractable() const;

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace Platform
