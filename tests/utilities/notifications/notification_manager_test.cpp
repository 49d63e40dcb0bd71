/*
 * Plays the rating-prompt schedule on a simulated clock, with four prompts due at 1800, 5400, 9000
 * and 12600 seconds of total play. The total is the time stored in the save plus the time of the
 * run, and it is compared with the fire times once a second. Tests prepare a save if they need
 * one, call Start, which already plays one quarter-second step, and then move on with Play. A
 * scheduled prompt stays in Notifications() while its view is open and leaves once the view has
 * closed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/errors/errors.h"
#include "platform/text/upper_case.h"
#include "prompt_fixture.h"
#include "utilities/manager/manager.h"
#include "utilities/notifications/time_played_counter.h"
#include "utilities/version/version.h"

namespace Utilities::Notifications::Testing {
namespace {

// Keeps the order of the list, so comparing the result with a vector checks the order of the
// prompts as well as their times.
std::vector<float> FireTimes(const NotificationManager::Pending& pending) {
  std::vector<float> times;
  for (const auto& n : pending)
    times.push_back(n->fireTimeInSeconds);
  return times;
}

using Schedule = PromptTest;

TEST_F(Schedule, NewSaveShowsTheFirstPromptJustAfterHalfAnHourAndNotBefore) {
  Start();
  // With the step made by Start the total is 1799.25 here. The next 1.5 s bring it to 1800.75,
  // past the check at 1800.25.
  Play(1799);
  EXPECT_TRUE(OpenViews().empty());
  Play(1.5);
  auto views = OpenViews();
  ASSERT_EQ(views.size(), 1u);
  auto& localization = *Manager::Manager::S->LocalizationManager;
  EXPECT_EQ(views[0]->Title->text, localization.Get("notification_rate_title"))
      << "prompt texts are shown unchanged, not upper-cased";
  EXPECT_EQ(views[0]->PositiveButtonLabel->text,
            Platform::ToUpper(localization.Get("notification_rate_positive")));
  EXPECT_EQ(FireTimes(TheManager().Notifications()), (std::vector<float>{1800, 5400, 9000, 12600}))
      << "a prompt leaves the list only once its view closes";
}

TEST_F(Schedule, QuittingStoresTheTotalAndTheNextRunContinuesFromIt) {
  Start();
  Play(1000);
  Quit();
  EXPECT_NEAR(ReadSave().timePlayedBefore, 1000, 0.5);

  Restart();
  Start();
  // About 1000 s come from the save, so the total stops just short of 1800 here and the 2.5 s
  // below carry it over.
  Play(798);
  EXPECT_TRUE(OpenViews().empty());
  Play(2.5);
  EXPECT_EQ(OpenViews().size(), 1u);
}

TEST_F(Schedule, EachSuspendStoresThePlayTimeOnceSoTheQuitAddsOnlyTheTimeSince) {
  WriteSave(300);
  Start();
  Play(100);
  engine().Suspend();
  EXPECT_NEAR(ReadSave().timePlayedBefore, 400, 0.5);
  // The second suspend must add only these 50 s: 400 + 50 = 450. Adding the whole run again would
  // give 400 + 150 = 550.
  Play(50);
  engine().Suspend();
  EXPECT_NEAR(ReadSave().timePlayedBefore, 450, 0.5);
  EXPECT_NEAR(TimePlayedCounter::TotalTimePlayed(), 450, 0.5);
  Play(10);
  Quit();
  EXPECT_NEAR(ReadSave().timePlayedBefore, 460, 0.5);
}

TEST_F(Schedule, RunEndingWithoutTheQuitStepAddsNoPlayTime) {
  WriteSave(300);
  Start();
  Play(100);
  // Destroys the engine without RequestQuit, so the 100 s are lost and the save still holds
  // exactly 300.
  Restart();
  EXPECT_EQ(ReadSave().timePlayedBefore, 300);
}

// A save's play time and refusal flag, with the fire times that must still be pending after the
// start, in order. The name becomes part of the test's name.
struct PruneCase {
  const char* name;
  float timePlayedBefore;
  bool dontShowRateNotifications;
  std::vector<float> pending;
};

class Pruning : public PromptTest, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(Pruning, AtStartDropsPromptsAlreadyPastOrRefused) {
  WriteSave(GetParam().timePlayedBefore, GetParam().dontShowRateNotifications);
  Start();
  EXPECT_EQ(FireTimes(TheManager().Notifications()), GetParam().pending);
  EXPECT_EQ(TheManager().IsScheduleRunning(), !GetParam().pending.empty())
      << "with nothing pending the sequence ends at once";
  EXPECT_TRUE(OpenViews().empty());
}

// At 6000 s the prompts for 1800 and 5400 are past, which leaves 9000 and 12600; 12601 is past
// them all. A refusal empties the list whatever the play time.
INSTANTIATE_TEST_SUITE_P(
    Saves, Pruning,
    ::testing::Values(PruneCase{"NewSave", 0, false, {1800, 5400, 9000, 12600}},
                      PruneCase{"PastTheSecond", 6000, false, {9000, 12600}},
                      PruneCase{"PastTheLast", 12601, false, {}}, PruneCase{"Refused", 0, true, {}},
                      PruneCase{"RefusedLate", 6000, true, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Schedule, SaveAtSixThousandSecondsShowsTheThirdPromptThreeThousandSecondsIn) {
  WriteSave(6000);
  Start();
  // 6000 + 0.25 + 2998 = 8998.25, still short of 9000; the next 2.5 s reach 9000.75.
  Play(2998);
  EXPECT_TRUE(OpenViews().empty());
  Play(2.5);
  ASSERT_EQ(OpenViews().size(), 1u);
  EXPECT_EQ(FireTimes(TheManager().Notifications()).front(), 9000);
}

TEST_F(Schedule, ExactlyAtTheFireTimeNothingIsPrunedOrShown) {
  WriteSave(1800);
  Build();  // no frame yet: the total is exactly 1800
  ASSERT_EQ(TimePlayedCounter::TotalTimePlayed(), 1800);
  // At equality the first prompt counts neither as past, so it stays in the list, nor as fired. It
  // has to go beyond its time for either.
  TheManager().PruneNotifications();
  EXPECT_EQ(TheManager().Notifications().size(), 4u);
  EXPECT_TRUE(TheManager().GetFiredNotifications().empty());
}

TEST_F(Schedule, ReachingTheFireTimeBetweenChecksShowsThePromptAtTheNextCheck) {
  WriteSave(1799);
  Start();  // checks at 0.25 s, 1.25 s, ...
  Play(0.75);
  // 1799 + 0.25 + 0.75 gives 1800 exactly, as quarters have no rounding error in binary. The next
  // check falls at 1.25 s of the run, one step later.
  ASSERT_EQ(TimePlayedCounter::TotalTimePlayed(), 1800);
  EXPECT_TRUE(TheManager().GetFiredNotifications().empty());
  Step();
  EXPECT_EQ(OpenViews().size(), 1u);
}

TEST_F(Schedule, DecliningHidesThePromptAndWritesTheRefusalAtOnce) {
  WriteSave(1799);
  Start();
  Play(1.5);
  ASSERT_EQ(OpenViews().size(), 1u);
  // A Ref rather than a raw pointer, because the press removes the view and the test then asks
  // whether it is gone.
  Platform::Ref<NotificationView> view = OpenViews()[0];
  Press(*view->NegativeButton);
  EXPECT_FALSE(view) << "the manager removes the view it sees closed";
  EXPECT_TRUE(ReadSave().dontShowRateNotifications) << "written in the frame of the press";
  EXPECT_EQ(FireTimes(TheManager().Notifications()), (std::vector<float>{5400, 9000, 12600}))
      << "a refusal takes effect from the next run on";
  EXPECT_TRUE(opened_.empty());
}

TEST_F(Schedule, PromptLeftOpenPastTheNextFireTimeDelaysTheNextUntilASecondAfterItCloses) {
  WriteSave(1799);
  Start();
  Play(1.5);
  // Moves the total from 1800.75 to 5400.75, so the second prompt is due while the first is still
  // open.
  Play(5400 - 1800);
  ASSERT_EQ(OpenViews().size(), 1u) << "never two prompts at once";
  Press(*OpenViews()[0]->PositiveButton);
  Play(0.5);
  EXPECT_TRUE(OpenViews().empty());
  Play(1);
  EXPECT_EQ(OpenViews().size(), 1u);
  EXPECT_EQ(FireTimes(TheManager().Notifications()), (std::vector<float>{5400, 9000, 12600}));
}

TEST_F(Schedule, AcceptingOnAndroidOpensTheStorePageOfTheGame) {
  Version::Version::SetDeviceTypeOverride(Version::DeviceType::android);
  WriteSave(1799);
  Start();
  Play(1.5);
  ASSERT_EQ(OpenViews().size(), 1u);
  Platform::Ref<NotificationView> view = OpenViews()[0];
  bool closedWhenOpened = false;
  // Runs inside the opener's Open call, so the flag records the state of the prompt at the moment
  // the link opens, not after the press is over.
  onOpen_ = [&] { closedWhenOpened = view && view->IsClosed(); };
  Press(*view->PositiveButton);
  Version::Version::SetDeviceTypeOverride(std::nullopt);
  EXPECT_TRUE(closedWhenOpened) << "the store page opens after the prompt is hidden";
  EXPECT_EQ(opened_, (std::vector<std::string>{"market://details?id=com.Hollenby.Tessellary"}));
  EXPECT_FALSE(ReadSave().dontShowRateNotifications) << "accepting sets nothing";
}

TEST_F(Schedule, OpenPromptStaysAboveEverySceneAcrossSceneChanges) {
  WriteSave(1799);
  Start();
  Play(1.5);
  ASSERT_EQ(OpenViews().size(), 1u);
  Platform::Ref<NotificationView> view = OpenViews()[0];
  // Both scenes bring a prompt manager of their own, so each load offers a duplicate. One second,
  // four steps, lets the asynchronous load finish.
  for (const char* scene : {"Other", "Prompts"}) {
    engine().LoadSceneAsync(scene);
    Play(1);
  }
  EXPECT_TRUE(view && !view->IsClosed());
  EXPECT_TRUE(engine().IsPersistent(view->Owner()));
  EXPECT_EQ(OpenViews().size(), 1u);
  int managers = 0;
  for (const auto& child : engine().PersistentRoot().Children())
    managers += child->GetComponent<NotificationManager>() != nullptr ? 1 : 0;
  EXPECT_EQ(managers, 1) << "a later scene's copy removes itself";
  EXPECT_EQ(TheManager().Notifications().size(), 4u) << "the schedule is built once per run";
}

TEST_F(Schedule, PromptOfAnotherTypeIsRefusedNamingTheType) {
  Start();
  try {
    Notification(static_cast<NotificationType>(3), 0);
    FAIL() << "expected an argument-out-of-range error";
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "type");
    EXPECT_EQ(e.ActualValue(), "3");
  }
}

TEST_F(Schedule, DummyPromptIsShownAtOnceOutsideTheSchedule) {
  Start();
  // The reference stays usable after Close, unlike a scheduled view, which the manager removes
  // once closed.
  NotificationView& view = TheManager().CreateDummyNotification();
  EXPECT_EQ(OpenViews().size(), 1u);
  view.Close();
  Step();
  EXPECT_TRUE(view.IsAlive()) << "a closed dummy is only hidden";
  EXPECT_EQ(TheManager().Notifications().size(), 4u);
}

}  // namespace
}  // namespace Utilities::Notifications::Testing
