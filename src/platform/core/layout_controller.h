// Components that position their children (row and grid groups, fitters). The engine calls
// ApplyLayout parents-first at the end of every frame and on a forced layout update.
#pragma once

namespace Platform {

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void ApplyLayout() = 0;
};

}  // namespace Platform
