// Groups a subtree for fading and input: alpha multiplies everything drawn below it;
// `interactable` false turns off the controls inside; `blocksInput` false lets the pointer
// pass through the subtree to what lies underneath.
#pragma once

#include "platform/core/component.h"

namespace Platform {

class SceneObject;

class PanelGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksInput = true;
};

// False when any panel group on the object or above it is not interactable.
bool IsInteractable(const SceneObject& object);
// Product of the alphas of the panel groups on the object and above it.
float GroupAlpha(const SceneObject& object);

}  // namespace Platform
