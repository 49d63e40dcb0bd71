// Figures of a run of the frame loop: steps, frames drawn, wall and CPU time, and each drawn
// frame's work; the same again from a few seconds in, once the first scene has settled.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct FrameStats {
  long steps = 0;      // engine steps run
  long presented = 0;  // frames drawn and presented
  double wallSeconds = 0;
  double cpuSeconds = 0;                // the process's own CPU clock over the run
  std::vector<double> presentedWorkMs;  // step, draw and present of each presented frame
  // The same from kSettleSeconds on, when the first scene has loaded and settled.
  static constexpr double kSettleSeconds = 2;
  long settledPresented = 0;
  double settledWallSeconds = 0;
  double settledCpuSeconds = 0;
};

class FrameStatsRecorder {
 public:
  FrameStatsRecorder();

  // Call at the start of each frame, before anything of it runs.
  void FrameBegins();
  // A frame that began at FrameBegins was drawn and presented.
  void Presented();
  // The run is over after `steps` engine steps.
  void Finish(long steps);

  const FrameStats& Stats() const { return stats_; }
  // The figures as JSON: steps, presented, wall and CPU seconds, the median and 95th
  // percentile of the presented frames' work in milliseconds, and the settled figures.
  bool Write(const std::string& path) const;

 private:
  FrameStats stats_;
  std::chrono::steady_clock::time_point runStart_;
  std::chrono::steady_clock::time_point frameStart_;
  double cpuStart_ = 0;
  std::optional<double> settledWall_, settledCpu_;
  long presentedBeforeSettled_ = 0;
};

}  // namespace Platform
