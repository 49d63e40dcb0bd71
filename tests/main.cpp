// Test entry point: every test runs without a sound card or X server and never sees the
// player's real save folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device/device.h"
#include "platform/log/log.h"

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto data =
      std::filesystem::temp_directory_path() / ("tessellary-tests-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Platform::Device::SetPersistentDataPath(data / "save");
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return result;
}
