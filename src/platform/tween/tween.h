// Value animations as sequences: start one with Component::StartSequence, or `co_await` it
// inside another sequence. They run on scaled time and always end exactly on the target value.
#pragma once

#include <functional>

#include "platform/core/sequence.h"

namespace Platform {

class PanelGroup;

enum class Ease { Linear, SmoothStep };

namespace Tween {

float Apply(Ease ease, float t);

// Calls `apply` with values from `from` to `to` over `duration` scaled seconds: `from` at once,
// then once per frame, and `to` last. A duration of zero or less applies `to` at once.
Sequence Float(std::function<void(float)> apply, float from, float to, float duration,
               Ease ease = Ease::Linear);

// Fades the group's alpha from its current value to `to`. Ends quietly, leaving nothing behind,
// if the group is destroyed first.
Sequence Fade(PanelGroup& group, float to, float duration, Ease ease = Ease::SmoothStep);

}  // namespace Tween
}  // namespace Platform
