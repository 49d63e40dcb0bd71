// The work service without threads: jobs run in slices on the main loop, a share of each frame's
// time, taking turns a step at a time so that a long job does not hold back a short one. A
// step is asked to stop by the end of the share, so no frame grows long while work is pending.
// Main thread only.
#pragma once

#include <vector>

#include "platform/work/work_service.h"

namespace Platform::Work {

class MainLoopWork final : public WorkService {
 public:
  ~MainLoopWork() override;

  JobRef Submit(std::string name, StepFunction step) override;
  // Runs the job's remaining steps now; a job cannot wait for itself (a contract error).
  void Finish(const JobRef& job) override;
  bool RunsOnThreads() const override { return false; }
  void RunSlices(std::chrono::microseconds budget) override;
  std::optional<double> SecondsUntilSlice() const override;

 private:
  struct Entry {
    JobRef job;
    SteadyClock::time_point notBefore;
  };
  // Runs one step of the entry's job; true when the job has finished.
  bool RunOne(Entry& entry, SteadyClock::time_point until);
  void DropFinished();

  std::vector<Entry> jobs_;  // in the order they came
  std::size_t turn_ = 0;     // the next job to have a step
  bool slicing_ = false;
};

}  // namespace Platform::Work
