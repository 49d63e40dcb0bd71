#include "platform/work/main_loop_work.h"

#include <algorithm>
#include <thread>

#include "platform/errors/contract.h"

namespace Platform::Work {

MainLoopWork::~MainLoopWork() {
  for (Entry& entry : jobs_)
    if (!entry.job->Finished()) entry.job->Drop();
}

JobRef MainLoopWork::Submit(std::string name, StepFunction step) {
  auto job = std::make_shared<Job>(std::move(name), std::move(step));
  jobs_.push_back({job, SteadyClock::time_point::min()});
  return job;
}

bool MainLoopWork::RunOne(Entry& entry, SteadyClock::time_point until) {
  Job& job = *entry.job;
  if (job.Finished()) return true;
  if (job.CancelRequested()) {
    job.Drop();
    return true;
  }
  job.SetState(Job::State::Running);
  const Next next = job.RunStep(until);
  if (job.Finished()) return true;
  job.SetState(Job::State::Waiting);
  entry.notBefore = next.GetKind() == Next::Kind::At ? next.When() : SteadyClock::time_point::min();
  return false;
}

void MainLoopWork::Finish(const JobRef& job) {
  if (!job || job->Finished()) return;
  PLATFORM_CHECK(job->GetState() != Job::State::Running,
                 "a job waits for itself to finish (\"" + job->Name() + "\")");
  // The entry is found again after each step: a step may submit jobs, which moves the list.
  const auto find = [&] {
    return std::find_if(jobs_.begin(), jobs_.end(), [&](const Entry& e) { return e.job == job; });
  };
  for (bool first = true; !job->Finished(); first = false) {
    auto it = find();
    if (it == jobs_.end()) return;  // not one of this service's jobs
    // The first step comes at once; a moment the job asks for after it is waited out.
    const SteadyClock::time_point notBefore = it->notBefore;
    if (!first && notBefore > SteadyClock::now()) std::this_thread::sleep_until(notBefore);
    Entry entry = *find();
    RunOne(entry, SteadyClock::time_point::max());
    it = find();
    if (it != jobs_.end()) it->notBefore = entry.notBefore;
  }
  if (!slicing_) DropFinished();
}

void MainLoopWork::RunSlices(std::chrono::microseconds budget) {
  if (slicing_ || jobs_.empty()) return;  // a step that runs the loop does not slice again
  slicing_ = true;
  const SteadyClock::time_point end = SteadyClock::now() + budget;
  // At least one step, however small the share: work always goes on while frames run.
  for (bool first = true;; first = false) {
    const SteadyClock::time_point now = SteadyClock::now();
    if (!first && now >= end) break;
    // One step for the next job in turn that is ready; none ready: the share ends early.
    bool ran = false;
    for (std::size_t tried = 0; tried < jobs_.size() && !ran; ++tried) {
      if (turn_ >= jobs_.size()) turn_ = 0;
      const std::size_t index = turn_++;
      if (jobs_[index].job->Finished() || jobs_[index].notBefore > now) continue;
      Entry entry = jobs_[index];  // a copy: the step may submit jobs, which moves the list
      RunOne(entry, end);
      jobs_[index].notBefore = entry.notBefore;
      ran = true;
    }
    if (!ran) break;
  }
  slicing_ = false;
  DropFinished();
}

void MainLoopWork::DropFinished() {
  std::erase_if(jobs_, [](const Entry& e) { return e.job->Finished(); });
  if (turn_ > jobs_.size()) turn_ = 0;
}

std::optional<double> MainLoopWork::SecondsUntilSlice() const {
  std::optional<double> soonest;
  const SteadyClock::time_point now = SteadyClock::now();
  for (const Entry& entry : jobs_) {
    if (entry.job->Finished()) continue;
    const double wait =
        entry.notBefore <= now ? 0.0 : std::chrono::duration<double>(entry.notBefore - now).count();
    soonest = soonest ? std::min(*soonest, wait) : wait;
  }
  return soonest;
}

}  // namespace Platform::Work
