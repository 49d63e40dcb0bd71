#include "utilities/data/save_writer.h"

#include <algorithm>
#include <cerrno>

#include "utilities/data/save_file.h"

namespace Utilities::Data {

void SaveWriter::WriteToDisk(const LocalData& snapshot, const std::filesystem::path& path) {
  snapshot.SaveTo(path);
}

SaveWriter::SaveWriter(WriteFunction write)
    : write_(std::move(write)), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SaveWriter::Submit(std::shared_ptr<const LocalData> snapshot, std::filesystem::path path) {
  {
    std::lock_guard lock(mutex_);
    const auto now = std::chrono::steady_clock::now();
    if (!pending_) firstPending_ = now;
    lastSubmit_ = now;
    pending_ = std::move(snapshot);
    pendingPath_ = std::move(path);
  }
  wake_.notify_all();
}

void SaveWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  ++flushing_;  // whoever waits wants the file now, not after a quiet spell
  wake_.notify_all();
  idle_.wait(lock, [this] { return !pending_ && !writing_; });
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

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, and nothing left to write
    // Changes that come in a stream (a slider dragged, pieces dropped one after another) are
    // written once they pause, or at least every kLongestDelay, rather than once each.
    while (pending_ && !stopping_ && flushing_ == 0) {
      const auto due = std::min(lastSubmit_ + kQuietSpell, firstPending_ + kLongestDelay);
      if (std::chrono::steady_clock::now() >= due) break;
      wake_.wait_until(lock, due);
    }
    std::shared_ptr<const LocalData> snapshot = std::move(pending_);
    const std::filesystem::path path = std::move(pendingPath_);
    pending_.reset();
    writing_ = true;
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
    writing_ = false;
    if (failure) {
      failure_ = std::move(failure);
      ++failed_;
    } else {
      ++done_;
    }
    if (!pending_) idle_.notify_all();
  }
}

}  // namespace Utilities::Data
