#include "platform/core/hit_areas.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/layout_rect.h"
#include "platform/core/panel_group.h"
#include "platform/core/pointer_dispatch.h"
#include "platform/core/pointer_target.h"
#include "platform/core/scene_object.h"

namespace Platform {
namespace {

HitAreaRules g_rules;

float Right(const Rect& r) {
  return r.x + r.width;
}
float Top(const Rect& r) {
  return r.y + r.height;
}
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < Right(b) && b.x < Right(a) && a.y < Top(b) && b.y < Top(a);
}

bool TakesPresses(const SceneObject& object) {
  for (const auto& c : object.Components())
    if (const auto* target = dynamic_cast<const PointerTarget*>(c.get());
        target != nullptr && c->Enabled() && target->AcceptsPointer())
      return true;
  return false;
}

SceneObject* TargetOf(SceneObject* hit) {
  for (SceneObject* o = hit; o != nullptr; o = o->Parent())
    for (const auto& c : o->Components())
      if (c->Enabled() && dynamic_cast<PointerTarget*>(c.get()) != nullptr) return o;
  return nullptr;
}

// Every object a press can reach, numbered in drawing order, and the controls among them.
struct Walk {
  std::unordered_map<const SceneObject*, int> order;
  std::vector<SceneObject*> controls;
  int next = 0;

  void Visit(SceneObject& object) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (const auto* group = object.GetComponent<PanelGroup>();
        group != nullptr && group->Enabled() && !group->blocksInput)
      return;
    order[&object] = next++;
    if (TakesPresses(object) && IsInteractable(object)) controls.push_back(&object);
    for (const auto& child : object.Children())
      Visit(*child);
  }
};

Walk WalkRoots(const std::vector<SceneObject*>& roots) {
  Walk walk;
  // Hit-test order is topmost first; drawing order the reverse.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    walk.Visit(**it);
  return walk;
}

Rect Grown(const Rect& drawn, const HitAreaRules& rules) {
  const float width = std::max(drawn.width + 2 * rules.margin, rules.minimumSide);
  const float height = std::max(drawn.height + 2 * rules.margin, rules.minimumSide);
  const Vector2 centre = drawn.Center();
  return {centre.x - width / 2, centre.y - height / 2, width, height};
}

// An area stays inside the rectangle its control is laid out in (the safe area): pushed back
// inward, keeping its size, where the control's shape lies inside it.
Rect KeptInside(Rect hit, const Rect& drawn, const Rect& bounds) {
  if (drawn.x >= bounds.x && Right(drawn) <= Right(bounds)) {
    if (hit.width >= bounds.width) {
      hit.x = bounds.x;
      hit.width = bounds.width;
    } else {
      hit.x = std::clamp(hit.x, bounds.x, Right(bounds) - hit.width);
    }
  }
  if (drawn.y >= bounds.y && Top(drawn) <= Top(bounds)) {
    if (hit.height >= bounds.height) {
      hit.y = bounds.y;
      hit.height = bounds.height;
    } else {
      hit.y = std::clamp(hit.y, bounds.y, Top(bounds) - hit.height);
    }
  }
  return hit;
}

// Where two areas meet: halfway across the gap between their shapes, moved as far as needed
// (within the gap) for both to keep the minimum side.
float Meeting(float lowEnd, float highStart, float lowAreaStart, float highAreaEnd, float minimum) {
  float middle = (lowEnd + highStart) / 2;
  const float lowNeeds = lowAreaStart + minimum;
  const float highNeeds = highAreaEnd - minimum;
  if (lowNeeds <= highNeeds) middle = std::clamp(middle, lowNeeds, highNeeds);
  return std::clamp(middle, lowEnd, highStart);
}

// Splits two areas whose shapes lie apart across the gap between the shapes, along the axis on
// which the gap is wider.
void Split(HitAreas::Area& a, HitAreas::Area& b, float minimum) {
  if (!Overlap(a.hit, b.hit)) return;
  const float gapX = std::max(b.drawn.x - Right(a.drawn), a.drawn.x - Right(b.drawn));
  const float gapY = std::max(b.drawn.y - Top(a.drawn), a.drawn.y - Top(b.drawn));
  if (gapX <= 0 && gapY <= 0) return;  // shapes that overlap: what is drawn above wins
  HitAreas::Area& low =
      gapX >= gapY ? (a.drawn.x < b.drawn.x ? a : b) : (a.drawn.y < b.drawn.y ? a : b);
  HitAreas::Area& high = &low == &a ? b : a;
  if (gapX >= gapY) {
    const float middle =
        Meeting(Right(low.drawn), high.drawn.x, low.hit.x, Right(high.hit), minimum);
    low.hit.width = std::min(Right(low.hit), middle) - low.hit.x;
    const float right = Right(high.hit);
    high.hit.x = std::max(high.hit.x, middle);
    high.hit.width = right - high.hit.x;
  } else {
    const float middle = Meeting(Top(low.drawn), high.drawn.y, low.hit.y, Top(high.hit), minimum);
    low.hit.height = std::min(Top(low.hit), middle) - low.hit.y;
    const float top = Top(high.hit);
    high.hit.y = std::max(high.hit.y, middle);
    high.hit.height = top - high.hit.y;
  }
}

std::vector<HitAreas::Area> Areas(const std::vector<SceneObject*>& roots, const Walk& walk,
                                  const HitAreaRules& rules) {
  std::vector<HitAreas::Area> areas;
  const Rect bounds = roots.empty() ? Rect{} : roots.front()->Rect().ScreenBounds();
  for (auto it = walk.controls.rbegin(); it != walk.controls.rend(); ++it) {
    SceneObject* control = *it;
    const Rect drawn = control->Rect().ScreenBounds();
    if (drawn.width <= 0 || drawn.height <= 0) continue;
    // Covered where it is drawn (a window above it): no press reaches it.
    if (TargetOf(PointerDispatch::HitTest(roots, drawn.Center())) != control) continue;
    areas.push_back(
        {control, drawn, rules.Active() ? KeptInside(Grown(drawn, rules), drawn, bounds) : drawn});
  }
  if (rules.Active())
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        Split(areas[i], areas[j], rules.minimumSide);
  return areas;
}

}  // namespace

void HitAreas::SetRules(HitAreaRules rules) {
  g_rules = rules;
}

const HitAreaRules& HitAreas::Rules() {
  return g_rules;
}

std::vector<HitAreas::Area> HitAreas::Collect(const std::vector<SceneObject*>& roots,
                                              const HitAreaRules& rules) {
  return Areas(roots, WalkRoots(roots), rules);
}

SceneObject* HitAreas::TargetAt(const std::vector<SceneObject*>& roots, Vector2 screen,
                                const HitAreaRules& rules) {
  SceneObject* hit = PointerDispatch::HitTest(roots, screen);
  SceneObject* direct = TargetOf(hit);
  if (!rules.Active()) return direct;
  const Walk walk = WalkRoots(roots);
  const auto found = walk.order.find(hit);
  const int topmost = found != walk.order.end() ? found->second : -1;
  // Topmost first: the first area holding the point and drawn above what lies there takes it.
  for (const Area& area : Areas(roots, walk, rules))
    if (area.hit.Contains(screen) && walk.order.at(area.control) > topmost) return area.control;
  return direct;
}

}  // namespace Platform
