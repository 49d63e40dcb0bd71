// Holds the data folder for this process: an exclusive lock (flock) on a file in it, for as long
// as the object lives. Two copies of the game on one folder would overwrite each other's
// puzzles; the second one finds the lock taken and stops before it reads or writes anything.
// The lock goes with the process, however it ends (the system releases it on exit or a kill).
#pragma once

#include <filesystem>
#include <memory>

namespace Platform::Device {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "data.dat.lock";

  // The lock, or null when another process holds it. A folder where the lock file cannot be
  // made (read-only, missing) gives a lock that holds nothing: nothing can be written there
  // either, and the game still runs on what it can read.
  static std::unique_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

  explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace Platform::Device
