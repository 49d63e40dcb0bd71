#include "platform/tween/tween.h"

#include <algorithm>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/panel_group.h"
#include "platform/time/time.h"

namespace Platform::Tween {
namespace {

// `apply` returns false when its target is gone; the tween then ends without another call.
Sequence Run(std::function<bool(float)> apply, float from, float to, float duration, Ease ease) {
  if (duration <= 0) {
    apply(to);
    co_return;
  }
  const double start = Time::TimeSinceStart();
  if (!apply(from)) co_return;
  while (true) {
    co_await NextFrame();
    // Frame times are rounded; a tween due to end in this frame ends in it, not one later.
    const double elapsed = Time::TimeSinceStart() - start;
    if (elapsed >= duration - 1e-6) break;
    const float t = static_cast<float>(elapsed / duration);
    if (!apply(from + (to - from) * Tween::Apply(ease, t))) co_return;
  }
  apply(to);
}

}  // namespace

float Apply(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::SmoothStep:
      return t * t * (3 - 2 * t);
  }
  return t;
}

Sequence Float(std::function<void(float)> apply, float from, float to, float duration, Ease ease) {
  return Run(
      [apply = std::move(apply)](float v) {
        apply(v);
        return true;
      },
      from, to, duration, ease);
}

Sequence Fade(PanelGroup& group, float to, float duration, Ease ease) {
  Ref<PanelGroup> target(group);
  return Run(
      [target](float v) {
        PanelGroup* g = target.Get();
        if (g == nullptr) return false;
        g->alpha = v;
        return true;
      },
      group.alpha, to, duration, ease);
}

}  // namespace Platform::Tween
