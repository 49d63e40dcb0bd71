/*
 * Runs jobs on worker threads that share one mutex over two queues: ready_ in order of arrival,
 * timed_ by the moment a job asked to resume. Whoever runs a job first takes it out of its queue,
 * so one thread holds it at a time, and its steps run with the mutex released. SettleLocked then
 * puts it back in timed_ if it must wait, and wakes the callers blocked in Finish.
 */
#include "platform/work/thread_pool.h"

#include <algorithm>

#include "platform/errors/contract.h"
#include "platform/work/work.h"

namespace Platform::Work {

ThreadPool::ThreadPool(int workers) {
  PLATFORM_CHECK(workers > 0, "a thread pool needs at least one worker");
  for (int i = 0; i < workers; ++i)
    workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker between its test of stopping_ and its wait cannot miss the
    // wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_)
    worker.join();
  for (const JobRef& job : ready_)
    job->Drop();
  // Emptied after the joins: a worker whose last step answered At has put its job back here.
  for (const auto& [when, job] : timed_)
    job->Drop();
  settled_.notify_all();
}

JobRef ThreadPool::Submit(std::string name, StepFunction step) {
  auto job = std::make_shared<Job>(std::move(name), std::move(step));
  {
    std::lock_guard lock(mutex_);
    if (stopping_) {
      job->Drop();
      return job;
    }
    ready_.push_back(job);
  }
  wake_.notify_one();
  return job;
}

void ThreadPool::Finish(const JobRef& job) {
  if (!job) return;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (job->Finished()) return;
    if (ClaimLocked(job)) {
      job->SetState(Job::State::Running);
      lock.unlock();
      RunHeld(*job, true);
      lock.lock();
      SettleLocked(job, std::nullopt);
      return;
    }
    settled_.wait(lock);  // it runs on a worker: until it ends or waits for its moment
  }
}

void ThreadPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    JobRef job;
    if (TakeReadyLocked(job)) {
      job->SetState(Job::State::Running);
      lock.unlock();
      const std::optional<SteadyClock::time_point> resumeAt = RunHeld(*job, false);
      if (job->Finished()) NotifyJobEnded();
      lock.lock();
      // The job's state turned final without the mutex; notifying under it means a Finish that
      // just saw the job unfinished is already waiting.
      SettleLocked(job, resumeAt);
      continue;
    }
    if (stopping_) return;
    if (timed_.empty()) {
      wake_.wait(lock);
    } else {
      const SteadyClock::time_point soonest = timed_.begin()->first;  // the entry may go
      wake_.wait_until(lock, soonest);
    }
  }
}

bool ThreadPool::TakeReadyLocked(JobRef& job) {
  if (stopping_) return false;
  const SteadyClock::time_point now = SteadyClock::now();
  while (!timed_.empty() && timed_.begin()->first <= now) {
    // Due jobs line up behind those already ready: with A ready and B due, A is taken first.
    ready_.push_back(std::move(timed_.begin()->second));
    timed_.erase(timed_.begin());
  }
  if (ready_.empty()) return false;
  job = std::move(ready_.front());
  ready_.pop_front();
  return true;
}

bool ThreadPool::ClaimLocked(const JobRef& job) {
  const auto queued = std::find(ready_.begin(), ready_.end(), job);
  if (queued != ready_.end()) {
    ready_.erase(queued);
    return true;
  }
  for (auto it = timed_.begin(); it != timed_.end(); ++it) {
    if (it->second != job) continue;
    timed_.erase(it);
    return true;
  }
  return false;
}

std::optional<SteadyClock::time_point> ThreadPool::RunHeld(Job& job, bool keepThroughWaits) {
  for (;;) {
    // Tested between steps only, so a cancelled job in timed_ stays there until its moment comes
    // or Finish claims it.
    if (job.CancelRequested() || stopping_) {
      job.Drop();
      return std::nullopt;
    }
    const Next next = job.RunStep(SteadyClock::time_point::max());
    switch (next.GetKind()) {
      case Next::Kind::Again:
        break;
      case Next::Kind::Done:
        return std::nullopt;
      case Next::Kind::At:
        // A worker hands the job back and is free for others; a caller in Finish keeps it and
        // sleeps.
        if (!keepThroughWaits) return next.When();
        std::this_thread::sleep_until(next.When());
        break;
    }
  }
}

void ThreadPool::SettleLocked(const JobRef& job, std::optional<SteadyClock::time_point> resumeAt) {
  if (resumeAt && !job->Finished()) {
    job->SetState(Job::State::Waiting);
    timed_.emplace(*resumeAt, job);
    wake_.notify_all();  // a sleeping worker may have an earlier moment to wake for now
  }
  settled_.notify_all();
}

}  // namespace Platform::Work
