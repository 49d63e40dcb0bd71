#include "platform/device/data_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace Platform::Device {
namespace {

std::filesystem::path Folder() {
  auto folder =
      std::filesystem::temp_directory_path() / ("tessellary-lock-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// flock belongs to an open file, so another process is needed to see the lock taken.
TEST(DataFolderLock, AnotherProcessHoldingTheFolderIsSeenAndItsEndFreesIt) {
  const auto folder = Folder();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = DataFolderLock::TryAcquire(folder);
    const char ok = lock ? '1' : '0';
    (void)!write(ready[1], &ok, 1);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, '1');
  EXPECT_EQ(DataFolderLock::TryAcquire(folder), nullptr);
  kill(child, SIGKILL);  // however it ends, the system lets go of the lock
  waitpid(child, nullptr, 0);
  EXPECT_NE(DataFolderLock::TryAcquire(folder), nullptr);
  close(ready[0]);
  close(ready[1]);
  std::filesystem::remove_all(folder);
}

TEST(DataFolderLock, AFolderWhereNoLockCanBeMadeDoesNotStopTheGame) {
  EXPECT_NE(DataFolderLock::TryAcquire("/nonexistent/tessellary/folder"), nullptr);
}

}  // namespace
}  // namespace Platform::Device
