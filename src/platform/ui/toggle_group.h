// Keeps its toggles exclusive: at most one on, and, unless switching off is allowed, exactly one.
// Pressing the toggle that is on leaves it on; a group that reaches its first frame with none on
// turns its first toggle on, and that toggle's listeners hear it.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace Platform {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }
  // The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }

 protected:
  void OnStart() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // `toggle` came on: the others go off.
  void NotifyToggleOn(Toggle& toggle, bool notify);
  void EnsureValidState();

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Platform
