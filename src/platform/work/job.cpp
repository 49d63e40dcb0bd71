/*
 * Runs a job one step at a time and turns a Done answer, a throw or a drop into its final state,
 * freeing the step before that state is set.
 */
#include "platform/work/job.h"

#include "platform/errors/describe_exception.h"
#include "platform/log/log.h"

namespace Platform::Work {

bool Job::Finished() const {
  const State state = GetState();
  return state == State::Done || state == State::Failed || state == State::Cancelled;
}

Next Job::RunStep(SteadyClock::time_point until) {
  try {
    const Next next = step_(until);
    if (next.GetKind() == Next::Kind::Done) {
      step_ = nullptr;  // what the step holds goes now, on the thread that ran it
      SetState(State::Done);
    }
    return next;
  } catch (...) {
    error_ = DescribeException(std::current_exception());
    Log::Error("Background job \"" + name_ + "\" failed: " + error_);
    step_ = nullptr;
    // The release store in SetState publishes error_, so a thread that reads Failed sees the whole
    // text.
    SetState(State::Failed);
    return Next::Done();
  }
}

void Job::Drop() {
  step_ = nullptr;
  SetState(State::Cancelled);
}

}  // namespace Platform::Work
