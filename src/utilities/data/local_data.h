// The root of the save file: the player's puzzles, the current one, the settings, the play time
// of earlier runs and the rating opt-out.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "utilities/data/puzzle_data.h"
#include "utilities/data/settings.h"

namespace Utilities::Data {

class LocalData {
 public:
  static constexpr const char* relativePath = "data.dat";
  // Megabytes of system memory at or below which Save refuses to write.
  static constexpr int minMemoryAvailable = 100;

  // version "", no play time, prompts on, a blank current record that is not in the list, no
  // puzzles, default settings.
  LocalData();

  // The first-start state: the app's version, no play time, no current puzzle, no puzzles,
  // default settings. The rating opt-out is kept.
  void Reset();

  // Replaces the six fields with those of the save file. A missing file is an error naming the
  // path; a file that cannot be read logs one warning and is an error; either way this record
  // keeps its values and the file stays where it is. An unreadable file is also kept under
  // another name, which the player is told (SaveFileNotice), so the next Save cannot destroy
  // it; a file that cannot be opened at all is not written in this run (the player is told
  // too). A record that cannot be played is left out with one warning naming it, the others
  // load, and the file is kept aside the same way.
  void Load();

  // Writes this record and everything it reaches to the save file, atomically: a failure at any
  // point leaves the previous file as it was. Refused, writing nothing, when the system memory
  // is minMemoryAvailable megabytes or less. Skipped, with a notice to the player, for a file
  // that Load could not open. Afterwards the pictures are read from the new file.
  void Save() const;
  // The same, to another path (the save writer's thread, with the path taken on the main thread).
  void SaveTo(const std::filesystem::path& path) const;

  // A copy of the stored fields for the save writer: records are copied (the list and the
  // current puzzle stay one record where they were), pictures' bytes are shared, not copied.
  std::shared_ptr<const LocalData> Snapshot() const;

  // The persistent data folder joined with relativePath.
  static std::string PathToFile();

  std::string version;
  float timePlayedBefore = 0.0f;
  bool dontShowRateNotifications = false;
  std::shared_ptr<PuzzleData> currentPuzzle;  // null, or one of `puzzles` (the same record)
  std::vector<std::shared_ptr<PuzzleData>> puzzles;
  Settings settings;
};

}  // namespace Utilities::Data
