#include "utilities/data/local_data.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/device/device.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "utilities/data/progress_journal.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_file_notices.h"
#include "utilities/data/save_format.h"

namespace Utilities::Data {

LocalData::LocalData() : currentPuzzle(std::make_shared<PuzzleData>()) {}

std::string LocalData::PathToFile() {
  return Platform::Device::PathJoin(Platform::Device::PersistentDataPath(), relativePath);
}

void LocalData::Reset() {
  version = Platform::Device::AppVersion();
  timePlayedBefore = 0.0f;
  currentPuzzle = nullptr;
  puzzles.clear();
  settings = Settings{};
}

namespace {

// Keeps the file that could not be read (or not all of it) under another name at once, so that
// the next save, which replaces it, loses nothing of it, and tells the player where it is. Where
// no second name can be made, the file is renamed aside before the next write instead.
void KeepAside(const std::filesystem::path& path, bool partly) {
  const std::optional<std::filesystem::path> aside = SaveFile::KeepCopyAside(path);
  if (!aside) {
    SaveFile::MarkUnreadable(path, partly);
    return;
  }
  // The play kept since the file's last whole write belongs with it.
  const std::filesystem::path journal = ProgressJournal::PathBeside(path);
  std::error_code ec;
  if (std::filesystem::exists(journal, ec)) SaveFile::KeepCopyAside(journal);
  SaveFile::ClearUnreadable(path);
  Platform::Log::Info("The save file could not be read; kept a copy as " + aside->string());
  PostSaveFileNotice(
      {partly ? SaveFileNotice::Kind::PartlyKeptAside : SaveFileNotice::Kind::KeptAside, *aside});
}

}  // namespace

void LocalData::Load() {
  const std::filesystem::path path = PathToFile();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    throw Platform::SystemError("Unable to load data @" + path.string());
  LocalData read;
  SaveFormat::ReadReport report;
  try {
    read = SaveFormat::ReadFile(path, &report);
  } catch (const SaveFile::FileError& error) {
    Platform::Log::Warning(error.what());
    if (error.Code() == ENOENT)
      throw Platform::SystemError("Unable to load data @" + path.string());
    // A file that cannot be opened (no permission, not a file) is not a broken one: it stays
    // where it is, and nothing is written over it in this run.
    SaveFile::Withhold(path);
    SaveFile::Withhold(ProgressJournal::PathBeside(path));
    PostSaveFileNotice({SaveFileNotice::Kind::NotOpened, path});
    throw;
  } catch (const std::exception& error) {
    Platform::Log::Warning(error.what());
    KeepAside(path, false);
    throw;
  }
  for (const std::string& warning : report.warnings)
    Platform::Log::Warning(warning);
  // The records that load are played; the file with the ones left out is kept as it was.
  SaveFile::ClearWithheld(path);
  SaveFile::ClearWithheld(ProgressJournal::PathBeside(path));
  if (report.refusedRecords > 0)
    KeepAside(path, true);
  else
    SaveFile::ClearUnreadable(path);
  version = std::move(read.version);
  timePlayedBefore = read.timePlayedBefore;
  dontShowRateNotifications = read.dontShowRateNotifications;
  currentPuzzle = std::move(read.currentPuzzle);
  puzzles = std::move(read.puzzles);
  settings = read.settings;
}

void LocalData::Save() const {
  SaveTo(PathToFile());
}

namespace {
// A record's stored fields; the decoded picture a record may hold is left out (it belongs to
// the main thread), the picture's bytes are shared.
std::shared_ptr<PuzzleData> StoredCopy(const PuzzleData& p) {
  auto copy = std::make_shared<PuzzleData>(p.guid);
  copy->puzzleName = p.puzzleName;
  copy->puzzleSize = p.puzzleSize;
  copy->serializedSprite = p.serializedSprite;
  copy->showBackground = p.showBackground;
  copy->puzzleState = p.puzzleState;
  copy->isNull = p.isNull;
  copy->currentTime = p.currentTime;
  copy->bestTime = p.bestTime;
  copy->firstTime = p.firstTime;
  return copy;
}
}  // namespace

std::shared_ptr<const LocalData> LocalData::Snapshot() const {
  auto snapshot = std::make_shared<LocalData>();
  snapshot->version = version;
  snapshot->timePlayedBefore = timePlayedBefore;
  snapshot->dontShowRateNotifications = dontShowRateNotifications;
  snapshot->settings = settings;
  snapshot->puzzles.reserve(puzzles.size());
  snapshot->currentPuzzle = nullptr;
  for (const auto& p : puzzles) {
    snapshot->puzzles.push_back(p ? StoredCopy(*p) : nullptr);
    if (p && p == currentPuzzle) snapshot->currentPuzzle = snapshot->puzzles.back();
  }
  // A current record that is not in the list (a blank one) is written on its own.
  if (currentPuzzle && !snapshot->currentPuzzle)
    snapshot->currentPuzzle = StoredCopy(*currentPuzzle);
  return snapshot;
}

void LocalData::SaveTo(const std::filesystem::path& path) const {
  const int memory = Platform::Device::SystemMemorySizeMb();
  if (memory <= minMemoryAvailable)
    throw Platform::SystemError("Not enough space on device -> " + std::to_string(memory) + " mb.");
  if (SaveFile::IsWithheld(path)) {
    // The player's file, which this run could not open: it is not written over. The player is
    // reminded that nothing is being saved.
    PostSaveFileNotice({SaveFileNotice::Kind::NotOpened, path});
    return;
  }
  SaveFile::KeepAsideIfUnreadable(path);
  std::vector<SaveFormat::PicturePlacement> placements;
  const std::shared_ptr<const StoredFile> written =
      SaveFile::WriteAtomically(path, [&](SaveFile::FileSink& sink) {
        placements.clear();
        SaveFormat::Write(*this, sink, &placements);
      });
  // The pictures are read from the new file from now on, so the old one (and any picture bytes
  // held in memory) can go.
  for (const SaveFormat::PicturePlacement& placed : placements)
    placed.sprite->SetStored({written, placed.offset, placed.length});
}

}  // namespace Utilities::Data
