/*
 * Finds what lies under each pointer event and runs the handlers of the object that holds the
 * press. A press picks a target and stores it with its position and, when hit-area rules are
 * active, its area; moves and the release then go to that stored target wherever the pointer is.
 * This state outlives a Deliver call, so a press can end in a later one. There is a single slot
 * for it, and a new press replaces the one before.
 */
#include "platform/core/pointer_dispatch.h"

#include "platform/core/engine.h"
#include "platform/core/graphic.h"
#include "platform/core/hit_areas.h"
#include "platform/core/panel_group.h"
#include "platform/core/pointer_target.h"
#include "platform/core/scene_object.h"

namespace Platform {
namespace {

SceneObject* HitTestTree(SceneObject& object, Vector2 screen) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return nullptr;
  // The whole subtree is passed over, even where a group deeper down has blocksInput true.
  if (const auto* group = object.GetComponent<PanelGroup>();
      group != nullptr && group->Enabled() && !group->blocksInput)
    return nullptr;
  // Walks backwards, children before the object's own graphics, so the last child and the last
  // graphic count as topmost.
  const auto& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (SceneObject* hit = HitTestTree(**it, screen)) return hit;
  const auto& graphics = object.Graphics();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    const Graphic* g = *it;
    if (g->Enabled() && g->raycastTarget && g->HitTest(screen)) return &object;
  }
  return nullptr;
}

// Calls `fn` on each enabled pointer target of `object`; one destroyed by an earlier handler
// is skipped.
template <class Fn>
void ForEachPointerTarget(SceneObject& object, Fn fn) {
  // Targets are gathered as Refs before any handler runs, because a handler may add or destroy
  // components and so change the list being walked.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.Components())
    if (c->Enabled() && dynamic_cast<PointerTarget*>(c.get()) != nullptr)
      targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.Get())
      Engine::Guarded("pointer handler", &object, [&] { fn(*dynamic_cast<PointerTarget*>(c)); });
}

bool IsOverTarget(const SceneObject* hit, const SceneObject& target) {
  return hit != nullptr && (hit == &target || hit->IsChildOf(target));
}

}  // namespace

SceneObject* PointerDispatch::HitTest(const std::vector<SceneObject*>& roots, Vector2 screen) {
  for (SceneObject* root : roots)
    if (SceneObject* hit = HitTestTree(*root, screen)) return hit;
  return nullptr;
}

void PointerDispatch::Deliver(const std::vector<PointerInput>& events,
                              const std::vector<SceneObject*>& roots) {
  const HitAreaRules& rules = HitAreas::Rules();
  for (const PointerInput& event : events) {
    SceneObject* hit = HitTest(roots, event.position);
    PointerEventData data{event.position, pressPosition_, hit};
    switch (event.phase) {
      case PointerInput::Phase::Down: {
        pressPosition_ = event.position;
        data.pressPosition = event.position;
        SceneObject* target = HitAreas::TargetAt(roots, event.position, rules);
        // Held as a Ref, so if the object is destroyed during the press, later moves and the
        // release find null and are dropped.
        pressTarget_ = target;
        pressArea_.reset();
        if (target != nullptr && rules.Active()) {
          for (const HitAreas::Area& area : HitAreas::Collect(roots, rules))
            if (area.control == target) pressArea_ = area.hit;
          // A press in the margin may have nothing or a neighbour's graphic under it; handlers are
          // told the control itself was hit.
          if (!IsOverTarget(hit, *target)) data.hit = target;
        }
        if (target != nullptr)
          ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnPointerDown(data); });
        break;
      }
      case PointerInput::Phase::Move:
        if (SceneObject* target = pressTarget_.Get()) {
          // Within the area the press took, the finger is still over its control.
          if (pressArea_ && pressArea_->Contains(event.position) && !IsOverTarget(hit, *target))
            data.hit = target;
          ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnDrag(data); });
        }
        break;
      case PointerInput::Phase::Up: {
        SceneObject* target = pressTarget_.Get();
        // The press ends here whatever the handlers do; the local pointer carries the target
        // through the rest of the case.
        pressTarget_ = nullptr;
        pressArea_.reset();
        if (target == nullptr) break;
        ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnPointerUp(data); });
        // The release handlers may have destroyed the target, so it is checked again before the
        // click. The release point must also resolve to the same target under the rules used for
        // the press: sliding off and back on still clicks, ending elsewhere does not.
        if (!event.cancelled && target->IsAlive() &&
            HitAreas::TargetAt(roots, event.position, rules) == target)
          ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnPointerClick(data); });
        break;
      }
    }
  }
}

}  // namespace Platform
