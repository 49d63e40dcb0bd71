// The progress journal: a small file beside the save that keeps, for each puzzle whose play has
// changed since the save was last written whole, where its pieces lie and its times. A drop
// writes this file only (a few kilobytes), not the whole collection; the next whole write of the
// save folds the entries in and drops them. A reader that knows only the save sees the last whole
// write; the game applies the journal over it when it starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/data/puzzle_data.h"

namespace Utilities::Data {

class ProgressJournal {
 public:
  static constexpr const char* fileName = "progress.json";
  // The layout of the file; a file of a later layout is left alone.
  static constexpr int kFormat = 1;

  // One puzzle's progress: everything of its record that play changes, whole, so that applying
  // an entry twice is the same as applying it once.
  struct Entry {
    std::string guid;
    int puzzleSize = 0;
    int rows = 0;
    int columns = 0;
    std::vector<CellPosition> cells;  // row-major, kEmptyCell for an empty cell
    int currentTime = 0;
    int bestTime = 0;
    bool firstTime = true;
    // Orders the entries against the whole writes of one run (see SaveWriter).
    std::uint64_t sequence = 0;

    static Entry Of(const PuzzleData& record, std::uint64_t sequence);
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  struct ReadResult {
    std::vector<Entry> entries;
    std::vector<std::string> warnings;  // what was left out, and why
  };

  static std::filesystem::path PathBeside(const std::filesystem::path& saveFile);

  static std::string Encode(const std::vector<Entry>& entries);
  // Never throws: a file that does not parse, or of a later layout, gives no entries and a
  // warning; an entry that is not whole is left out with a warning, the others are kept.
  static ReadResult Decode(std::string_view text);
  // No file: no entries, no warning.
  static ReadResult Read(const std::filesystem::path& path);
  // Replaces the file atomically (flushed before the rename), or removes it when there is
  // nothing to keep. A failure is an error and leaves the old file.
  static void Write(const std::filesystem::path& path, const std::vector<Entry>& entries);

  // Puts the entry's progress into the record with its GUID. A GUID the list does not hold or
  // a record of another size changes nothing and gives the reason in `why`.
  static bool Apply(const Entry& entry, const std::vector<std::shared_ptr<PuzzleData>>& puzzles,
                    std::string& why);
};

}  // namespace Utilities::Data
