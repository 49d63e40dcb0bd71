// One piece of background work: a step function that the work service calls until it says it is
// done, and the state the caller reads to learn how it ended. Steps get plain bytes and pixels,
// never the scene tree; whoever submitted the job takes its result in on the main thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Platform::Work {

using SteadyClock = std::chrono::steady_clock;

// What a step tells the service: call again, the job is done, or call again no sooner than a
// moment (the job holds no worker while it waits).
class Next {
 public:
  static Next Again() { return Next(Kind::Again, {}); }
  static Next Done() { return Next(Kind::Done, {}); }
  static Next At(SteadyClock::time_point when) { return Next(Kind::At, when); }

  enum class Kind { Again, Done, At };
  Kind GetKind() const { return kind_; }
  SteadyClock::time_point When() const { return when_; }

 private:
  Next(Kind kind, SteadyClock::time_point when) : kind_(kind), when_(when) {}
  Kind kind_;
  SteadyClock::time_point when_;
};

// Does some of the work and says what comes next. It stops by `until` where it can: on the main
// loop that is the end of the frame's share of time, on a worker it is far away. A piece that
// cannot be cut (one file write) may overrun it.
using StepFunction = std::function<Next(SteadyClock::time_point until)>;

class Job {
 public:
  enum class State { Waiting, Running, Done, Failed, Cancelled };

  Job(std::string name, StepFunction step) : name_(std::move(name)), step_(std::move(step)) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  const std::string& Name() const { return name_; }
  State GetState() const { return state_.load(std::memory_order_acquire); }
  // Done, failed or cancelled: its step is called no more.
  bool Finished() const;
  // What the step threw, once the job has failed.
  const std::string& Error() const { return error_; }
  // The job's step is called no more; a step under way ends first. A finished job stays as it
  // ended.
  void Cancel() { cancelRequested_.store(true, std::memory_order_release); }
  bool CancelRequested() const { return cancelRequested_.load(std::memory_order_acquire); }

  // For the work services: the thread that holds the job calls these.
  // Runs one step; a throw fails the job (the failure is logged) instead of leaving it.
  Next RunStep(SteadyClock::time_point until);
  void SetState(State state) { state_.store(state, std::memory_order_release); }
  // Ends the job's life as cancelled and frees what its step holds.
  void Drop();

 private:
  const std::string name_;
  StepFunction step_;
  std::string error_;  // written before the state turns Failed
  std::atomic<State> state_{State::Waiting};
  std::atomic<bool> cancelRequested_{false};
};

using JobRef = std::shared_ptr<Job>;

}  // namespace Platform::Work
