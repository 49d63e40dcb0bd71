/*
 * Measures a run of the frame loop by taking wall and CPU clock readings and subtracting them at
 * the end. The calls must come in order: FrameBegins, then Presented if that frame was drawn, and
 * Finish once before Write, which only formats the stored figures.
 */
#include "platform/app/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <fstream>

namespace Platform {
namespace {

// Counts the CPU time of all the process's threads, so it can grow faster than wall time.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy and picks the nearest rank: with 10 values, 0.5 gives index 5 and 0.95 gives
// index 9.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

FrameStatsRecorder::FrameStatsRecorder()
    : runStart_(std::chrono::steady_clock::now()), cpuStart_(CpuSeconds()) {}

void FrameStatsRecorder::FrameBegins() {
  frameStart_ = std::chrono::steady_clock::now();
  // Taken once, at the first frame that starts after the settling time; Finish subtracts these
  // readings.
  if (!settledWall_ && Since(runStart_) >= FrameStats::kSettleSeconds) {
    settledWall_ = Since(runStart_);
    settledCpu_ = CpuSeconds();
    presentedBeforeSettled_ = stats_.presented;
  }
}

void FrameStatsRecorder::Presented() {
  ++stats_.presented;
  stats_.presentedWorkMs.push_back(Since(frameStart_) * 1000.0);
}

void FrameStatsRecorder::Finish(long steps) {
  stats_.steps = steps;
  stats_.wallSeconds = Since(runStart_);
  stats_.cpuSeconds = CpuSeconds() - cpuStart_;
  // A run that ends before settling keeps its settled figures at zero.
  if (settledWall_) {
    stats_.settledWallSeconds = stats_.wallSeconds - *settledWall_;
    stats_.settledCpuSeconds = CpuSeconds() - *settledCpu_;
    stats_.settledPresented = stats_.presented - presentedBeforeSettled_;
  }
}

bool FrameStatsRecorder::Write(const std::string& path) const {
  std::ofstream out(path);
  out << "{\"steps\": " << stats_.steps << ", \"presented\": " << stats_.presented
      << ", \"wallSeconds\": " << stats_.wallSeconds << ", \"cpuSeconds\": " << stats_.cpuSeconds
      << ", \"medianWorkMs\": " << Percentile(stats_.presentedWorkMs, 0.5)
      << ", \"p95WorkMs\": " << Percentile(stats_.presentedWorkMs, 0.95)
      << ", \"settledPresented\": " << stats_.settledPresented
      << ", \"settledWallSeconds\": " << stats_.settledWallSeconds
      << ", \"settledCpuSeconds\": " << stats_.settledCpuSeconds << "}\n";
  return static_cast<bool>(out);
}

}  // namespace Platform
