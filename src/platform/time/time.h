// Frame time of the running engine: scaled delta and time, real delta and time since start.
#pragma once

namespace Platform {

struct FrameTime {
  // A frame that took longer (a stall, a debugger) advances scaled time by at most this much,
  // so the game never jumps; real time is never clamped, nor time the loop chose to sleep.
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  double deltaTime = 0;          // scaled, clamped
  double unscaledDeltaTime = 0;  // real
  double time = 0;               // scaled time since start
  double realtimeSinceStartup = 0;
  double timeScale = 1;
  long frameCount = 0;

  // `waited` of the real delta is time the frame loop slept on purpose (nothing on screen
  // could change): it counts in full, so play time kept by adding deltas loses none of it.
  void Advance(double realDelta, double waited = 0) {
    unscaledDeltaTime = realDelta;
    const double slept = waited < realDelta ? (waited > 0 ? waited : 0) : realDelta;
    const double busy = realDelta - slept;
    deltaTime = ((busy < kMaxDeltaTime ? busy : kMaxDeltaTime) + slept) * timeScale;
    time += deltaTime;
    realtimeSinceStartup += realDelta;
    ++frameCount;
  }
};

// Reads of the current engine's frame time, for game code.
namespace Time {
// The frame time the reads see: the running engine binds its own while it lives (null unbinds).
void Bind(FrameTime* time);
double DeltaTime();
double UnscaledDeltaTime();
double TimeSinceStart();
double RealtimeSinceStartup();
double TimeScale();
void SetTimeScale(double scale);
long FrameCount();
}  // namespace Time

}  // namespace Platform
