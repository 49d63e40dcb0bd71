// A headless engine on a manual clock at 60 Hz, for tests that run frames and press, drag and
// release like a player. Each test has a data folder of its own, so no test sees another's
// save file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/time/clock.h"
#include "support/pointer_gestures.h"

namespace TestSupport {

class EngineTest : public ::testing::Test, public PointerGestures<EngineTest> {
 public:
  void RunFrame(const Platform::FrameInput& input) { Frame(input); }

 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineTest()
      : dataFolder_(FreshDataFolder()), engine_(std::make_unique<Platform::Engine>(Config())) {}
  ~EngineTest() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
  }

  static std::filesystem::path FreshDataFolder() {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto folder = std::filesystem::temp_directory_path() /
                  ("tessellary-test-" + std::to_string(::getpid()) + "-" +
                   std::to_string(++counter) + "-" + (info != nullptr ? info->name() : "x"));
    std::filesystem::create_directories(folder);
    Platform::Device::SetPersistentDataPath(folder);
    return folder;
  }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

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

  std::filesystem::path dataFolder_;
  Platform::ManualClock clock_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace TestSupport
