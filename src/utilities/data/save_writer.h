// The one job that writes the save file, away from the frame (on a worker, or in the main loop's
// slices where there are no threads), so that no frame ever waits for a disk. Submit hands it a
// snapshot of the records (records share their immutable picture bytes, so a snapshot copies
// no picture); it always writes the newest snapshot and drops the ones it never reached, waiting
// for a stream of changes to pause so that a drag costs a write or two, not one per step. A write
// that fails is kept for the main thread to report, and the next submitted change tries again;
// the file on disk is then still the last one written whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/work/work.h"
#include "utilities/data/local_data.h"

namespace Utilities::Data {

class SaveWriter {
 public:
  // Why a write failed, as far as the player needs to know.
  enum class FailureKind { NoSpace, ReadOnly, Other };
  struct Failure {
    FailureKind kind = FailureKind::Other;
    std::string message;  // for the log
  };

  // Writes one snapshot to a path; throws on failure.
  using WriteFunction =
      std::function<void(const LocalData& snapshot, const std::filesystem::path& path)>;
  static void WriteToDisk(const LocalData& snapshot, const std::filesystem::path& path);

  explicit SaveWriter(WriteFunction write = WriteToDisk,
                      std::shared_ptr<Platform::Work::WorkService> work = Platform::Work::Shared());
  // Finishes the newest snapshot submitted (quitting waits for the last write), then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `snapshot` for `path`, replacing any snapshot still waiting. Returns at once.
  void Submit(std::shared_ptr<const LocalData> snapshot, std::filesystem::path path);
  // Blocks until every snapshot submitted so far is written (or failed); on the main loop the
  // write happens now, within the call.
  void WaitUntilIdle();
  // The newest failure not yet taken, if the last write failed or one failed since.
  std::optional<Failure> TakeFailure();
  // Writes finished without a failure, and writes that failed.
  std::uint64_t WritesDone() const;
  std::uint64_t WritesFailed() const;

  static FailureKind Classify(const std::exception& error);

  // A write waits for the changes to pause this long, and never longer than kLongestDelay after
  // the first change it carries; quitting and WaitUntilIdle write at once.
  static constexpr std::chrono::milliseconds kQuietSpell{150};
  static constexpr std::chrono::milliseconds kLongestDelay{2000};
  // On the main loop a write waits, checking this often, for the pictures it carries to be
  // encoded in slices of their own, rather than encoding them within one long step.
  static constexpr std::chrono::milliseconds kPictureCheck{20};

 private:
  Platform::Work::Next Step();

  WriteFunction write_;
  std::shared_ptr<Platform::Work::WorkService> work_;
  mutable std::mutex mutex_;
  Platform::Work::JobRef job_;  // the job that writes, while it has snapshots to write
  bool jobRunning_ = false;
  std::shared_ptr<const LocalData> pending_;
  std::filesystem::path pendingPath_;
  int flushing_ = 0;
  std::chrono::steady_clock::time_point firstPending_;
  std::chrono::steady_clock::time_point lastSubmit_;
  bool stopping_ = false;
  std::optional<Failure> failure_;
  std::uint64_t done_ = 0;
  std::uint64_t failed_ = 0;
};

}  // namespace Utilities::Data
