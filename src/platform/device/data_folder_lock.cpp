#include "platform/device/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform::Device {

std::unique_ptr<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder,
                                                           std::string* problem) {
  if (problem != nullptr) problem->clear();
  const std::filesystem::path path = folder / kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    // A folder nothing can be written to is safe to share (no copy can change the save there);
    // in one that can be written, a lock that cannot be made (a folder, a file the player may
    // not open, by that name) would let two copies write at once.
    if (::access(folder.c_str(), W_OK) != 0) return std::make_unique<DataFolderLock>(-1);
    if (problem != nullptr) *problem = path.string() + ": " + std::strerror(error);
    return nullptr;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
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
