// Frame time of the running engine: scaled delta and time, real delta and time since start.
#pragma once

namespace Platform {

struct FrameTime {
  // A frame that took longer (a stall, a debugger) advances scaled time by at most this much,
  // so the game never jumps; real time is never clamped.
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;

  double deltaTime = 0;          // scaled, clamped
  double unscaledDeltaTime = 0;  // real
  double time = 0;               // scaled time since start
  double realtimeSinceStartup = 0;
  double timeScale = 1;
  long frameCount = 0;

  void Advance(double realDelta) {
    unscaledDeltaTime = realDelta;
    deltaTime = (realDelta < kMaxDeltaTime ? realDelta : kMaxDeltaTime) * timeScale;
    time += deltaTime;
    realtimeSinceStartup += realDelta;
    ++frameCount;
  }
};

// Reads of the current engine's frame time, for game code.
namespace Time {
double DeltaTime();
double UnscaledDeltaTime();
double TimeSinceStart();
double RealtimeSinceStartup();
double TimeScale();
void SetTimeScale(double scale);
long FrameCount();
}  // namespace Time

}  // namespace Platform
