/*
 * Feeds key presses to a focus navigator and checks which widget holds the ring and what the keys
 * do to it. The fixture lays out a row of widgets, some of which must be skipped, and records
 * button presses in order. Tab and BackTab move the focus, Enter and Space act on the focused
 * widget, and the arrows adjust a slider.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

// Two buttons, a disabled one and a hidden one between them, and a switch.
class FocusNavigatorTest : public TestSupport::WidgetTest {
 protected:
  // Creation order and left-to-right order are the same here, so the expected tab order fits
  // either.
  FocusNavigatorTest() {
    first = &AddButton("first", {-400, 0});
    off = &AddButton("off", {-200, 0});
    off->interactable = false;
    AddButton("hidden", {0, 0}).Owner().SetActive(false);
    second = &AddButton("second", {200, 0});
    SceneObject& box = AddBox(Root(), "switch", {100, 50}, {400, 0});
    AddImage(box);
    toggle = &box.AddComponent<Toggle>();
    navigator = &AddFocusNavigator(Root());
    Frame();
  }
  Button& AddButton(const char* name, Vector2 at) {
    SceneObject& box = AddBox(Root(), name, {100, 50}, at);
    AddImage(box);
    Button& button = box.AddComponent<Button>();
    // The capture of `box` refers to the scene object itself, not to the local name, so the
    // listener can outlive this call.
    button.AddListener([this, &box] { pressed.push_back(&box); });
    return button;
  }
  void Press(Key key) {
    FrameInput input;
    input.keys.push_back(key);
    Frame(input);
  }
  // Looks for the widget's centre inside the ring, so the ring's margin may change without failing
  // the tests.
  bool RingAround(const Component& c) {
    return navigator->Ring->IsShown() &&
           navigator->Ring->Around().Contains(c.Owner().Rect().ScreenBounds().Center());
  }

  Button* first = nullptr;
  Button* off = nullptr;
  Button* second = nullptr;
  Toggle* toggle = nullptr;
  FocusNavigator* navigator = nullptr;
  std::vector<SceneObject*> pressed;
};

TEST_F(FocusNavigatorTest, TabVisitsWhatCanBePressedAndEnterPressesIt) {
  EXPECT_FALSE(navigator->Ring->IsShown());
  const struct {
    Key key;
    Component* focused;
  } steps[] = {{Key::Tab, first}, {Key::Tab, second},     {Key::Tab, toggle},
               {Key::Tab, first}, {Key::BackTab, toggle}, {Key::BackTab, second}};
  // Tab wraps from the switch to the first button and BackTab wraps the other way. The walk ends
  // on the second button, which is why Enter below must press that one.
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(navigator->Focused(), &step.focused->Owner());
    EXPECT_TRUE(RingAround(*step.focused));
  }
  Press(Key::Return);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0], &second->Owner());
  Press(Key::Tab);
  Press(Key::Space);
  EXPECT_TRUE(toggle->IsOn());
  // A pointer press hides the ring; Enter then presses nothing.
  Click({5, 5});
  EXPECT_FALSE(navigator->Ring->IsShown());
  Press(Key::Return);
  EXPECT_EQ(pressed.size(), 1u);
}

// A slider takes the ring like a switch; the arrows move it by a tenth of its range, within it.
TEST_F(FocusNavigatorTest, TheArrowsMoveASliderInTheRing) {
  SceneObject& box = AddBox(Root(), "slider", {300, 40}, {0, -200});
  AddImage(box);
  Slider& slider = box.AddComponent<Slider>();
  slider.SetValueWithoutNotify(0.85f);
  Frame();
  Press(Key::Right);  // nothing in the ring yet: nothing moves
  EXPECT_FLOAT_EQ(slider.Value(), 0.85f);
  // The slider comes after the fixture's widgets: first, second, switch, slider makes four steps.
  for (int i = 0; i < 4; ++i)
    Press(Key::Tab);
  ASSERT_EQ(navigator->Focused(), &box);
  // From 0.95 a full step up would give 1.05, so the value stops at 1.0; the next step down starts
  // from there and gives 0.9. Enter leaves a slider as it is.
  const struct {
    Key key;
    float value;
  } steps[] = {{Key::Right, 0.95f},
               {Key::Up, 1.0f},
               {Key::Left, 0.9f},
               {Key::Down, 0.8f},
               {Key::Return, 0.8f}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_NEAR(slider.Value(), step.value, 1e-5f);
  }
}

TEST_F(FocusNavigatorTest, YieldsWhileTheScenesOwnKeysApply) {
  bool own = true;
  navigator->yield = [&own] { return own; };
  Press(Key::Tab);
  EXPECT_EQ(navigator->Focused(), nullptr);
  own = false;
  Press(Key::Tab);
  // Landing on the first button, not the second, shows that the Tab withheld earlier was dropped
  // and not saved for later.
  EXPECT_EQ(navigator->Focused(), &first->Owner());
}

}  // namespace
}  // namespace Platform
