#include "platform/core/hit_areas.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "platform/core/graphic.h"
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
  // The objects with a graphic that can take a press, in drawing order, with their screen
  // bounds: what a hit test at a point would try, without walking the tree again.
  struct Drawn {
    SceneObject* object;
    Rect bounds;
  };
  std::vector<Drawn> drawn;
  int next = 0;

  void Visit(SceneObject& object) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (const auto* group = object.GetComponent<PanelGroup>();
        group != nullptr && group->Enabled() && !group->blocksInput)
      return;
    order[&object] = next++;
    if (TakesPresses(object) && IsInteractable(object)) controls.push_back(&object);
    if (!object.Graphics().empty()) drawn.push_back({&object, object.Rect().ScreenBounds()});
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

// The walk's drawn objects in buckets of the screen, so that finding the topmost object under a
// point tries the few drawn near it instead of the whole tree: with a board of a thousand pieces
// that are each a control, a hit test at every control's centre would cost the square of them.
class DrawnGrid {
 public:
  DrawnGrid(const Walk& walk, const Rect& screen) : walk_(walk), origin_{screen.x, screen.y} {
    columns_ = std::clamp(static_cast<int>(screen.width / kCell) + 1, 1, kMostCells);
    rows_ = std::clamp(static_cast<int>(screen.height / kCell) + 1, 1, kMostCells);
    buckets_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (int i = 0; i < static_cast<int>(walk.drawn.size()); ++i) {
      // A graphic's shape lies inside its rectangle; a little more for the rounding between
      // the bounds and the shape's own test.
      const Rect& b = walk.drawn[static_cast<std::size_t>(i)].bounds;
      const int x0 = Column(b.x - kSlack), x1 = Column(Right(b) + kSlack);
      const int y0 = Row(b.y - kSlack), y1 = Row(Top(b) + kSlack);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          buckets_[static_cast<std::size_t>(y) * columns_ + x].push_back(i);
    }
  }

  // The same object PointerDispatch::HitTest finds at `point` on the walked tree.
  SceneObject* TopmostAt(Vector2 point) const {
    const auto& bucket =
        buckets_[static_cast<std::size_t>(Row(point.y)) * columns_ + Column(point.x)];
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
      const Walk::Drawn& d = walk_.drawn[static_cast<std::size_t>(*it)];
      const Rect& b = d.bounds;
      if (point.x < b.x - kSlack || point.x > Right(b) + kSlack || point.y < b.y - kSlack ||
          point.y > Top(b) + kSlack)
        continue;
      const auto& graphics = d.object->Graphics();
      for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
        if ((*g)->Enabled() && (*g)->raycastTarget && (*g)->HitTest(point)) return d.object;
    }
    return nullptr;
  }

 private:
  static constexpr float kCell = 64;
  static constexpr int kMostCells = 256;
  static constexpr float kSlack = 1;

  int Column(float x) const {
    return std::clamp(static_cast<int>(std::floor((x - origin_.x) / kCell)), 0, columns_ - 1);
  }
  int Row(float y) const {
    return std::clamp(static_cast<int>(std::floor((y - origin_.y) / kCell)), 0, rows_ - 1);
  }

  const Walk& walk_;
  Vector2 origin_;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<int>> buckets_;
};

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
  const DrawnGrid grid(walk, bounds);
  for (auto it = walk.controls.rbegin(); it != walk.controls.rend(); ++it) {
    SceneObject* control = *it;
    const Rect drawn = control->Rect().ScreenBounds();
    if (drawn.width <= 0 || drawn.height <= 0) continue;
    // Covered where it is drawn (a window above it): no press reaches it.
    if (TargetOf(grid.TopmostAt(drawn.Center())) != control) continue;
    areas.push_back(
        {control, drawn, rules.Active() ? KeptInside(Grown(drawn, rules), drawn, bounds) : drawn});
  }
  if (!rules.Active()) return areas;
  // Areas only shrink as they are split, so the pairs that overlap at first are the only ones
  // to split; they are found by a sweep along x and split in the same order as every pair.
  std::vector<std::size_t> byLeft(areas.size());
  std::iota(byLeft.begin(), byLeft.end(), std::size_t{0});
  std::sort(byLeft.begin(), byLeft.end(),
            [&](std::size_t a, std::size_t b) { return areas[a].hit.x < areas[b].hit.x; });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t k = 0; k < byLeft.size(); ++k) {
    const HitAreas::Area& a = areas[byLeft[k]];
    for (std::size_t l = k + 1; l < byLeft.size() && areas[byLeft[l]].hit.x < Right(a.hit); ++l)
      if (Overlap(a.hit, areas[byLeft[l]].hit))
        pairs.emplace_back(std::min(byLeft[k], byLeft[l]), std::max(byLeft[k], byLeft[l]));
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [i, j] : pairs)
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

float HitAreas::FingerPitchIn(const LayoutRect& rect) {
  const float side = Rules().minimumSide;
  const float units = rect.Size().x;
  const float pixels = rect.ScreenBounds().width;
  if (side <= 0 || units <= 0 || pixels <= 0) return 0;
  return side * units / pixels + 1;
}

}  // namespace Platform
