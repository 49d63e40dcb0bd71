// Test entry point: every test runs without a sound card or X server and never sees the
// player's real save folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "support/language_guard.h"
#include "support/work_users.h"

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto data =
      std::filesystem::temp_directory_path() / ("tessellary-tests-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  Platform::Device::SetPersistentDataPath(data / "save");
  ::testing::InitGoogleTest(&argc, argv);
  // Ahead of the printer, so that a failure it adds shows before the test's verdict.
  if (::testing::TestEventListener* workUsers = TestSupport::NewWorkUsersListener()) {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(workUsers);
    if (printer != nullptr) listeners.Append(printer);
  }
  // Last, so that its end-of-test check runs first (gtest calls the ends in reverse) and a
  // failure it adds is in the test's verdict.
  ::testing::UnitTest::GetInstance()->listeners().Append(TestSupport::NewLanguageGuardListener());
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return result;
}
