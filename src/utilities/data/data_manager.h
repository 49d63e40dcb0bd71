// The one service through which the scenes read and change the saved data. Every operation that
// changes saved data (and LoadPuzzle) saves: it hands a snapshot to the save writer and returns
// at once; the write starts at once, the newest state is always the one written, and the
// service's end waits for the last write. Play between saves (each drop) is kept in the progress
// journal beside the save, which costs a few kilobytes instead of the whole collection; the
// journal is applied when the save is read and folded into the next whole write. Owned by the
// services hub, which calls Initialize once when it is created.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "utilities/data/local_data.h"
#include "utilities/data/save_writer.h"

namespace Utilities::Data {

class DataManager {
 public:
  DataManager();
  // Waits for the last save to be written.
  ~DataManager();
  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // The in-memory record, constructed with its defaults at the first access.
  LocalData& Data();

  // A current puzzle exists and is not blank.
  bool CurrentExists();
  bool DontShowRateNotifications();
  void SetDontShowRateNotifications(bool value);
  float TimePlayedBefore();
  void SetTimePlayedBefore(float value);
  std::shared_ptr<PuzzleData> CurrentPuzzle();
  // The list itself, not a copy.
  std::vector<std::shared_ptr<PuzzleData>>& Puzzles();
  // These three need a current puzzle (a contract error otherwise).
  int CurrentTime();
  int BestTime();
  bool ShowBackground();
  // Sets the flag on the current puzzle and writes the file (the board and the running
  // attempt's time are not part of this write's change).
  void SetShowBackground(bool value);
  bool ShowTimer();
  void SetShowTimer(bool value);
  float MusicVolume();
  void SetMusicVolume(float value);
  float SFXVolume();
  void SetSFXVolume(float value);

  // Loads the save file when there is one ("Loaded local data @" and the path), otherwise puts
  // the record into its first-start state and writes a first file ("Initializing local data @").
  // An unreadable file's error reaches the caller; the record keeps its defaults. Temporary
  // files that a killed run left in the data folder are removed first.
  void Initialize();
  // Appends the puzzle, makes it current, writes.
  void CreatePuzzle(std::shared_ptr<PuzzleData> puzzleData);
  // Makes the first puzzle with this guid current, or logs "Unable to load puzzle with id: "
  // at error level and keeps the current one; writes in both cases.
  void LoadPuzzle(const std::string& guid);
  // Clears the current puzzle if it has the same guid, removes that very record from the list
  // (if it is there), writes.
  void DeletePuzzle(const std::shared_ptr<PuzzleData>& puzzleData);
  // Takes back a DeletePuzzle: the record goes back at `index` of the list (at its end when the
  // list is shorter) and `current`, when not null, becomes the current puzzle again; writes.
  void RestorePuzzle(std::shared_ptr<PuzzleData> puzzleData, std::size_t index,
                     std::shared_ptr<PuzzleData> current);
  // Records the board and adds `time` seconds to the current puzzle, writes.
  void SaveCurrentPuzzle(const PieceGridView& puzzle, int time);
  // The same change, kept in the progress journal only (a drop): durable within moments, and
  // in the save file at its next whole write.
  void KeepProgress(const PieceGridView& puzzle, int time);
  // Empties the current puzzle's board and its time (best time kept), writes.
  void ResetCurrentPuzzle();
  // Records a completion on the current puzzle, then resets it (which writes).
  void CurrentPuzzleIsCompleted(int elapsedTime);
  void Load();
  // Hands a snapshot of the record to the save writer; does not wait for the disk. A step of a
  // stream of changes (a slider dragged) is written once the stream pauses.
  void Save(SaveWriter::Pace pace = SaveWriter::Pace::AtOnce);
  // Blocks until every save made so far is on disk (or has failed).
  void WaitForSaves();
  // The newest save failure not yet reported, if any; the caller tells the player.
  std::optional<SaveWriter::Failure> TakeSaveFailure();
  const SaveWriter& Writer() const { return *writer_; }
  // Initialize again: reloads an existing file, clearing nothing.
  void ResetAllData();

 private:
  PuzzleData& Current();
  // Puts the current record into the list in place of the element with its guid.
  void StoreCurrentInList();
  // Hands the current puzzle's progress to the journal.
  void JournalCurrent();
  // Applies the journal beside the save file over the records just read.
  void ApplyJournal(const std::string& savePath);

  std::unique_ptr<LocalData> data;
  std::unique_ptr<SaveWriter> writer_;
  std::uint64_t sequence_ = 0;  // of the newest journal entry made
};

}  // namespace Utilities::Data
