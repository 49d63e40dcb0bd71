/*
 * Checks two behaviours of NotificationView without the manager: sizing its content from the main
 * area, and reporting itself closed. The fixture builds the smallest object tree the view needs
 * and hands it the two rectangles directly.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "support/engine_fixture.h"
#include "utilities/notifications/notification_view.h"

namespace Utilities::Notifications::Testing {
namespace {

// A view whose main area is 1000 x 2000 with the default borders, its content placed off-centre
// and sized wrongly on purpose.
class ViewSizing : public TestSupport::EngineTest {
 protected:
  ViewSizing() {
    Platform::Engine::CreationScope scope(engine());
    Platform::SceneObject& root = engine().CreateObject("view");
    root.Rect().Stretch();
    Platform::SceneObject& main = root.AddChild("main");
    main.Rect().Place({0.5f, 0.5f}, {1000, 2000});
    Platform::SceneObject& content = main.AddChild("content");
    content.Rect().Place({0.5f, 0.5f}, {10, 10}, {120, -40});
    view_ = &root.AddComponent<NotificationView>();
    view_->MainRT = &main.Rect();
    view_->ContentRT = &content.Rect();
  }
  NotificationView* view_ = nullptr;
};

TEST_F(ViewSizing, DefaultBordersLeaveSixtyPercentOfTheAreaAtItsCentre) {
  view_->SetContentSize();
  EXPECT_EQ(view_->ContentRT->Size(), (Platform::Vector2{600, 1200}));
  // The content began 120 to the right of the centre and 40 off vertically, so equal centres show
  // that SetContentSize also moves it.
  EXPECT_EQ(view_->ContentRT->ScreenBounds().Center(), view_->MainRT->ScreenBounds().Center());
}

TEST_F(ViewSizing, IsClosedFollowsTheViewsOwnFlagOnly) {
  Platform::SceneObject& parent = engine().SceneRoot();
  Platform::SceneObject& holder = parent.AddChild("holder");
  // The holder gives the view a parent that can be hidden while the view's own flag stays on.
  view_->Owner().SetParent(holder);
  holder.SetActive(false);
  EXPECT_FALSE(view_->IsClosed()) << "a hidden parent does not close the view";
  // With the parent shown again, only Close can account for the closed state below.
  holder.SetActive(true);
  view_->Close();
  EXPECT_TRUE(view_->IsClosed());
  EXPECT_FALSE(view_->Owner().IsDestroyed()) << "closing hides, it does not destroy";
}

}  // namespace
}  // namespace Utilities::Notifications::Testing
