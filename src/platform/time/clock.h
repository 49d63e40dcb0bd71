// Where frame time comes from: the steady system clock, or a clock a test or the headless
// runner advances by hand.
#pragma once

#include <chrono>

namespace Platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowSeconds() = 0;
};

class SteadyClock final : public Clock {
 public:
  double NowSeconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

class ManualClock final : public Clock {
 public:
  double NowSeconds() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

}  // namespace Platform
