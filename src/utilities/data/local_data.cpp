#include "utilities/data/local_data.h"

#include <filesystem>

#include "platform/core/errors.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "utilities/data/save_file.h"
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

void LocalData::Load() {
  const std::filesystem::path path = PathToFile();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    throw Platform::SystemError("Unable to load data @" + path.string());
  LocalData read;
  try {
    read = SaveFormat::ReadFile(path);
  } catch (const std::exception& error) {
    Platform::Log::Warning(error.what());
    SaveFile::MarkUnreadable(path);
    throw;
  }
  SaveFile::ClearUnreadable(path);
  version = std::move(read.version);
  timePlayedBefore = read.timePlayedBefore;
  dontShowRateNotifications = read.dontShowRateNotifications;
  currentPuzzle = std::move(read.currentPuzzle);
  puzzles = std::move(read.puzzles);
  settings = read.settings;
}

void LocalData::Save() const {
  const int memory = Platform::Device::SystemMemorySizeMb();
  if (memory <= minMemoryAvailable)
    throw Platform::SystemError("Not enough space on device -> " + std::to_string(memory) + " mb.");
  const std::filesystem::path path = PathToFile();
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
