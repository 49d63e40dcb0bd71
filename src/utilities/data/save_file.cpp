#include "utilities/data/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

#include "platform/core/errors.h"
#include "platform/log/log.h"

namespace Utilities::Data::SaveFile {
namespace {

std::set<std::filesystem::path>& Unreadable() {
  static std::set<std::filesystem::path> paths;
  return paths;
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw Platform::SystemError(what + " " + path.string() + ": " + std::strerror(error));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports the error close gives (a delayed write error on some file systems).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

class FileSink : public Platform::Serialization::ByteSink {
 public:
  FileSink(int fd, const std::filesystem::path& path) : fd_(fd), path_(path) {}
  void Write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("Unable to write", path_, errno);
      }
      if (n == 0) Fail("Unable to write", path_, ENOSPC);
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
  }

 private:
  int fd_;
  const std::filesystem::path& path_;
};

void SyncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems refuse to sync a folder; the rename itself has happened by then.
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("Unable to open", path, errno);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) Fail("Unable to read", path, errno);
  // Sized from the file, and grown should the file be longer by the time it is read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) +
                                  1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Unable to read", path, errno);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

void WriteAtomically(const std::filesystem::path& path,
                     const std::function<void(Platform::Serialization::ByteSink&)>& write) {
  const std::filesystem::path temporary = TemporaryPathFor(path);
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.Get() < 0) Fail("Unable to create", temporary, errno);
  try {
    FileSink sink(fd.Get(), temporary);
    write(sink);
    if (::fsync(fd.Get()) != 0) Fail("Unable to flush", temporary, errno);
    if (const int error = fd.Close(); error != 0) Fail("Unable to close", temporary, error);
    if (::rename(temporary.c_str(), path.c_str()) != 0) Fail("Unable to replace", path, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  SyncFolder(path.parent_path());
}

void MarkUnreadable(const std::filesystem::path& path) {
  Unreadable().insert(path);
}

void ClearUnreadable(const std::filesystem::path& path) {
  Unreadable().erase(path);
}

std::optional<std::filesystem::path> KeepAsideIfUnreadable(const std::filesystem::path& path) {
  auto it = Unreadable().find(path);
  if (it == Unreadable().end()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // Nothing left to keep (removed by hand since).
    Unreadable().erase(it);
    return std::nullopt;
  }
  const std::string base = path.string() + ".unreadable-" + Timestamp();
  std::filesystem::path aside = base;
  for (int n = 2; std::filesystem::exists(aside, ec); ++n)
    aside = base + "-" + std::to_string(n);
  if (::rename(path.c_str(), aside.c_str()) != 0)
    Fail("Unable to keep aside the unreadable save file", path, errno);
  Unreadable().erase(it);
  Platform::Log::Warning("The save file could not be read; kept it aside as " + aside.string());
  return aside;
}

}  // namespace Utilities::Data::SaveFile
