// Keeping the data folder beyond the file system the game writes to. On the desktop that file
// system is the disk, flushed by the writer, and nothing more is needed; in a browser the data
// folder lives in memory and is copied to the browser's IndexedDB after every write.
#pragma once

#include <filesystem>

namespace Platform::Storage {

// Called after a file in `folder` was replaced. Throws Platform::SystemError when the previous
// copy to durable storage failed, so that failure reaches whoever saves, as a failed write does.
void Persist(const std::filesystem::path& folder);

}  // namespace Platform::Storage
