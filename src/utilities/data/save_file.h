// The file side of the save: whole-file reads, atomic replacement, and keeping aside a file that
// could not be read so that the next write does not destroy it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "platform/serialization/writer.h"

namespace Utilities::Data::SaveFile {

// The whole file; a file-system failure is a Platform::SystemError naming the path.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);

// Replaces `path` with what `write` puts into the sink: a temporary file in the same folder is
// written, flushed to disk and renamed over `path`, and the folder is flushed. A failure at any
// step (a full disk, an error thrown by `write`) removes the temporary file and reaches the
// caller; `path` is then exactly as it was.
void WriteAtomically(const std::filesystem::path& path,
                     const std::function<void(Platform::Serialization::ByteSink&)>& write);

// The temporary file WriteAtomically uses for `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Notes that the file at `path` exists but could not be read in this run.
void MarkUnreadable(const std::filesystem::path& path);
// Forgets that note (the file was read after all).
void ClearUnreadable(const std::filesystem::path& path);
// When `path` was noted as unreadable: renames it to "<path>.unreadable-YYYYMMDD-HHMMSS" (local
// time; "-2", "-3" ... added if that name is taken), logs a warning, forgets the note and returns
// the new path. A failed rename is a Platform::SystemError and the note stays.
std::optional<std::filesystem::path> KeepAsideIfUnreadable(const std::filesystem::path& path);

}  // namespace Utilities::Data::SaveFile
