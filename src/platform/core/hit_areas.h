// Where a finger's press goes. On a touch screen a control answers in an area larger than its
// drawn shape: the shape grown by a margin (a press just beside it still takes it) and to at least
// a minimum side both ways, centred on it, split with each neighbour across the gap between their
// shapes (halfway, or where both keep the minimum side), so that no two areas overlap and a press
// in a gap goes to the nearer control. What is drawn above still wins: an area reaches only where
// the topmost graphic under the press lies below its control. With the rules at zero (the desktop's
// mouse) a press goes to the drawn shape under it and nothing else.
#pragma once

#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace Platform {

class LayoutRect;
class SceneObject;

struct HitAreaRules {
  float minimumSide = 0;  // pixels, both ways
  float margin = 0;       // pixels around the drawn shape
  bool Active() const { return minimumSide > 0 || margin > 0; }
};

class HitAreas {
 public:
  // The rules of this run's screen (the browser's start-up sets them on a touch screen).
  static void SetRules(HitAreaRules rules);
  static const HitAreaRules& Rules();

  struct Area {
    SceneObject* control = nullptr;
    Rect drawn;  // screen pixels
    Rect hit;
  };
  // Every control a press can reach (active, interactable, not covered at its centre), each with
  // its area, topmost first. `roots` are the roots in hit-test order.
  static std::vector<Area> Collect(const std::vector<SceneObject*>& roots,
                                   const HitAreaRules& rules = Rules());
  // The minimum side of this run's hit areas in `rect`'s layout units, a little over so that
  // rounding never lets two areas touch; 0 where there is none (a mouse).
  static float FingerPitchIn(const LayoutRect& rect);
  // The object whose pointer target takes a press at `screen`, or null.
  static SceneObject* TargetAt(const std::vector<SceneObject*>& roots, Vector2 screen,
                               const HitAreaRules& rules = Rules());
};

}  // namespace Platform
