// A save file held open for reading: records refer to their pictures by offset and length in
// the file they were last read from or written to, and read the bytes only when they are needed.
// The descriptor is kept, so a later rename over the same path (the next save) does not move the
// bytes away from the records that still refer to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Utilities::Data {

class StoredFile {
 public:
  // Opens `path` for reading; a failure is a Platform::SystemError naming the path.
  static std::shared_ptr<const StoredFile> Open(const std::filesystem::path& path);
  // Takes ownership of an open descriptor (the file a save has just written).
  StoredFile(int descriptor, std::filesystem::path path);
  ~StoredFile();
  StoredFile(const StoredFile&) = delete;
  StoredFile& operator=(const StoredFile&) = delete;

  // `length` bytes from `offset`; safe from any thread. A short file or a read error is a
  // Platform::SystemError.
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t length) const;
  int Descriptor() const { return descriptor_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  int descriptor_;
  std::filesystem::path path_;  // where it was opened; for messages only
};

}  // namespace Utilities::Data
