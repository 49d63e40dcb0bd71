/*
 * Sends pointer input through a small scene of overlapping buttons and checks which one reacts,
 * and how it looks while it does. Listeners added by the fixture count clicks on the front and
 * back buttons, and the tests compare those counts after each press, release or change of
 * settings. The panel group between the two buttons is switched to show how it affects both the
 * hit and the look.
 */
#include <gtest/gtest.h>

#include "platform/core/panel_group.h"
#include "platform/ui/button.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

// A full-screen button behind a panel group that holds a smaller button in the middle.
class ButtonTest : public TestSupport::WidgetTest {
 protected:
  // The back button is added before the panel, so the panel and its front button lie over it. The
  // closing frame lets the new tree run once before a test sends input.
  ButtonTest() {
    SceneObject& back = AddBox(Root(), "back", {1920, 1080});
    AddImage(back);
    backButton = &back.AddComponent<Button>();
    backButton->AddListener([this] { ++backClicks; });

    SceneObject& panel = AddBox(Root(), "panel", {600, 400});
    group = &panel.AddComponent<PanelGroup>();
    SceneObject& front = AddBox(panel, "front", {200, 100});
    image = &AddImage(front);
    button = &front.AddComponent<Button>();
    button->targetImage = image;
    button->AddListener([this] { ++frontClicks; });
    Frame();
  }

  Button* backButton = nullptr;
  Button* button = nullptr;
  Image* image = nullptr;
  PanelGroup* group = nullptr;
  int backClicks = 0;
  int frontClicks = 0;
};

TEST_F(ButtonTest, PanelGroupsDecideWhichButtonAPressReaches) {
  struct Case {
    const char* name;
    bool blocksInput;
    bool interactable;
    int front;
    int back;
  } cases[] = {
      {"plain group", true, true, 1, 0},
      {"group lets the pointer through", false, true, 0, 1},
      {"group turned off still blocks what is behind", true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group->blocksInput = c.blocksInput;
    group->interactable = c.interactable;
    // The cases share one fixture, so the counts start again from zero.
    frontClicks = backClicks = 0;
    Click(kCentre);
    EXPECT_EQ(frontClicks, c.front);
    EXPECT_EQ(backClicks, c.back);
  }
}

TEST_F(ButtonTest, ClickFiresOnlyOnReleaseOverTheButtonThatTookThePress) {
  Frame(FrameInput().Down(kCentre));
  EXPECT_EQ(frontClicks, 0) << "a press alone is not a click";
  Frame(FrameInput().Up(kCentre));
  EXPECT_EQ(frontClicks, 1);

  // Pressed on the front button, released over the back one: nobody clicks.
  Frame(FrameInput().Down(kCentre).Move({100, 100}));
  // The point (100, 100) is outside the centred 600 x 400 panel but still on the full-screen back
  // button.
  Frame(FrameInput().Up({100, 100}));
  // Pressed on the back button, released over the front one: nobody clicks either.
  Frame(FrameInput().Down({100, 100}).Move(kCentre));
  Frame(FrameInput().Up(kCentre));
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);

  button->interactable = false;
  Click(kCentre);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0) << "a disabled button still covers what is behind it";

  button->interactable = true;
  button->RemoveAllListeners();
  Click(kCentre);
  // With its listeners gone the button has nobody to tell, so the count keeps its earlier value.
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(ButtonTest, PressedLookAndContentOffsetFollowThePointer) {
  SceneObject& label = AddBox(button->Owner(), "label", {100, 40}, {0, 2});
  button->content = label;
  button->pressedOffset = 4;
  button->normalColor = Color::Hex(0xF2A541);
  button->pressedColor = Color::Hex(0xD98C2B);
  Frame();
  EXPECT_EQ(image->tint, button->normalColor);

  Frame(FrameInput().Down(kCentre));
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(image->tint, button->pressedColor);
  // The offset moves the content down from where it was laid out: 2 - 4 = -2.
  EXPECT_FLOAT_EQ(label.Rect().anchoredPosition.y, -2);

  Frame(FrameInput().Move({100, 100}));  // slid off: the button rises again
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(image->tint, button->normalColor);
  EXPECT_FLOAT_EQ(label.Rect().anchoredPosition.y, 2);

  Frame(FrameInput().Move(kCentre).Up(kCentre));
  EXPECT_EQ(image->tint, button->normalColor);
  // The content is back at exactly 2, so pressing and sliding off do not add up to a drift.
  EXPECT_FLOAT_EQ(label.Rect().anchoredPosition.y, 2);

  // The button's own flag stays true here; turning off the group above it is enough for the
  // disabled look.
  group->interactable = false;
  Frame();
  EXPECT_EQ(image->tint, button->disabledColor);
}

}  // namespace
}  // namespace Platform
