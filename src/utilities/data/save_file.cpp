/*
 * Reads save files whole or mapped, and replaces them by writing a temporary file, flushing it and
 * renaming it over the old one. Writing and setting aside first follow symbolic links, so that
 * they act on the real file and leave the link in place. Two shared tables, under one mutex,
 * remember which paths could not be read or opened. KeepAsideIfUnreadable acts on the first table
 * and has to run before the write that would replace the file.
 */
#include "utilities/data/save_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/device/storage.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "utilities/data/save_file_notices.h"

namespace Utilities::Data::SaveFile {
namespace {

// Files noted unreadable (and whether only some of their puzzles were), and files that could
// not be opened; the save writer's thread and the main thread both consult them.
std::map<std::filesystem::path, bool>& Unreadable() {
  static std::map<std::filesystem::path, bool> paths;
  return paths;
}
// Guarded by UnreadableMutex as well.
std::set<std::filesystem::path>& Withheld() {
  static std::set<std::filesystem::path> paths;
  return paths;
}
std::mutex& UnreadableMutex() {
  static std::mutex mutex;
  return mutex;
}

// The error number comes in as an argument, so it is fixed before building the message can disturb
// errno.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileError(what + " " + path.string() + ": " + std::strerror(error), error);
}

// Owns a descriptor and closes it on every way out of a scope, exceptions included, unless Release
// has handed it on.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// A rename is sure to survive a power cut only once its folder is flushed too. A bare file name
// has an empty parent path, which stands for the current folder.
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

// KeepCopyAside finds earlier copies by this prefix, so it must stay the same as the one
// FreeAsideName writes.
std::string AsidePrefix(const std::filesystem::path& file) {
  return file.filename().string() + ".unreadable-";
}

// "<file>.unreadable-YYYYMMDD-HHMMSS", with "-2", "-3" ... added while that name is taken.
std::filesystem::path FreeAsideName(const std::filesystem::path& file, std::error_code& error) {
  const std::string base = file.string() + ".unreadable-" + Timestamp();
  std::filesystem::path aside = base;
  // exists() follows links and reports a dangling one as absent; is_symlink() catches that case,
  // so its name counts as taken.
  for (int n = 2;
       std::filesystem::exists(aside, error) || std::filesystem::is_symlink(aside, error); ++n)
    aside = base + "-" + std::to_string(n);
  return aside;
}

}  // namespace

std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
  std::filesystem::path file = path;
  // Bounded as the system bounds it; a loop is left to the calls that use the path to refuse.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(file, ec)) return file;
    const std::filesystem::path target = std::filesystem::read_symlink(file, ec);
    if (ec) return file;
    // A relative target counts from the link's own folder: /a/save pointing to ../b/save becomes
    // /a/../b/save.
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return file;
}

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
    // The buffer starts one byte longer than the file, so the read that finds the end needs no
    // growth: for 100 bytes, the first read fills 100 of 101 and the second asks for 1 and gets 0.
    // Growing when full also keeps a read from asking for 0 bytes, which would look like the end.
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

MappedFile MappedFile::Open(const std::filesystem::path& path) {
  // Not blocking: a pipe by that name is refused below instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Fail("Unable to open", path, errno);
  auto file = std::make_shared<const StoredFile>(fd, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0) Fail("Unable to read", path, errno);
  if (S_ISDIR(info.st_mode)) Fail("Unable to open", path, EISDIR);
  if (!S_ISREG(info.st_mode))
    throw FileError("Unable to open " + path.string() + ": not a regular file", EINVAL);
  const auto size = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  // mmap refuses a length of 0, so an empty file gets a null pointer, which the destructor knows
  // not to unmap.
  if (size == 0) return MappedFile(std::move(file), nullptr, 0);
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (data == MAP_FAILED) Fail("Unable to map", path, errno);
  return MappedFile(std::move(file), static_cast<const std::uint8_t*>(data), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : file_(std::move(other.file_)), data_(other.data_), size_(other.size_) {
  // Emptied so that only the new owner unmaps the pages.
  other.data_ = nullptr;
  other.size_ = 0;
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<std::uint8_t*>(data_), size_);
}

// write() may take only part of the bytes, so the rest is offered again until none is left;
// written_ counts just what was taken.
void FileSink::Write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Unable to write", path_, errno);
    }
    // Treated as a full disk, since trying again without progress could loop for ever.
    if (n == 0) Fail("Unable to write", path_, ENOSPC);
    bytes = bytes.subspan(static_cast<std::size_t>(n));
    written_ += static_cast<std::uint64_t>(n);
  }
}

// The source is read at its own offset variable, leaving the position of fd alone. The output goes
// to the sink's current position and moves it, so Write calls and copies can follow one another.
bool FileSink::CopyFromFile(int fd, std::uint64_t offset, std::size_t length) {
  auto in = static_cast<off_t>(offset);
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::copy_file_range(fd, &in, fd_, nullptr, length - done, 0);
    if (n < 0 && errno == EINTR) continue;
    // Falling back is possible only before the first byte: after a partial copy, a caller that
    // starts over would write those bytes twice, so a later error is thrown.
    if (n < 0 && done == 0 &&
        (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
      return false;  // across file systems or unsupported: the caller copies through memory
    if (n < 0) Fail("Unable to write", path_, errno);
    if (n == 0) Fail("Unable to write", path_, EIO);  // the source ended early
    done += static_cast<std::size_t>(n);
    written_ += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool IsTemporaryName(const std::string& name, const std::string& target) {
  return name.starts_with(target + ".tmp");
}

// Links are followed as in WriteAtomically, because the temporary files lie beside the target and
// carry its name. A file that cannot be removed is skipped silently.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path file = ResolveLinks(path);
  const std::string target = file.filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
    if (!IsTemporaryName(entry.path().filename().string(), target)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(entry.path(), removeError))
      Platform::Log::Info("Removed " + entry.path().string() + ", left by an interrupted save");
  }
}

std::shared_ptr<const StoredFile> WriteAtomically(const std::filesystem::path& path,
                                                  const std::function<void(FileSink&)>& write) {
  // Each write has a name of its own, so two writes (of two processes, whatever the lock says)
  // never publish each other's half-written file.
  static std::atomic<unsigned> counter{0};
  // Beside the file itself: a save file that is a link is written through it.
  const std::filesystem::path file = ResolveLinks(path);
  std::filesystem::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  // O_EXCL makes the call fail if the name exists, instead of emptying a file that something else
  // may be using.
  const int raw = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
  if (raw < 0) Fail("Unable to create", temporary, errno);
  Descriptor fd(raw);
  try {
    // The sink keeps a reference to the path, so temporary has to outlive it.
    FileSink sink(fd.Get(), temporary);
    write(sink);
    // The contents must reach the disk before the rename; otherwise a crash could leave the new
    // name on an incomplete file.
    if (::fsync(fd.Get()) != 0) Fail("Unable to flush", temporary, errno);
    if (::rename(temporary.c_str(), file.c_str()) != 0) Fail("Unable to replace", file, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Outside the try block, since the temporary name is gone once the rename has succeeded.
  SyncFolder(file.parent_path());
  Platform::Storage::Persist(file.parent_path());
  // The descriptor follows the file and not its name, so it now reads the file at its final place.
  return std::make_shared<const StoredFile>(fd.Release(), path);
}

// Notes are kept under the path as given, links not followed, so the later calls must use the same
// spelling. A second note replaces the first one's partly flag.
void MarkUnreadable(const std::filesystem::path& path, bool partly) {
  std::lock_guard lock(UnreadableMutex());
  Unreadable()[path] = partly;
}

void ClearUnreadable(const std::filesystem::path& path) {
  std::lock_guard lock(UnreadableMutex());
  Unreadable().erase(path);
}

std::optional<std::filesystem::path> RenameAside(const std::filesystem::path& path,
                                                 std::error_code& error) {
  const std::filesystem::path file = ResolveLinks(path);
  const std::filesystem::path aside = FreeAsideName(file, error);
  // Only the target moves. A link stays behind pointing at nothing, and the next write creates its
  // target again.
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    error.assign(errno, std::generic_category());
    return std::nullopt;
  }
  error.clear();
  return aside;
}

// A second name is enough to keep the old bytes because WriteAtomically puts a new file in place
// and never writes into the old one. Code that changed the save in place would change the kept
// copy too.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path) {
  const std::filesystem::path file = ResolveLinks(path);
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // Equal device and inode numbers mean that this name already belongs to the very same file.
    struct stat other {};
    if (entry.path().filename().string().starts_with(AsidePrefix(file)) &&
        ::lstat(entry.path().c_str(), &other) == 0 && other.st_dev == info.st_dev &&
        other.st_ino == info.st_ino)
      return entry.path();
  }
  const std::filesystem::path aside = FreeAsideName(file, ec);
  if (::link(file.c_str(), aside.c_str()) == 0) return aside;
  if (std::filesystem::copy_file(file, aside, ec)) return aside;
  // A copy that failed midway must not stay behind looking like a complete one.
  std::filesystem::remove(aside, ec);
  return std::nullopt;
}

// Holds the mutex throughout, so two threads cannot both move the file. The mutex is not
// recursive: calling MarkUnreadable or ClearUnreadable from here would deadlock.
std::optional<std::filesystem::path> KeepAsideIfUnreadable(const std::filesystem::path& path) {
  std::lock_guard lock(UnreadableMutex());
  auto it = Unreadable().find(path);
  if (it == Unreadable().end()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // Nothing left to keep (removed by hand since).
    Unreadable().erase(it);
    return std::nullopt;
  }
  const std::optional<std::filesystem::path> aside = RenameAside(path, ec);
  if (!aside) Fail("Unable to keep aside the unreadable save file", path, ec.value());
  // Copied out first, since erasing the entry invalidates the iterator.
  const bool partly = it->second;
  Unreadable().erase(it);
  Platform::Log::Warning("The save file could not be read; kept it aside as " + aside->string());
  PostSaveFileNotice(
      {partly ? SaveFileNotice::Kind::PartlyKeptAside : SaveFileNotice::Kind::KeptAside, *aside});
  return aside;
}

// Only records the path. WriteAtomically does not look at it, so a writer has to ask IsWithheld
// first.
void Withhold(const std::filesystem::path& path) {
  std::lock_guard lock(UnreadableMutex());
  Withheld().insert(path);
}

void ClearWithheld(const std::filesystem::path& path) {
  std::lock_guard lock(UnreadableMutex());
  Withheld().erase(path);
}

bool IsWithheld(const std::filesystem::path& path) {
  std::lock_guard lock(UnreadableMutex());
  return Withheld().contains(path);
}

}  // namespace Utilities::Data::SaveFile
