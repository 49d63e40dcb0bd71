// Holds the data folder for this process: an exclusive lock (flock) on a file in it, for as long
// as the object lives. Two copies of the game on one folder would overwrite each other's
// puzzles; the second one finds the lock taken and stops before it reads or writes anything.
// The lock goes with the process, however it ends (the system releases it on exit or a kill).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Platform::Device {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "data.dat.lock";

  // The lock, or null when it cannot be taken: `problem` (when given) is then empty when another
  // process holds it, or else says why (the lock's path and the system's reason: a folder by
  // its name, a file that may not be opened). A folder where nothing can be written (read-only,
  // missing) gives a lock that holds nothing: nothing can be saved there either, and the game
  // still runs on what it can read.
  static std::unique_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& folder,
                                                    std::string* problem = nullptr);

  explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace Platform::Device
