/*
 * Forwards game code's time reads, and its one write, to the current engine's frame time.
 */
#include "platform/time/time.h"

#include "platform/core/engine.h"

namespace Platform::Time {

double DeltaTime() {
  return Engine::Current().Time().deltaTime;
}
double UnscaledDeltaTime() {
  return Engine::Current().Time().unscaledDeltaTime;
}
double TimeSinceStart() {
  return Engine::Current().Time().time;
}
double RealtimeSinceStartup() {
  return Engine::Current().Time().realtimeSinceStartup;
}
double TimeScale() {
  return Engine::Current().Time().timeScale;
}
// Leaves this frame's delta as it is; FrameTime::Advance applies the new scale when it next runs.
void SetTimeScale(double scale) {
  Engine::Current().MutableTime().timeScale = scale;
}
long FrameCount() {
  return Engine::Current().Time().frameCount;
}

}  // namespace Platform::Time
