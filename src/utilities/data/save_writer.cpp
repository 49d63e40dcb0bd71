#include "utilities/data/save_writer.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "utilities/data/save_file.h"

namespace Utilities::Data {

void SaveWriter::WriteToDisk(const LocalData& snapshot, const std::filesystem::path& path) {
  snapshot.SaveTo(path);
}

SaveWriter::SaveWriter(WriteFunction write, std::shared_ptr<Platform::Work::WorkService> work)
    : write_(std::move(write)), work_(std::move(work)) {}

SaveWriter::~SaveWriter() {
  Platform::Work::JobRef job, journalJob;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    job = job_;
    journalJob = journalJob_;
  }
  work_->Finish(journalJob);
  work_->Finish(job);
}

void SaveWriter::Submit(std::shared_ptr<const LocalData> snapshot, std::filesystem::path path,
                        std::uint64_t sequence, Pace pace) {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (!pending_) firstPending_ = now;
  lastSubmit_ = now;
  // A press waiting to be written is not held back by a slider dragged after it.
  if (!pending_ || pendingPace_ != Pace::AtOnce) pendingPace_ = pace;
  pending_ = std::move(snapshot);
  pendingPath_ = std::move(path);
  pendingSequence_ = std::max(pendingSequence_, sequence);
  if (!jobRunning_) {
    jobRunning_ = true;
    job_ =
        work_->Submit("save", [this](Platform::Work::SteadyClock::time_point) { return Step(); });
  }
}

void SaveWriter::SubmitProgress(ProgressJournal::Entry entry, std::filesystem::path journalPath) {
  std::lock_guard lock(mutex_);
  journalPath_ = std::move(journalPath);
  std::string guid = entry.guid;
  journal_.insert_or_assign(std::move(guid), std::move(entry));
  ++journalVersion_;
  StartJournalJobLocked();
}

void SaveWriter::AdoptJournal(std::vector<ProgressJournal::Entry> entries,
                              std::filesystem::path journalPath, bool fileMatches) {
  std::lock_guard lock(mutex_);
  journalPath_ = std::move(journalPath);
  for (ProgressJournal::Entry& entry : entries) {
    std::string guid = entry.guid;
    journal_.insert_or_assign(std::move(guid), std::move(entry));
  }
  ++journalVersion_;
  // The file holds these already; it is written again only once they change.
  if (fileMatches) journalWritten_ = journalVersion_;
}

void SaveWriter::StartJournalJobLocked() {
  if (journalJobRunning_) return;
  journalJobRunning_ = true;
  journalJob_ = work_->Submit(
      "progress", [this](Platform::Work::SteadyClock::time_point) { return JournalStep(); });
}

void SaveWriter::WaitUntilIdle() {
  Platform::Work::JobRef job, journalJob;
  {
    std::lock_guard lock(mutex_);
    ++flushing_;  // whoever waits wants the file now, not after a quiet spell
    job = job_;
    journalJob = journalJob_;
  }
  work_->Finish(journalJob);
  work_->Finish(job);
  std::lock_guard lock(mutex_);
  --flushing_;
}

std::optional<SaveWriter::Failure> SaveWriter::TakeFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

std::uint64_t SaveWriter::WritesDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

std::uint64_t SaveWriter::JournalWritesDone() const {
  std::lock_guard lock(mutex_);
  return journalDone_;
}

SaveWriter::FailureKind SaveWriter::Classify(const std::exception& error) {
  const auto* file = dynamic_cast<const SaveFile::FileError*>(&error);
  if (file == nullptr) return FailureKind::Other;
  switch (file->Code()) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FailureKind::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM:
      return FailureKind::ReadOnly;
    default:
      return FailureKind::Other;
  }
}

namespace {

bool PicturesEncoded(const LocalData& data) {
  const auto encoded = [](const std::shared_ptr<PuzzleData>& p) {
    return p == nullptr || p->serializedSprite == nullptr || p->serializedSprite->IsReady();
  };
  return encoded(data.currentPuzzle) &&
         std::all_of(data.puzzles.begin(), data.puzzles.end(), encoded);
}

template <typename F>
std::optional<SaveWriter::Failure> Attempt(F&& write) {
  try {
    write();
  } catch (const std::exception& error) {
    return SaveWriter::Failure{SaveWriter::Classify(error), error.what()};
  } catch (...) {
    return SaveWriter::Failure{SaveWriter::FailureKind::Other, "unknown error"};
  }
  return std::nullopt;
}

}  // namespace

bool SaveWriter::FlushJournal() {
  std::lock_guard file(journalFileMutex_);
  std::vector<ProgressJournal::Entry> entries;
  std::filesystem::path path;
  std::uint64_t version = 0;
  {
    std::lock_guard lock(mutex_);
    if (journalWritten_ == journalVersion_ || journalPath_.empty()) return true;
    version = journalVersion_;
    path = journalPath_;
    entries.reserve(journal_.size());
    for (const auto& [guid, entry] : journal_)
      entries.push_back(entry);
  }
  std::optional<Failure> failure = Attempt([&] { ProgressJournal::Write(path, entries); });
  std::lock_guard lock(mutex_);
  if (failure) {
    failure_ = std::move(failure);
    return false;  // tried again with the next change
  }
  journalWritten_ = std::max(journalWritten_, version);
  ++journalDone_;
  return true;
}

void SaveWriter::DropJournalFile() {
  std::lock_guard file(journalFileMutex_);
  std::filesystem::path path;
  {
    std::lock_guard lock(mutex_);
    path = journalPath_;
    journalWritten_ = 0;  // what is in memory is written again later
    ++journalVersion_;
  }
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

Platform::Work::Next SaveWriter::JournalStep() {
  FlushJournal();
  std::lock_guard lock(mutex_);
  if (journalWritten_ != journalVersion_ && !failure_) return Platform::Work::Next::Again();
  journalJobRunning_ = false;
  return Platform::Work::Next::Done();
}

Platform::Work::Next SaveWriter::Step() {
  using Platform::Work::Next;
  std::unique_lock lock(mutex_);
  if (!pending_) {
    jobRunning_ = false;  // the next Submit starts a new job
    return Next::Done();
  }
  if (!stopping_ && flushing_ == 0) {
    const auto now = std::chrono::steady_clock::now();
    // A slider dragged is written once it pauses, or at least every kLongestDelay.
    if (pendingPace_ == Pace::AfterAPause) {
      const auto due = std::min(lastSubmit_ + kQuietSpell, firstPending_ + kLongestDelay);
      if (now < due) return Next::At(due);
    }
    if (!work_->RunsOnThreads() && !PicturesEncoded(*pending_))
      return Next::At(now + kPictureCheck);
  }
  std::shared_ptr<const LocalData> snapshot = std::move(pending_);
  const std::filesystem::path path = std::move(pendingPath_);
  const std::uint64_t sequence = std::exchange(pendingSequence_, 0);
  pending_.reset();
  lock.unlock();

  // The progress this snapshot holds reaches the journal before the save is replaced, so the
  // journal is never older than the save it is applied over. A journal that cannot be brought
  // up to date (a full disk) goes instead: the snapshot holds its progress too.
  if (!FlushJournal()) DropJournalFile();
  std::optional<Failure> failure = Attempt([&] { write_(*snapshot, path); });
  // The snapshot goes before the lock is taken again: freeing it can take a while.
  snapshot.reset();
  lock.lock();
  if (failure) {
    failure_ = std::move(failure);
  } else {
    ++done_;
    // The save now holds these entries' progress: the journal can let them go.
    const std::size_t before = journal_.size();
    std::erase_if(journal_, [&](const auto& item) { return item.second.sequence <= sequence; });
    if (journal_.size() != before) ++journalVersion_;
  }
  lock.unlock();
  FlushJournal();
  return Next::Again();  // a newer snapshot may have come during the write
}

}  // namespace Utilities::Data
