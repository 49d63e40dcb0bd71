/*
 * Walks from an object up to its root over the panel groups on the way: one enabled group that is
 * off settles interactability, while alphas multiply, so 0.5 inside 0.5 gives 0.25.
 */
#include "platform/core/panel_group.h"

#include "platform/core/scene_object.h"

namespace Platform {

bool IsInteractable(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    const PanelGroup* group = o->GetComponent<PanelGroup>();
    if (group != nullptr && group->Enabled() && !group->interactable) return false;
  }
  return true;
}

float GroupAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
    const PanelGroup* group = o->GetComponent<PanelGroup>();
    if (group != nullptr && group->Enabled()) alpha *= group->alpha;
  }
  return alpha;
}

}  // namespace Platform
