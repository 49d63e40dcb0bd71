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
  std::string problem = "unset";
  EXPECT_NE(DataFolderLock::TryAcquire("/nonexistent/tessellary/folder", &problem), nullptr);
  EXPECT_EQ(problem, "");
}

// A lock that cannot be taken in a folder that can be written would let two copies write
// there at once: the game stops, saying why.
TEST(DataFolderLock, ALockThatCannotBeTakenInAWritableFolderStopsTheGameWithTheReason) {
  const auto folder = Folder();
  std::filesystem::create_directory(folder / DataFolderLock::kFileName);
  std::string problem;
  EXPECT_EQ(DataFolderLock::TryAcquire(folder, &problem), nullptr);
  EXPECT_EQ(problem, (folder / DataFolderLock::kFileName).string() + ": Is a directory");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Platform::Device
