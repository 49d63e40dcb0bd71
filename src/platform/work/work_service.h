// Where background work runs: on a fixed pool of worker threads where the platform has threads,
// or in slices on the main loop where it has none (a browser page without shared memory). The
// callers are the same for both; only the main loop's slices and a wait for a job differ in
// what they cost the caller.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/work/job.h"

namespace Platform::Work {

class WorkService {
 public:
  virtual ~WorkService() = default;

  // Queues a job; jobs start in the order they come. Safe from any thread.
  virtual JobRef Submit(std::string name, StepFunction step) = 0;
  // Returns once the job has finished. A job that no worker holds (not started, or waiting for
  // a moment) has its step called on the caller at once, and a moment it asks for then is waited
  // out; one that runs on a worker is waited for; on the main loop the slices it has left run
  // now. A step that waits for another job this way must not be waited for by that job.
  virtual void Finish(const JobRef& job) = 0;

  // Whether jobs run on threads of their own (a wait then blocks; on the main loop it works).
  virtual bool RunsOnThreads() const = 0;
  // The main loop's share: runs steps of waiting jobs until `budget` has passed, and at least
  // one (a step that cannot be cut may overrun it). Does nothing where jobs run on threads.
  virtual void RunSlices(std::chrono::microseconds budget) { (void)budget; }
  // How long until a slice is due on the main loop: 0 when one is ready now, nullopt when there
  // is none (always so where jobs run on threads).
  virtual std::optional<double> SecondsUntilSlice() const { return std::nullopt; }
};

}  // namespace Platform::Work
