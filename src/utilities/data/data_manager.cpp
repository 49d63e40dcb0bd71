/*
 * Holds the saved data in memory and turns changes of it into background writes. A setter changes
 * the record and submits a snapshot; progress on the current puzzle goes into the list, then the
 * journal, and then, unless it is just a drop, into a snapshot as well. One counter, sequence_,
 * links the two paths: a journal entry takes the next number, and a snapshot is submitted with the
 * number reached so far. Initialize must run first, since it reads the save and the journal and
 * raises the counter past the entries it applied.
 */
#include "utilities/data/data_manager.h"

#include <algorithm>
#include <filesystem>

#include "platform/errors/contract.h"
#include "platform/log/log.h"
#include "utilities/data/save_file.h"

namespace Utilities::Data {

DataManager::DataManager() : writer_(std::make_unique<SaveWriter>()) {}

DataManager::~DataManager() = default;

LocalData& DataManager::Data() {
  if (!data) data = std::make_unique<LocalData>();
  return *data;
}

PuzzleData& DataManager::Current() {
  // Only null is refused: a blank record passes here, although CurrentExists answers false for it.
  PLATFORM_CHECK(Data().currentPuzzle != nullptr, "there is no current puzzle");
  return *Data().currentPuzzle;
}

bool DataManager::CurrentExists() {
  return Data().currentPuzzle != nullptr && !Data().currentPuzzle->isNull;
}

bool DataManager::DontShowRateNotifications() {
  return Data().dontShowRateNotifications;
}
void DataManager::SetDontShowRateNotifications(bool value) {
  Data().dontShowRateNotifications = value;
  Save();
}

float DataManager::TimePlayedBefore() {
  return Data().timePlayedBefore;
}
void DataManager::SetTimePlayedBefore(float value) {
  Data().timePlayedBefore = value;
  Save();
}

std::shared_ptr<PuzzleData> DataManager::CurrentPuzzle() {
  return Data().currentPuzzle;
}
std::vector<std::shared_ptr<PuzzleData>>& DataManager::Puzzles() {
  return Data().puzzles;
}
int DataManager::CurrentTime() {
  return Current().currentTime;
}
int DataManager::BestTime() {
  return Current().bestTime;
}

bool DataManager::ShowBackground() {
  return Current().showBackground;
}
void DataManager::SetShowBackground(bool value) {
  Current().showBackground = value;
  Save();
}

bool DataManager::ShowTimer() {
  return Data().settings.showTimer;
}
void DataManager::SetShowTimer(bool value) {
  Data().settings.showTimer = value;
  Save();
}

float DataManager::MusicVolume() {
  return Data().settings.musicVolume;
}
void DataManager::SetMusicVolume(float value) {
  Data().settings.musicVolume = value;
  // MusicVolume returns the new value at once; only the write waits for the slider to pause.
  Save(SaveWriter::Pace::AfterAPause);
}

float DataManager::SFXVolume() {
  return Data().settings.sfxVolume;
}
void DataManager::SetSFXVolume(float value) {
  Data().settings.sfxVolume = value;
  Save(SaveWriter::Pace::AfterAPause);
}

void DataManager::Initialize() {
  const std::string path = LocalData::PathToFile();
  WaitForSaves();  // a reset reads what the last change wrote
  SaveFile::RemoveStaleTemporaries(path);
  SaveFile::RemoveStaleTemporaries(ProgressJournal::PathBeside(path));
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Load();
    // Comes after Load because entries are matched by guid and size against the records just read.
    ApplyJournal(path);
    Platform::Log::Info("Loaded local data @" + path);
  } else {
    // Reset leaves the current puzzle null, so calls that go through Current fail until a puzzle
    // is created or loaded.
    Data().Reset();
    Save();
    Platform::Log::Info("Initializing local data @" + path);
  }
}

void DataManager::CreatePuzzle(std::shared_ptr<PuzzleData> puzzleData) {
  // Copied before the move below, which empties the argument. The list and the current puzzle
  // share one record, and Snapshot relies on that to recognise the current one by its pointer.
  Data().currentPuzzle = puzzleData;
  Data().puzzles.push_back(std::move(puzzleData));
  Save();
}

void DataManager::LoadPuzzle(const std::string& guid) {
  auto& puzzles = Data().puzzles;
  auto it = std::find_if(puzzles.begin(), puzzles.end(),
                         [&](const auto& p) { return p && p->guid == guid; });
  if (it != puzzles.end())
    Data().currentPuzzle = *it;
  else
    Platform::Log::Error("Unable to load puzzle with id: " + guid);
  Save();
}

void DataManager::DeletePuzzle(const std::shared_ptr<PuzzleData>& puzzleData) {
  if (Data().currentPuzzle && puzzleData && Data().currentPuzzle->guid == puzzleData->guid)
    Data().currentPuzzle = nullptr;
  auto& puzzles = Data().puzzles;
  auto it = std::find(puzzles.begin(), puzzles.end(), puzzleData);
  if (it != puzzles.end()) puzzles.erase(it);
  Save();
}

void DataManager::RestorePuzzle(std::shared_ptr<PuzzleData> puzzleData, std::size_t index,
                                std::shared_ptr<PuzzleData> current) {
  auto& puzzles = Data().puzzles;
  // The index is capped because an iterator past the end is invalid: index 5 in a list of 3
  // inserts at 3, the end.
  puzzles.insert(puzzles.begin() + static_cast<std::ptrdiff_t>(std::min(index, puzzles.size())),
                 std::move(puzzleData));
  if (current) Data().currentPuzzle = std::move(current);
  Save();
}

// Needs a current puzzle; the callers go through Current first, which checks it. Only the first
// record with the guid is replaced, and the list stays as it is when none matches.
void DataManager::StoreCurrentInList() {
  const std::shared_ptr<PuzzleData>& current = Data().currentPuzzle;
  for (auto& puzzle : Data().puzzles) {
    if (puzzle && puzzle->guid == current->guid) {
      puzzle = current;
      return;
    }
  }
}

void DataManager::SaveCurrentPuzzle(const PieceGridView& puzzle, int time) {
  Current().Update(puzzle, time);
  StoreCurrentInList();
  // Journalled before Save so that the snapshot carries the new entry's number: with sequence_ at
  // 7, the entry becomes 8 and the snapshot is submitted with 8. The other way round, the snapshot
  // would be marked 7 although it already holds this progress.
  JournalCurrent();
  Save();
}

void DataManager::KeepProgress(const PieceGridView& puzzle, int time) {
  Current().Update(puzzle, time);
  StoreCurrentInList();
  JournalCurrent();
}

void DataManager::ResetCurrentPuzzle() {
  Current().Reset();
  StoreCurrentInList();
  JournalCurrent();
  Save();
}

void DataManager::JournalCurrent() {
  // Every change of a puzzle's progress goes through the journal, whole writes included: a
  // journal entry left from before would otherwise be applied over a newer save after a kill.
  const PuzzleData& current = Current();
  if (current.isNull || !current.puzzleState) return;
  writer_->SubmitProgress(ProgressJournal::Entry::Of(current, ++sequence_),
                          ProgressJournal::PathBeside(LocalData::PathToFile()));
}

void DataManager::ApplyJournal(const std::string& savePath) {
  const std::filesystem::path journalPath = ProgressJournal::PathBeside(savePath);
  ProgressJournal::ReadResult read = ProgressJournal::Read(journalPath);
  for (const std::string& warning : read.warnings)
    Platform::Log::Warning(warning);
  std::vector<ProgressJournal::Entry> applied;
  for (ProgressJournal::Entry& entry : read.entries) {
    std::string why;
    if (!ProgressJournal::Apply(entry, Data().puzzles, why)) {
      // A refused entry costs only itself; the entries after it are still applied.
      Platform::Log::Warning("Progress journal: " + why + "; the entry is ignored");
      continue;
    }
    // Keeps new numbers above the applied ones: after entries 5 and 9 the counter is 9, and the
    // next entry becomes 10.
    sequence_ = std::max(sequence_, entry.sequence);
    applied.push_back(std::move(entry));
  }
  if (!applied.empty())
    Platform::Log::Info("Applied the progress of " + std::to_string(applied.size()) +
                        " puzzle(s) kept since the last save");
  // True only if what is adopted is all the file held. With three entries read and one refused, 2
  // differs from 3 and the result is false; a missing journal gives no warnings and 0 equals 0, so
  // true.
  const bool fileMatches = read.warnings.empty() && applied.size() == read.entries.size();
  writer_->AdoptJournal(std::move(applied), journalPath, fileMatches);
}

void DataManager::CurrentPuzzleIsCompleted(int elapsedTime) {
  // Recorded before the reset empties the puzzle's time. The reset then journals and saves, so
  // both changes reach the disk together.
  Current().Completed(elapsedTime);
  ResetCurrentPuzzle();
}

void DataManager::Load() {
  // The file on disk is the newest only once the writes still under way are done.
  WaitForSaves();
  Data().Load();
}
void DataManager::Save(SaveWriter::Pace pace) {
  // The writer gets a copy of the records, so changes made after this call wait for the next save.
  writer_->Submit(Data().Snapshot(), LocalData::PathToFile(), sequence_, pace);
}

void DataManager::WaitForSaves() {
  writer_->WaitUntilIdle();
}

std::optional<SaveWriter::Failure> DataManager::TakeSaveFailure() {
  return writer_->TakeFailure();
}
void DataManager::ResetAllData() {
  Initialize();
}

}  // namespace Utilities::Data
