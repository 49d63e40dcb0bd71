// When a frame loop that draws only on change may sleep: the engine says how long nothing it
// knows of can change, and every source of change shortens that to now.
#include <gtest/gtest.h>

#include "platform/app/frame_loop.h"
#include "platform/core/engine.h"
#include "platform/device/busy_indicator.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

class Waker : public Component {};

class FrameWake : public TestSupport::EngineTest {
 protected:
  Waker& AddWaker() { return engine().CreateObject("waker").AddComponent<Waker>(); }
  // The loop slept `seconds` before the next frame.
  void Sleep(double seconds, FrameInput input = {}) {
    clock_.Advance(seconds);
    input.waitedSeconds = seconds;
    engine().Step(input);
  }
};

TEST_F(FrameWake, AStillSceneWaitsForTheIdlePoll) {
  AddWaker();
  Frames(2);
  EXPECT_DOUBLE_EQ(engine().SecondsUntilChange(), Engine::kIdlePoll);
}

TEST_F(FrameWake, ASequenceDeadlineIsWaitedForAndWakesItsStep) {
  Waker& waker = AddWaker();
  Frame();
  int steps = 0;
  waker.StartSequence([](int& count) -> Sequence {
    co_await RealSeconds(0.1);
    ++count;
    co_await Seconds(0.2);
    ++count;
  }(steps));
  EXPECT_NEAR(engine().SecondsUntilChange(), 0.1, 1e-9);
  Sleep(0.1);
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(engine().SecondsUntilChange(), 0.2, 1e-9);
  Sleep(0.2);
  EXPECT_EQ(steps, 2);
  EXPECT_DOUBLE_EQ(engine().SecondsUntilChange(), Engine::kIdlePoll);
}

TEST_F(FrameWake, EachSourceOfChangeAsksForTheNextFrameNow) {
  struct Case {
    const char* source;
    void (*make)(Engine&, Waker&);
  };
  const Case cases[] = {
      {"a sequence on the next frame",
       [](Engine&, Waker& w) {
         w.StartSequence([]() -> Sequence {
           for (;;)
             co_await NextFrame();
         }());
       }},
      {"queued pointer input", [](Engine& e, Waker&) { e.QueuePointer({}); }},
      {"a requested frame", [](Engine& e, Waker&) { e.RequestFrameWithin(0); }},
      {"a scene load", [](Engine& e, Waker&) { e.LoadSceneAsync("Other"); }},
      {"the busy indicator", [](Engine& e, Waker&) { e.Busy().Start(); }},
  };
  engine().RegisterScene("Other", [](SceneObject&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Waker& waker = AddWaker();
    Frame();
    c.make(engine(), waker);
    EXPECT_EQ(engine().SecondsUntilChange(), 0);
    waker.StopAllSequences();
    engine().Busy().Stop();
    Frames(2);
  }
}

TEST_F(FrameWake, TimeSleptCountsInFullInScaledTime) {
  Frame();
  const double before = engine().Time().time;
  Sleep(5);  // far beyond the clamp on a frame that stalls
  EXPECT_NEAR(engine().Time().time - before, 5, 1e-9);
  clock_.Advance(5);  // a stall the loop did not choose: clamped
  engine().Step();
  EXPECT_NEAR(engine().Time().deltaTime, FrameTime::kMaxDeltaTime, 1e-9);
}

TEST(FrameLoopSleep, SleepsOnlyWhenNothingHappenedAndNothingWill) {
  struct Case {
    bool hadEvents, drew;
    double untilChange, elapsed, sleep;
  };
  const Case cases[] = {
      {false, false, 0.25, 0.002, 0.25},             // still: the idle poll
      {false, false, 0.05, 0.002, 0.05},             // a deadline first
      {true, false, 0.25, 0.002, 1 / 60.0 - 0.002},  // input (a window event, a tap)
      {false, true, 0.25, 0.002, 1 / 60.0 - 0.002},  // a change drawn: the next frame at 60 Hz
      {false, false, 0, 0.002, 1 / 60.0 - 0.002},    // the engine needs the next frame
      {false, true, 0.25, 0.030, 0},                 // a slow frame: no sleep
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SecondsToSleep(c.hadEvents, c.drew, c.untilChange, c.elapsed), c.sleep, 1e-9)
        << c.hadEvents << c.drew << " " << c.untilChange;
}

}  // namespace
}  // namespace Platform
