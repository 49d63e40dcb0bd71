// The play scene between frames: a still board may sleep until the timer's next second, and
// the timer keeps the time slept.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "scenes/game/ui/timer.h"
#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayWait : public TestSupport::PlayTest {
 protected:
  // The loop slept `seconds` before the next frame.
  void Sleep(double seconds) {
    clock_.Advance(seconds);
    Platform::FrameInput input;
    input.waitedSeconds = seconds;
    engine().Step(input);
  }
  std::string Shown() { return view().Timer->CurrentTime->text; }
};

TEST_F(PlayWait, TheShownTimerWakesTheLoopAtItsNextSecond) {
  StartPlay(PuzzleSize::XS);
  Frames(48);  // 0.8 s of play
  const double wait = engine().SecondsUntilChange();
  EXPECT_NEAR(wait, 0.2, 0.02);  // sooner than the idle poll
  const std::string before = Shown();
  Sleep(wait - 0.05);
  EXPECT_EQ(Shown(), before);
  Sleep(engine().SecondsUntilChange());
  EXPECT_NE(Shown(), before);
}

TEST_F(PlayWait, AHiddenTimerLeavesTheBoardToTheIdlePoll) {
  StartPlay(PuzzleSize::XS);
  view().ShowTimer(false);
  Frames(30);
  EXPECT_DOUBLE_EQ(engine().SecondsUntilChange(), Platform::Engine::kIdlePoll);
}

TEST_F(PlayWait, TheTimerShowsTheRightTimeAfterALongWait) {
  StartPlay(PuzzleSize::XS);
  view().ShowTimer(false);
  Frame();
  Sleep(3600 + 62);  // an hour and a minute with nothing on screen changing
  view().ShowTimer(true);
  Frames(2);
  EXPECT_EQ(Shown(), "1:1:2");
  EXPECT_EQ(Scenes::Game::Model::CurrentTimeInSec(), 3662);
}

}  // namespace
