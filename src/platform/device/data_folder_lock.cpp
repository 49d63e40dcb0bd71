/*
 * Takes an exclusive flock on a file in the folder without waiting; the returned object owns the
 * descriptor, and closing it in the destructor releases the lock.
 */
#include "platform/device/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace Platform::Device {

std::unique_ptr<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::make_unique<DataFolderLock>(-1);
  int result;
  // A signal may interrupt flock, so that failure alone is retried.
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Read errno before close, which may overwrite it.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    // A file system without locks cannot tell; the game runs rather than refusing to start.
    return held ? nullptr : std::make_unique<DataFolderLock>(-1);
  }
  return std::make_unique<DataFolderLock>(fd);
}

DataFolderLock::~DataFolderLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace Platform::Device
