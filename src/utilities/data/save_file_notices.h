// What the player is to be told about the save file itself (a file kept aside, a file that could
// not be opened): posted where it happens, on the main thread or the save writer's, and taken by
// whatever shows notices, so that the data side never reaches a widget.
#pragma once

#include <filesystem>
#include <vector>

namespace Utilities::Data {

struct SaveFileNotice {
  enum class Kind {
    KeptAside,        // the file could not be read; `path` is the copy kept of it
    PartlyKeptAside,  // some puzzles could not be read and are left out; `path` is the copy
    NotOpened,        // the file could not be opened and is not written; `path` is the file
  };
  Kind kind;
  std::filesystem::path path;

  bool operator==(const SaveFileNotice&) const = default;
};

void PostSaveFileNotice(SaveFileNotice notice);
// The notices posted since the last call, oldest first.
std::vector<SaveFileNotice> TakeSaveFileNotices();

}  // namespace Utilities::Data
