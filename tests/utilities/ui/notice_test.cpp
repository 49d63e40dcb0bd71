/*
 * Checks the short message shown over the scenes: how long it stays, what its action does, and how
 * a newer message or a scene change affects it. Tests reach the one notice through the static
 * Notice::S, and time passes only as frames are run.
 */
#include "utilities/ui_kit/notice.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "utilities/scene_management/scene_name.h"

namespace Utilities::UI {
namespace {

class NoticeTest : public TestSupport::GameTest {
 protected:
  void SetUp() override { Start("Menu"); }
  Notice& TheNotice() { return *Notice::S; }
  // Counts 60 frames to the second and adds one, so the time is passed and not merely met: 0.5
  // seconds runs 31 frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
};

TEST_F(NoticeTest, ShowsItsTextForItsTimeThenCloses) {
  ASSERT_TRUE(Notice::S);
  EXPECT_FALSE(TheNotice().IsShown());
  TheNotice().Show("Could not save", 1.0);
  EXPECT_TRUE(TheNotice().IsShown());
  EXPECT_EQ(TheNotice().Text(), "Could not save");
  EXPECT_FALSE(TheNotice().ActionObject->ActiveSelf());
  Seconds(0.5);
  EXPECT_TRUE(TheNotice().IsShown());
  EXPECT_FLOAT_EQ(TheNotice().Group->alpha, 1.0f);
  Seconds(0.6);
  EXPECT_FALSE(TheNotice().IsShown());
}

TEST_F(NoticeTest, TheActionRunsOnceAndClosesTheNotice) {
  int runs = 0;
  TheNotice().Show("Puzzle deleted", 5.0, Notice::Action{"UNDO", [&] { ++runs; }});
  EXPECT_TRUE(TheNotice().ActionObject->ActiveSelf());
  EXPECT_EQ(TheNotice().ActionLabel->text, "UNDO");
  TheNotice().ActionButton->onClick.Invoke();
  // The second press finds the notice closed and its action used up, so the count stays at one.
  TheNotice().ActionButton->onClick.Invoke();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(TheNotice().IsShown());
}

TEST_F(NoticeTest, ANewerNoticeReplacesTheOneShownAndDropsItsAction) {
  int runs = 0;
  TheNotice().Show("first", 1.0, Notice::Action{"UNDO", [&] { ++runs; }});
  Seconds(0.8);
  TheNotice().Show("second", 1.0);
  Seconds(0.8);  // the first one's time is over, the second's is not
  EXPECT_TRUE(TheNotice().IsShown());
  EXPECT_EQ(TheNotice().Text(), "second");
  // Called directly, since the second notice was shown without an action; the first one's must not
  // run in its place.
  TheNotice().PressAction();
  EXPECT_EQ(runs, 0);
}

TEST_F(NoticeTest, StaysOnScreenAcrossASceneChange) {
  Notice* before = Notice::S.Get();
  TheNotice().Show("kept", 3.0);
  SceneManager().LoadScene(SceneManagement::SceneName::New);
  Frames(3);
  EXPECT_EQ(Notice::S.Get(), before);
  EXPECT_TRUE(TheNotice().IsShown());
  EXPECT_TRUE(engine().IsPersistent(TheNotice().Owner()));
}

}  // namespace
}  // namespace Utilities::UI
