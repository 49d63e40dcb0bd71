/*
 * Drives tweens as sequences on panel groups, advancing the engine frame by frame and checking
 * what the tween has applied. The tests cover easing under scaled time, a fade awaited by an outer
 * sequence, and a fade whose target is destroyed while another object runs it.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/panel_group.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

class TweenTest : public TestSupport::EngineTest {
 protected:
  TweenTest() : group(engine().CreateObject("panel").AddComponent<PanelGroup>()) { Frame(); }
  PanelGroup& group;
};

TEST_F(TweenTest, FloatStepsOnScaledTimeAndEndsExactlyOnTheTarget) {
  struct Case {
    const char* name;
    Ease ease;
    double timeScale;
    // Half speed covers 1/120 s of the 1/15 s tween per frame, an eighth of the way: 1.25 a step.
    // SmoothStep at a quarter gives 3/16 - 2/64 = 0.15625, so 1.5625.
    std::vector<float> values;  // applied at start, then after each frame
  } cases[] = {
      {"linear", Ease::Linear, 1, {0, 2.5f, 5, 7.5f, 10}},
      {"smooth", Ease::SmoothStep, 1, {0, 1.5625f, 5, 8.4375f, 10}},
      {"half speed", Ease::Linear, 0.5, {0, 1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    std::vector<float> applied;
    // Four frames of 1/60 s make the 1/15 s tween.
    group.StartSequence(Tween::Float([&](float v) { applied.push_back(v); }, 0, 10,
                                     static_cast<float>(4 * kFrame), c.ease));
    // The slowest case needs eight frames; the spare ones would expose a value applied after the
    // end.
    for (int i = 0; i < 12; ++i)
      Frame();
    ASSERT_EQ(applied.size(), c.values.size());
    for (std::size_t i = 0; i < applied.size(); ++i)
      EXPECT_NEAR(applied[i], c.values[i], 1e-3f) << "step " << i;
    EXPECT_EQ(applied.back(), 10.0f);
  }
}

TEST_F(TweenTest, FadeAwaitedInASequenceEndsBeforeItContinues) {
  group.alpha = 1;
  bool after = false;
  float alphaAfter = -1;
  // A coroutine lambda reads its captures through the closure object, so the closure is a named
  // local that outlives the suspended sequence.
  auto fadeThenMark = [&]() -> Sequence {
    co_await Tween::Fade(group, 0, 0.2f);
    alphaAfter = group.alpha;
    after = true;
  };
  group.StartSequence(fadeThenMark());
  Frames(6);
  EXPECT_FALSE(after);
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  Frames(10);
  EXPECT_TRUE(after);
  EXPECT_EQ(alphaAfter, 0);
}

TEST_F(TweenTest, FadeEndsQuietlyWhenItsGroupIsDestroyed) {
  // A separate runner keeps the sequence's own object alive when the fade's target goes.
  auto& runner = engine().CreateObject("runner").AddComponent<PanelGroup>();
  Frame();
  LogCapture log;
  const SequenceHandle fade = runner.StartSequence(Tween::Fade(group, 0, 1));
  Frames(3);
  engine().Destroy(group.Owner());
  Frames(2);
  EXPECT_FALSE(fade.IsRunning());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace Platform
