/*
 * Runs coroutine sequences frame by frame and checks which steps have run, when a sequence counts
 * as ended, and how a stop, a destroyed owner or an exception cuts it short. The coroutines push
 * numbers into a vector, and a test compares that vector after StartSequence and again after
 * Frame() or Frames(n). Vectors and flags are passed by reference, so they must outlive the
 * sequence that uses them.
 */
#include "platform/core/sequence.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

class Holder : public Component {};

class Sequences : public TestSupport::EngineTest {
 protected:
  Holder& owner = engine().CreateObject("owner").AddComponent<Holder>();
  std::vector<int> steps;
};

Sequence Steps(std::vector<int>& out, WaitAwaiter (*wait)()) {
  out.push_back(1);
  co_await wait();
  out.push_back(2);
  co_await wait();
  out.push_back(3);
}

TEST_F(Sequences, FirstStepRunsInsideStartAndEachFrameWaitResumesOnceAFrame) {
  SequenceHandle h = owner.StartSequence(Steps(steps, &NextFrame));
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(h.IsRunning());
}

Sequence Timed(std::vector<int>& out, bool real, double seconds) {
  co_await (real ? RealSeconds(seconds) : Seconds(seconds));
  out.push_back(1);
}

TEST_F(Sequences, ScaledWaitFollowsTheTimeScaleAndRealWaitDoesNot) {
  engine().MutableTime().timeScale = 0.5;
  owner.StartSequence(Timed(steps, /*real=*/false, 0.5));  // needs 1 s of real time at 0.5x
  std::vector<int> realSteps;
  owner.StartSequence(Timed(realSteps, /*real=*/true, 0.5));
  // Scaled time has reached about 0.33 s of the 0.5 s wanted, while the real wait is already over.
  // The 30 frames further down bring it to about 0.58 s.
  Frames(40);  // 0.67 s
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(realSteps.size(), 1u);
  Frames(30);  // 1.17 s
  EXPECT_EQ(steps.size(), 1u);
}

Sequence WaitUntilFlag(std::vector<int>& out, const bool& flag) {
  co_await Until([&] { return flag; });
  out.push_back(1);
}

TEST_F(Sequences, ConditionIsTestedFromTheNextFrame) {
  // The flag is true before the start, so the empty list below shows that Until suspends without
  // testing it first.
  bool flag = true;
  owner.StartSequence(WaitUntilFlag(steps, flag));
  EXPECT_TRUE(steps.empty());
  Frame();
  EXPECT_EQ(steps.size(), 1u);
}

Sequence Child(std::vector<int>& out) {
  out.push_back(10);
  co_await NextFrame();
  out.push_back(11);
}

Sequence Parent(std::vector<int>& out) {
  out.push_back(1);
  co_await Child(out);
  out.push_back(2);
}

TEST_F(Sequences, AwaitingAnotherSequenceResumesAfterItEnds) {
  owner.StartSequence(Parent(steps));
  EXPECT_EQ(steps, (std::vector<int>{1, 10}));
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 10, 11}));
  // The child ended in the frame before; its parent is picked up one frame later, not in the same
  // one.
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 10, 11, 2}));
}

TEST_F(Sequences, StopIsImmediateAndStopsTheAwaitedChild) {
  SequenceHandle h = owner.StartSequence(Parent(steps));
  // The parent is waiting inside Child here, so 11 would appear later if the child outlived the
  // stop.
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  Frames(3);
  EXPECT_EQ(steps, (std::vector<int>{1, 10}));
  EXPECT_EQ(engine().RunningSequenceCount(), 0u);
}

TEST_F(Sequences, SequenceDiesWithItsOwner) {
  SequenceHandle h = owner.StartSequence(Steps(steps, &NextFrame));
  engine().Destroy(owner.Owner());
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
  EXPECT_EQ(steps, (std::vector<int>{1}));
}

Sequence Fails(std::vector<int>& out) {
  out.push_back(1);
  co_await NextFrame();
  // Thrown on a resume, so it surfaces during Frame() and not in StartSequence.
  throw std::runtime_error("sequence failed");
}

TEST_F(Sequences, FailureEndsOnlyThatSequenceAndIsLogged) {
  LogCapture log;
  SequenceHandle bad = owner.StartSequence(Fails(steps));
  std::vector<int> other;
  SequenceHandle good = owner.StartSequence(Steps(other, &NextFrame));
  Frame();
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sequence failed"));
}

Sequence FailsAtOnce() {
  throw std::runtime_error("refused");
  // Never reached, but it makes this function a coroutine; without it the throw would happen in
  // the call itself, before StartSequence is entered.
  co_return;
}

TEST_F(Sequences, FailureInTheFirstStepReachesTheCaller) {
  EXPECT_THROW(owner.StartSequence(FailsAtOnce()), std::runtime_error);
  EXPECT_EQ(engine().RunningSequenceCount(), 0u);
}

Sequence StopsItselfOnItsSecondStep(std::vector<int>& out, const SequenceHandle& self) {
  out.push_back(1);
  co_await NextFrame();
  self.Stop();
  out.push_back(2);  // the current step runs to its next wait; the sequence never resumes
  co_await NextFrame();
  out.push_back(3);
}

TEST_F(Sequences, StoppedWhileRunningNeverResumes) {
  SequenceHandle self;
  // The sequence holds a reference to self, which is still empty during the first step. The handle
  // is assigned when StartSequence returns, in time for the second step.
  self = owner.StartSequence(StopsItselfOnItsSecondStep(steps, self));
  Frames(3);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  EXPECT_FALSE(self.IsRunning());
}

}  // namespace
}  // namespace Platform
