#include "utilities/data/save_writer.h"

#include <algorithm>
#include <cerrno>

#include "utilities/data/save_file.h"

namespace Utilities::Data {

void SaveWriter::WriteToDisk(const LocalData& snapshot, const std::filesystem::path& path) {
  snapshot.SaveTo(path);
}

SaveWriter::SaveWriter(WriteFunction write, std::shared_ptr<Platform::Work::WorkService> work)
    : write_(std::move(write)), work_(std::move(work)) {}

SaveWriter::~SaveWriter() {
  Platform::Work::JobRef job;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    job = job_;
  }
  work_->Finish(job);
}

void SaveWriter::Submit(std::shared_ptr<const LocalData> snapshot, std::filesystem::path path) {
  std::lock_guard lock(mutex_);
  const auto now = std::chrono::steady_clock::now();
  if (!pending_) firstPending_ = now;
  lastSubmit_ = now;
  pending_ = std::move(snapshot);
  pendingPath_ = std::move(path);
  if (!jobRunning_) {
    jobRunning_ = true;
    job_ =
        work_->Submit("save", [this](Platform::Work::SteadyClock::time_point) { return Step(); });
  }
}

void SaveWriter::WaitUntilIdle() {
  Platform::Work::JobRef job;
  {
    std::lock_guard lock(mutex_);
    ++flushing_;  // whoever waits wants the file now, not after a quiet spell
    job = job_;
  }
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

std::uint64_t SaveWriter::WritesFailed() const {
  std::lock_guard lock(mutex_);
  return failed_;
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

}  // namespace

Platform::Work::Next SaveWriter::Step() {
  using Platform::Work::Next;
  std::unique_lock lock(mutex_);
  if (!pending_) {
    jobRunning_ = false;  // the next Submit starts a new job
    return Next::Done();
  }
  // Changes that come in a stream (a slider dragged, pieces dropped one after another) are
  // written once they pause, or at least every kLongestDelay, rather than once each.
  if (!stopping_ && flushing_ == 0) {
    const auto now = std::chrono::steady_clock::now();
    const auto due = std::min(lastSubmit_ + kQuietSpell, firstPending_ + kLongestDelay);
    if (now < due) return Next::At(due);
    if (!work_->RunsOnThreads() && !PicturesEncoded(*pending_))
      return Next::At(now + kPictureCheck);
  }
  std::shared_ptr<const LocalData> snapshot = std::move(pending_);
  const std::filesystem::path path = std::move(pendingPath_);
  pending_.reset();
  lock.unlock();
  std::optional<Failure> failure;
  try {
    write_(*snapshot, path);
  } catch (const std::exception& error) {
    failure = Failure{Classify(error), error.what()};
  } catch (...) {
    failure = Failure{FailureKind::Other, "unknown error"};
  }
  // The snapshot goes before the lock is taken again: freeing it can take a while.
  snapshot.reset();
  lock.lock();
  if (failure) {
    failure_ = std::move(failure);
    ++failed_;
  } else {
    ++done_;
  }
  return Next::Again();  // a newer snapshot may have come during the write
}

}  // namespace Utilities::Data
