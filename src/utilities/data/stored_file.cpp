/*
 * Keeps one open descriptor per object and serves reads by offset from it; the descriptor is
 * closed when the last shared holder lets go.
 */
#include "utilities/data/stored_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/errors/errors.h"

namespace Utilities::Data {

std::shared_ptr<const StoredFile> StoredFile::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw Platform::SystemError("Unable to open " + path.string() + ": " + std::strerror(errno));
  return std::make_shared<const StoredFile>(fd, path);
}

StoredFile::StoredFile(int descriptor, std::filesystem::path path)
    : descriptor_(descriptor), path_(std::move(path)) {}

StoredFile::~StoredFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::vector<std::uint8_t> StoredFile::Read(std::uint64_t offset, std::size_t length) const {
  std::vector<std::uint8_t> bytes(length);
  std::size_t done = 0;
  while (done < length) {
    // pread takes its offset with each call and leaves the descriptor's own position alone, so
    // parallel reads do not disturb each other. It may deliver less than asked: if 60 of 100 bytes
    // come, the next round asks for 40 at offset + 60.
    const ssize_t n =
        ::pread(descriptor_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw Platform::SystemError("Unable to read " + path_.string() + ": " + std::strerror(errno));
    // Zero means end of file; without this the loop would never finish.
    if (n == 0)
      throw Platform::SystemError("Unable to read " + path_.string() + ": it ends at byte " +
                                  std::to_string(offset + done) + ", before its picture does");
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

}  // namespace Utilities::Data
