// Stretches its object over the whole screen, past its parent's rectangle: for what must reach
// the screen's edges (the table, a window's veil) under a root that spans only the safe area.
// The parent must be upright (not rotated); the stretch follows it every frame.
#pragma once

#include "platform/core/component.h"

namespace Platform {

class ScreenBleed : public Component {
 public:
  // Sets the margins now (also done every frame).
  void Fit();

 protected:
  void OnCreate() override { Fit(); }
  void OnUpdate() override { Fit(); }
};

}  // namespace Platform
