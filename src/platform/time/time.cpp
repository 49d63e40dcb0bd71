/*
 * Passes reads and the one write of frame time to whichever FrameTime was bound last; with none
 * bound, each call except Bind fails its check.
 */
#include "platform/time/time.h"

#include "platform/errors/contract.h"

namespace Platform::Time {
namespace {
FrameTime* g_bound = nullptr;

FrameTime& Bound() {
  PLATFORM_CHECK(g_bound != nullptr, "no engine is running");
  return *g_bound;
}
}  // namespace

void Bind(FrameTime* time) {
  // Keeps only the pointer, so the bound object must outlive its binding.
  g_bound = time;
}

double DeltaTime() {
  return Bound().deltaTime;
}
double UnscaledDeltaTime() {
  return Bound().unscaledDeltaTime;
}
double TimeSinceStart() {
  return Bound().time;
}
double RealtimeSinceStartup() {
  return Bound().realtimeSinceStartup;
}
double TimeScale() {
  return Bound().timeScale;
}
void SetTimeScale(double scale) {
  Bound().timeScale = scale;
}
long FrameCount() {
  return Bound().frameCount;
}

}  // namespace Platform::Time
