// The work service on threads: a fixed number of workers for the whole game, whatever it asks
// for. A fixed number matters in a browser, whose page holds a fixed pool of threads: a thread
// beyond it would never start, and the work given to it would never answer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/work/work_service.h"

namespace Platform::Work {

class ThreadPool final : public WorkService {
 public:
  explicit ThreadPool(int workers);
  // Jobs not started are dropped; a step under way ends first, then its job is dropped too.
  ~ThreadPool() override;

  JobRef Submit(std::string name, StepFunction step) override;
  void Finish(const JobRef& job) override;
  bool RunsOnThreads() const override { return true; }

  int WorkerCount() const { return static_cast<int>(workers_.size()); }

 private:
  void Work();
  // Takes a waiting job for the caller; the lock is held. False when no job is ready.
  bool TakeReadyLocked(JobRef& job);
  // Whether `job` was still queued (or waiting for its moment) and is now the caller's.
  bool ClaimLocked(const JobRef& job);
  // Runs the job's steps on this thread until it finishes or waits for a moment; the lock is
  // not held. Returns the moment it waits for, if it does.
  std::optional<SteadyClock::time_point> RunHeld(Job& job, bool keepThroughWaits);
  void SettleLocked(const JobRef& job, std::optional<SteadyClock::time_point> resumeAt);

  std::mutex mutex_;
  std::condition_variable wake_;     // a job is ready, a moment has come, or stopping
  std::condition_variable settled_;  // a job finished or went back to waiting
  std::deque<JobRef> ready_;
  std::multimap<SteadyClock::time_point, JobRef> timed_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace Platform::Work
