// The file side of the save: whole-file reads, atomic replacement, and keeping aside a file that
// could not be read so that the next write does not destroy it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/serialization/writer.h"
#include "utilities/data/stored_file.h"

namespace Utilities::Data::SaveFile {

// A file-system failure, with the system's error number so that the player can be told why
// (a full disk, a folder that cannot be written).
class FileError : public Platform::SystemError {
 public:
  FileError(const std::string& message, int code) : Platform::SystemError(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// The whole file; a file-system failure is a FileError naming the path.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);

// A file mapped for one pass of reading, and kept open afterwards (File()) so that what was read
// from it can refer to its bytes by offset. A failure is a Platform::SystemError naming the path.
class MappedFile {
 public:
  static MappedFile Open(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile& operator=(MappedFile&&) = delete;

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }
  const std::shared_ptr<const StoredFile>& File() const { return file_; }

 private:
  MappedFile(std::shared_ptr<const StoredFile> file, const std::uint8_t* data, std::size_t size)
      : file_(std::move(file)), data_(data), size_(size) {}
  std::shared_ptr<const StoredFile> file_;
  const std::uint8_t* data_;
  std::size_t size_;
};

// The sink a save is written into: it counts what it has taken and copies stored pictures from
// file to file in the kernel.
class FileSink : public Platform::Serialization::ByteSink {
 public:
  FileSink(int fd, const std::filesystem::path& path) : fd_(fd), path_(path) {}
  void Write(std::span<const std::uint8_t> bytes) override;
  bool CopyFromFile(int fd, std::uint64_t offset, std::size_t length) override;
  std::uint64_t Position() const override { return written_; }

 private:
  int fd_;
  const std::filesystem::path& path_;
  std::uint64_t written_ = 0;
};

// Replaces `path` with what `write` puts into the sink: a temporary file of this write's own
// in the same folder is written, flushed to disk and renamed over `path`, and the folder is
// flushed. A failure at any step (a full disk, an error thrown by `write`) removes the temporary
// file and reaches the caller; `path` is then exactly as it was. Returns the new file, open for
// reading (it stays readable whatever later replaces `path`).
std::shared_ptr<const StoredFile> WriteAtomically(const std::filesystem::path& path,
                                                  const std::function<void(FileSink&)>& write);

// Whether `name` is of a temporary file that WriteAtomically makes for a file called `target`.
bool IsTemporaryName(const std::string& name, const std::string& target);
// Removes the temporary files a run that was killed mid-write left beside `path`. Only for the
// process that holds the data folder's lock (no other write can be under way then).
void RemoveStaleTemporaries(const std::filesystem::path& path);

// The file `path` names once symbolic links are followed (`path` itself when it is none; the
// target of a link that points at nothing yet). Writes go there, so that a save file that is a
// link stays one and its target is the file that is updated.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// Renames the file `path` names to "<file>.unreadable-YYYYMMDD-HHMMSS" (local time; "-2", "-3"
// ... added if that name is taken) and returns the new path, or nullopt with `error` set when the
// rename failed.
std::optional<std::filesystem::path> RenameAside(const std::filesystem::path& path,
                                                 std::error_code& error);
// Keeps the file `path` names, as it is, under "<file>.unreadable-YYYYMMDD-HHMMSS" too (a second
// name for the same file where the file system allows it, a copy otherwise), leaving `path` in
// place until the next save replaces it. A file kept so before (the same file under such a name)
// is not kept twice. Returns where it is kept, or nullopt when it could not be.
std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& path);

// Notes that the file at `path` exists but could not be read in this run, and that it is still
// to be kept aside (as the whole file, or for the puzzles left out of it).
void MarkUnreadable(const std::filesystem::path& path, bool partly = false);
// Forgets that note (the file was read after all).
void ClearUnreadable(const std::filesystem::path& path);
// When `path` was noted as unreadable: renames it to "<path>.unreadable-YYYYMMDD-HHMMSS" (local
// time; "-2", "-3" ... added if that name is taken), logs a warning, posts the notice that tells
// the player, forgets the note and returns the new path. A failed rename is a
// Platform::SystemError and the note stays.
std::optional<std::filesystem::path> KeepAsideIfUnreadable(const std::filesystem::path& path);

// Notes that the file at `path` could not be opened in this run: it is the player's, unread, so
// nothing is written over it until a run can read it.
void Withhold(const std::filesystem::path& path);
// Forgets that note (the file was read after all).
void ClearWithheld(const std::filesystem::path& path);
bool IsWithheld(const std::filesystem::path& path);

}  // namespace Utilities::Data::SaveFile
