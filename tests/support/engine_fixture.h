// A headless engine on a manual clock at 60 Hz, for tests that run frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/time/clock.h"

namespace TestSupport {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineTest() : engine_(std::make_unique<Platform::Engine>(Config())) {}

  Platform::EngineConfig Config() {
    Platform::EngineConfig config;
    config.clock = &clock_;
    config.screenSize = {1920, 1080};
    return config;
  }

  Platform::Engine& engine() { return *engine_; }

  // Advances the clock by one frame and runs it with the given input.
  void Frame(const Platform::FrameInput& input = {}) {
    clock_.Advance(kFrame);
    engine_->Step(input);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i)
      Frame();
  }

  Platform::ManualClock clock_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace TestSupport
