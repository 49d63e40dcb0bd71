/*
 * Holds two ways of running jobs, a pool of worker threads and slices run by the main loop, to one
 * set of expectations, then tests each on its own. A job is a step function called repeatedly; the
 * Next it returns asks for another call, a call at a given moment, or the end. The parameterised
 * tests use only the WorkService interface and bring jobs to their end with Drain or Finish, so
 * one body serves both kinds. Record and Gate are shared by reference between jobs and the test
 * thread, so they must outlive the jobs that use them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/engine.h"
#include "platform/errors/contract.h"
#include "platform/log/log.h"
#include "platform/render/display.h"
#include "platform/time/clock.h"
#include "platform/work/main_loop_work.h"
#include "platform/work/thread_pool.h"
#include "platform/work/work.h"

namespace Platform::Work {
namespace {

using namespace std::chrono_literals;

// What the jobs of a test did, from whichever thread.
struct Record {
  std::mutex mutex;
  std::vector<int> steps;
  void Add(int id) {
    std::lock_guard lock(mutex);
    steps.push_back(id);
  }
  // Returns a copy made under the lock, so the caller can walk it while jobs still add.
  std::vector<int> Steps() {
    std::lock_guard lock(mutex);
    return steps;
  }
};

// A job of `count` steps that records `id` at each.
StepFunction Counted(Record& record, int id, int count = 1) {
  // The remaining count lives in the closure, hence mutable. A count of 3 gives Again, Again, Done
  // and three records; a count of 0 would still record once, as the step records before it counts.
  return [&record, id, left = count](SteadyClock::time_point) mutable {
    record.Add(id);
    return --left > 0 ? Next::Again() : Next::Done();
  };
}

// Holds a worker until opened.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  // Polled by the test without the mutex, hence atomic. Once true, a worker is inside the job.
  std::atomic<bool> entered{false};
  void Open() {
    {
      // Setting the flag under the mutex keeps the waiter from missing the notification between
      // its check of open and its sleep.
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
  StepFunction Job() {
    return [this](SteadyClock::time_point) {
      entered = true;
      std::unique_lock lock(mutex);
      // The predicate lets the job through at once if Open came first, and sends it back to sleep
      // after a spurious wakeup.
      opened.wait(lock, [this] { return open; });
      return Next::Done();
    };
  }
};

struct Kind {
  const char* name;
  std::function<std::shared_ptr<WorkService>()> make;
};

class EitherService : public ::testing::TestWithParam<Kind> {
 protected:
  // Lets the jobs run their own way (workers, or the main loop's slices) until all have ended.
  void Drain(const std::vector<JobRef>& jobs) {
    // There is no time limit here: a job that never ends hangs the test. An empty list returns at
    // once.
    while (!std::all_of(jobs.begin(), jobs.end(), [](const JobRef& j) { return j->Finished(); })) {
      work->RunSlices(std::chrono::microseconds(1000));
      // Workers get on without the caller, so the pause only stops this loop from spinning;
      // without threads it would just delay the next slice.
      if (work->RunsOnThreads()) std::this_thread::sleep_for(1ms);
    }
  }

  // gtest sets the parameter before it constructs the fixture, so GetParam() already works in an
  // initialiser.
  std::shared_ptr<WorkService> work = GetParam().make();
};

TEST_P(EitherService, JobsStartInTheOrderTheyCameAndEachRunsToItsEnd) {
  Record record;
  std::vector<JobRef> jobs;
  for (int id = 1; id <= 4; ++id)
    jobs.push_back(work->Submit("counted", Counted(record, id, 3)));
  Drain(jobs);
  const std::vector<int> steps = record.Steps();
  ASSERT_EQ(steps.size(), 12u);
  // Steps of different jobs may interleave, so only the first appearance of each id counts: 1, 2,
  // 1, 3, 2, 4 reduces to 1, 2, 3, 4.
  std::vector<int> firstSeen;
  for (int id : steps)
    if (std::find(firstSeen.begin(), firstSeen.end(), id) == firstSeen.end())
      firstSeen.push_back(id);
  EXPECT_EQ(firstSeen, (std::vector<int>{1, 2, 3, 4}));
  for (const JobRef& job : jobs)
    EXPECT_EQ(job->GetState(), Job::State::Done);
}

TEST_P(EitherService, AJobThatThrowsFailsAloneAndTheNextStillRuns) {
  LogCapture log;
  Record record;
  // The return type is spelled out because a body that only throws would be deduced as void.
  const JobRef broken = work->Submit("broken", [](SteadyClock::time_point) -> Next {
    throw std::runtime_error("the bytes ran out");
  });
  const JobRef next = work->Submit("next", Counted(record, 7));
  // Finish returns normally for a job that fails; the failure is read from its state and error
  // text.
  work->Finish(broken);
  work->Finish(next);
  EXPECT_EQ(broken->GetState(), Job::State::Failed);
  EXPECT_NE(broken->Error().find("the bytes ran out"), std::string::npos) << broken->Error();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the bytes ran out"));
  EXPECT_EQ(next->GetState(), Job::State::Done);
  EXPECT_EQ(record.Steps(), std::vector<int>{7});
}

TEST_P(EitherService, ACancelledJobIsCalledNoMore) {
  Record record;
  // Its first step is slow, so it is cancelled while that step runs; the pool's one worker is
  // still busy with it when the next job is cancelled before it starts.
  std::atomic<int> calls = 0;
  const JobRef running = work->Submit("running", [&](SteadyClock::time_point) {
    if (++calls == 1) std::this_thread::sleep_for(50ms);
    // Asks for more every time, so nothing but the cancellation can end this job.
    return Next::Again();
  });
  const JobRef unstarted = work->Submit("unstarted", Counted(record, 1));
  unstarted->Cancel();
  if (work->RunsOnThreads()) {
    while (calls == 0)
      std::this_thread::yield();
  } else {
    // The 50 ms step outlasts the 1 ms share, so the job gets a single call, and the cancel below
    // falls between calls rather than during one.
    work->RunSlices(std::chrono::microseconds(1000));
  }
  running->Cancel();
  Drain({running, unstarted});
  EXPECT_EQ(unstarted->GetState(), Job::State::Cancelled);
  EXPECT_EQ(running->GetState(), Job::State::Cancelled);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(record.Steps().empty());
}

TEST_P(EitherService, FinishWaitsOutAJobsMomentAndAJobMayFinishAnother) {
  Record record;
  const auto start = SteadyClock::now();
  // A step called too early asks for the same moment again, so the job cannot end before the 30 ms
  // are over.
  const JobRef later = work->Submit("later", [ready = start + 30ms](SteadyClock::time_point) {
    return SteadyClock::now() < ready ? Next::At(ready) : Next::Done();
  });
  const JobRef inner = work->Submit("inner", Counted(record, 2, 2));
  const JobRef outer = work->Submit("outer", [&](SteadyClock::time_point) {
    // There may be no other thread free to run inner, so a wait made inside a step has to be able
    // to run it itself. Either way both 2s are recorded before the 1.
    work->Finish(inner);
    record.Add(1);
    return Next::Done();
  });
  work->Finish(outer);
  EXPECT_EQ(record.Steps(), (std::vector<int>{2, 2, 1}));
  work->Finish(later);
  EXPECT_EQ(later->GetState(), Job::State::Done);
  EXPECT_GE(SteadyClock::now() - start, 30ms);
}

// The pool gets a single worker so that the order tests hold for it: with two, jobs could start
// side by side and record in either order.
INSTANTIATE_TEST_SUITE_P(
    Work, EitherService,
    ::testing::Values(Kind{"Pool", [] { return std::make_shared<ThreadPool>(1); }},
                      Kind{"MainLoop", [] { return std::make_shared<MainLoopWork>(); }}),
    [](const ::testing::TestParamInfo<Kind>& p) { return p.param.name; });

TEST(ThreadPool, UsesItsFixedWorkersHoweverManyJobsCome) {
  ThreadPool pool(2);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<JobRef> jobs;
  for (int i = 0; i < 40; ++i)
    jobs.push_back(pool.Submit("where", [&](SteadyClock::time_point) {
      std::this_thread::sleep_for(1ms);
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
      return Next::Done();
    }));
  // Once all jobs have ended, threads can be read without the lock. It also matters for lifetime:
  // the mutex and the set were declared after the pool, so they are destroyed before it.
  for (const JobRef& job : jobs)
    pool.Finish(job);
  // The workers, and the caller for jobs it finished before a worker took them.
  EXPECT_LE(threads.size(), 3u);
  EXPECT_EQ(pool.WorkerCount(), 2);
}

// A frame loop asleep until its next event must wake when a worker's result is ready, not at
// its next poll (up to a quarter of a second later).
TEST(ThreadPool, AnEndedJobWakesAMainLoopWaitingForEvents) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // An event already in the queue would satisfy the wait below before the job had ended.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SetJobEndedWaker(&Display::WakeFromAnyThread);
  {
    // The inner scope destroys the pool before the waker is removed and SDL's events are shut
    // down.
    ThreadPool pool(1);
    pool.Submit("late result", [](SteadyClock::time_point) {
      std::this_thread::sleep_for(50ms);
      return Next::Done();
    });
    const auto start = SteadyClock::now();
    // Gives 1 when an event arrives and 0 if ten seconds pass without one, so the result itself
    // shows that the job's end sent an event.
    EXPECT_EQ(SDL_WaitEventTimeout(nullptr, 10000), 1);
    EXPECT_LT(SteadyClock::now() - start, 5s);
  }
  SetJobEndedWaker(nullptr);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(ThreadPool, AJobWaitingForItsMomentHoldsNoWorkerAndAWaitRunsAnUnstartedJobOnTheCaller) {
  ThreadPool pool(1);
  Record record;
  std::atomic<bool> woke{false};  // read by the test while the worker sets it
  const JobRef timed = pool.Submit("timed", [&](SteadyClock::time_point) {
    if (woke) return Next::Done();
    woke = true;
    return Next::At(SteadyClock::now() + 1h);
  });
  // woke turns true while the step is still running, so the loop also asks for the Waiting state.
  while (timed->GetState() != Job::State::Waiting || !woke)
    std::this_thread::yield();
  const JobRef meanwhile = pool.Submit("meanwhile", Counted(record, 1));
  pool.Finish(meanwhile);
  EXPECT_EQ(meanwhile->GetState(), Job::State::Done);

  Gate gate;
  const JobRef busy = pool.Submit("busy", gate.Job());
  // From here the only worker sits in the gate, which leaves the caller as the one thread able to
  // run the queued job.
  while (!gate.entered)
    std::this_thread::yield();
  std::thread::id ranOn;
  const JobRef queued = pool.Submit("queued", [&](SteadyClock::time_point) {
    ranOn = std::this_thread::get_id();
    return Next::Done();
  });
  pool.Finish(queued);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // Must come before Finish(busy), which would otherwise wait for a job still held at the gate.
  gate.Open();
  pool.Finish(busy);
  timed->Cancel();
}

TEST(ThreadPool, StoppingDropsWhatHasNotRun) {
  Record record;
  Gate gate;
  // Declared outside the pool's scope so that the states can be read after the pool is gone.
  JobRef busy, waiting;
  {
    ThreadPool pool(1);
    busy = pool.Submit("busy", gate.Job());
    while (!gate.entered)
      std::this_thread::yield();
    waiting = pool.Submit("waiting", Counted(record, 1));
    // From here the worker races with the pool's destruction: the waiting job may still run or may
    // be dropped, and both ends are accepted below.
    gate.Open();
  }
  EXPECT_EQ(busy->GetState(), Job::State::Done);
  EXPECT_TRUE(waiting->GetState() == Job::State::Cancelled ||
              waiting->GetState() == Job::State::Done);
  EXPECT_EQ(record.Steps().size(), waiting->GetState() == Job::State::Done ? 1u : 0u);
}

// A step that works until it is told to stop, as a decoder's does.
StepFunction UntilTold(std::atomic<int>& steps) {
  // One call uses up all that is left of the share, and the job never ends by itself.
  return [&steps](SteadyClock::time_point until) {
    ++steps;
    while (SteadyClock::now() < until)
      std::this_thread::sleep_for(100us);
    return Next::Again();
  };
}

TEST(MainLoopWork, JobsTakeTurnsWithinTheShareAndTheShareEnds) {
  MainLoopWork work;
  std::atomic<int> a{0}, b{0};
  const JobRef quick = work.Submit("quick", [&](SteadyClock::time_point) {
    ++a;
    return Next::Again();
  });
  const JobRef told = work.Submit("told", UntilTold(b));
  const auto start = SteadyClock::now();
  work.RunSlices(std::chrono::microseconds(20000));
  const auto took = SteadyClock::now() - start;
  EXPECT_EQ(a, 1) << "the quick job had its turn, then the other one used the share up";
  EXPECT_EQ(b, 1);
  EXPECT_GE(took, 20ms);
  EXPECT_LT(took, 2s);
  // Zero means a slice is wanted now, since both jobs asked for more; the empty optional further
  // down means no slice is wanted at all.
  EXPECT_EQ(*work.SecondsUntilSlice(), 0.0);
  quick->Cancel();
  told->Cancel();
  work.RunSlices(std::chrono::microseconds(1000));
  EXPECT_FALSE(work.SecondsUntilSlice());
}

TEST(MainLoopWork, AJobWaitingForItsMomentIsNotSlicedBeforeIt) {
  MainLoopWork work;
  Record record;
  bool waited = false;
  const JobRef job = work.Submit("later", [&](SteadyClock::time_point) {
    record.Add(1);
    if (waited) return Next::Done();
    waited = true;
    return Next::At(SteadyClock::now() + 1h);
  });
  work.RunSlices(std::chrono::microseconds(2000));
  // The job's moment is an hour off, so this second round must not call it; a call would add a
  // second record.
  work.RunSlices(std::chrono::microseconds(2000));
  EXPECT_EQ(record.Steps().size(), 1u);
  EXPECT_GT(*work.SecondsUntilSlice(), 60.0);
  job->Cancel();
}

TEST(MainLoopWork, AJobCannotWaitForItself) {
  MainLoopWork work;
  JobRef self;
  self = work.Submit("self", [&](SteadyClock::time_point) {
    work.Finish(self);
    return Next::Done();
  });
  LogCapture log;
  work.RunSlices(std::chrono::microseconds(2000));
  EXPECT_EQ(self->GetState(), Job::State::Failed);
  EXPECT_NE(self->Error().find("waits for itself"), std::string::npos) << self->Error();
}

TEST(MainLoopWork, TheEngineGivesItsShareEachFrameAndDoesNotIdleWhileWorkWaits) {
  // Swapped before the engine is built and put back only after the engine's scope has closed, so
  // the engine sees one service throughout.
  const auto previous = SetShared(std::make_shared<MainLoopWork>());
  {
    ManualClock clock;
    Engine engine({.clock = &clock});
    engine.Step();
    EXPECT_GT(engine.SecondsUntilChange(), 0.0);
    int steps = 0;
    const JobRef job = Current().Submit("three", [&](SteadyClock::time_point) {
      return ++steps < 3 ? Next::Again() : Next::Done();
    });
    EXPECT_EQ(engine.SecondsUntilChange(), 0.0);
    engine.Step();
    EXPECT_EQ(job->GetState(), Job::State::Done);
    EXPECT_EQ(steps, 3);
    EXPECT_GT(engine.SecondsUntilChange(), 0.0);
  }
  SetShared(previous);
}

TEST(Work, ThePoolIsSmallWhateverTheMachine) {
  // Between the extremes one core is left free: 3 cores give 2 workers and 4 give 3. An unknown
  // count of 0 and a single core still get one worker, and large machines stop at kMaxWorkers.
  const struct {
    unsigned cores;
    int workers;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {64, kMaxWorkers}};
  for (const auto& c : cases)
    EXPECT_EQ(WorkersFor(c.cores), c.workers) << c.cores;
}

}  // namespace
}  // namespace Platform::Work
