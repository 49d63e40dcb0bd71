// The one writer of the save file and of its progress journal, away from the frame (on a worker,
// or in the main loop's slices where there are no threads), so that no frame ever waits for a
// disk. Submit hands it a snapshot of the records (records share their immutable picture bytes,
// so a snapshot copies no picture) and the write starts at once; it always writes the newest
// snapshot and drops the ones it never reached. Only a stream of one control (a slider dragged)
// waits for a short pause, so that it costs a write or two, not one per step. SubmitProgress
// keeps one puzzle's progress in the journal beside the save: a few kilobytes, written in a job
// of its own so that it never waits behind a whole write.
//
// Order on disk: before a whole write replaces the save, every journal entry submitted before
// its snapshot is in the journal; after it, the entries it holds are dropped from the journal.
// So a kill at any moment leaves a save and a journal that, applied over it, give the newest
// progress that reached the writer. A write that fails is kept for the main thread to report,
// and the next submitted change tries again; the file on disk is then still the last one
// written whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/work/work.h"
#include "utilities/data/local_data.h"
#include "utilities/data/progress_journal.h"

namespace Utilities::Data {

class SaveWriter {
 public:
  // Why a write failed, as far as the player needs to know.
  enum class FailureKind { NoSpace, ReadOnly, Other };
  struct Failure {
    FailureKind kind = FailureKind::Other;
    std::string message;  // for the log
  };
  // A change made once (a press) is written at once; a step of a stream of changes to one
  // control waits for the stream to pause.
  enum class Pace { AtOnce, AfterAPause };

  // Writes one snapshot to a path; throws on failure.
  using WriteFunction =
      std::function<void(const LocalData& snapshot, const std::filesystem::path& path)>;
  static void WriteToDisk(const LocalData& snapshot, const std::filesystem::path& path);

  explicit SaveWriter(WriteFunction write = WriteToDisk,
                      std::shared_ptr<Platform::Work::WorkService> work = Platform::Work::Shared());
  // Finishes the newest snapshot and journal submitted (quitting waits for them), then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues `snapshot` for `path`, replacing any snapshot still waiting. `sequence` is the
  // newest journal sequence whose progress the snapshot holds. Returns at once.
  void Submit(std::shared_ptr<const LocalData> snapshot, std::filesystem::path path,
              std::uint64_t sequence = 0, Pace pace = Pace::AtOnce);
  // Keeps `entry` as its puzzle's progress in the journal at `journalPath` (replacing that
  // puzzle's older entry). Returns at once.
  void SubmitProgress(ProgressJournal::Entry entry, std::filesystem::path journalPath);
  // Entries read from the journal at start, kept until a whole write holds them. When the file
  // held more than these (entries that were ignored), it is written again without them.
  void AdoptJournal(std::vector<ProgressJournal::Entry> entries, std::filesystem::path journalPath,
                    bool fileMatches);
  // Blocks until every snapshot and journal entry submitted so far is written (or failed); on
  // the main loop the writes happen now, within the call.
  void WaitUntilIdle();
  // The newest failure not yet taken, if the last write failed or one failed since.
  std::optional<Failure> TakeFailure();
  // Whole writes finished without a failure, and journal writes.
  std::uint64_t WritesDone() const;
  std::uint64_t JournalWritesDone() const;

  static FailureKind Classify(const std::exception& error);

  // A stream's write waits for the changes to pause this long, and never longer than
  // kLongestDelay after the first change it carries; quitting and WaitUntilIdle write at once.
  static constexpr std::chrono::milliseconds kQuietSpell{100};
  static constexpr std::chrono::milliseconds kLongestDelay{2000};
  // On the main loop a write waits, checking this often, for the pictures it carries to be
  // encoded in slices of their own, rather than encoding them within one long step.
  static constexpr std::chrono::milliseconds kPictureCheck{20};

 private:
  Platform::Work::Next Step();
  Platform::Work::Next JournalStep();
  // Writes the journal if entries changed since it was last written; false when that failed.
  // Safe from either job.
  bool FlushJournal();
  // Removes the journal file; the entries stay in memory, to be written again.
  void DropJournalFile();
  void StartJournalJobLocked();

  WriteFunction write_;
  std::shared_ptr<Platform::Work::WorkService> work_;
  mutable std::mutex mutex_;
  Platform::Work::JobRef job_;  // the job that writes, while it has snapshots to write
  bool jobRunning_ = false;
  std::shared_ptr<const LocalData> pending_;
  std::filesystem::path pendingPath_;
  std::uint64_t pendingSequence_ = 0;
  Pace pendingPace_ = Pace::AtOnce;
  int flushing_ = 0;
  std::chrono::steady_clock::time_point firstPending_;
  std::chrono::steady_clock::time_point lastSubmit_;
  bool stopping_ = false;
  std::optional<Failure> failure_;
  std::uint64_t done_ = 0;

  // The journal: the newest entry per puzzle not yet in a whole write.
  std::map<std::string, ProgressJournal::Entry> journal_;
  std::filesystem::path journalPath_;
  std::uint64_t journalVersion_ = 0;  // bumped at every change of journal_
  std::uint64_t journalWritten_ = 0;  // the version on disk
  Platform::Work::JobRef journalJob_;
  bool journalJobRunning_ = false;
  std::mutex journalFileMutex_;  // one writer of the journal file at a time
  std::uint64_t journalDone_ = 0;
};

}  // namespace Utilities::Data
