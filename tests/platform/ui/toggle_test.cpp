/*
 * Drives three toggles with simulated clicks and direct setters, then checks which are on, which
 * marks are drawn and what the listeners heard. The fixture builds a fresh row for each test; a
 * test runs one frame, clicks at At(i), and compares States() and the shared heard list with
 * literal values. Whether the group insists on one toggle being on hangs on allowSwitchOff, so
 * tests that change it do so before that first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/panel_group.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

// Three toggles side by side in one group; each records what its listeners heard.
class ToggleTest : public TestSupport::WidgetTest {
 protected:
  ToggleTest() {
    SceneObject& row = AddBox(Root(), "row", {900, 100});
    group = &row.AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& box = AddBox(row, std::string(1, 't').append(std::to_string(i)), {200, 100},
                                {(i - 1) * 300.0f, 0});
      AddImage(box);
      SceneObject& check = AddBox(box, "check", {50, 50});
      Image& mark = AddImage(check);
      // Kept out of raycasts because the mark covers the middle of its box, exactly where At()
      // clicks.
      mark.raycastTarget = false;
      Toggle& t = box.AddComponent<Toggle>();
      t.graphic = mark;
      t.SetGroup(group);
      t.onValueChanged.AddListener(
          [this, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
      toggles.push_back(&t);
      marks.push_back(&mark);
    }
  }
  // Has to match the spacing in the constructor: At(0) is {660, 540} and At(2) is {1260, 540}.
  Vector2 At(int i) const { return kCentre + Vector2{(i - 1) * 300.0f, 0}; }
  std::vector<bool> States() const {
    std::vector<bool> states;
    for (Toggle* t : toggles)
      states.push_back(t->IsOn());
    return states;
  }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<Image*> marks;
  std::vector<std::string> heard;
};

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
  Frame();
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false})) << "a group starts with one on";
  // Drops what the first frame reported, so the next comparison holds only the click's effects.
  heard.clear();

  Click(At(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"})) << "the old one goes off first";
  EXPECT_FALSE(marks[0]->DrawEnabled());
  EXPECT_TRUE(marks[2]->DrawEnabled());

  heard.clear();
  Click(At(2));
  toggles[2]->SetIsOn(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true})) << "the one on cannot go off";
  EXPECT_TRUE(heard.empty());

  // The silent setter still moves the group's choice and both marks; the toggle it turns off stays
  // quiet too.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(marks[1]->DrawEnabled());
  EXPECT_FALSE(marks[2]->DrawEnabled());
}

TEST_F(ToggleTest, GroupThatAllowsSwitchingOffCanHaveNoneOn) {
  group->allowSwitchOff = true;
  Frame();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  Click(At(1));
  Click(At(1));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(heard, (std::vector<std::string>{"1+", "1-"}));
}

TEST_F(ToggleTest, ToggleOutsideAGroupFlipsAndIgnoresClicksWhenNotInteractable) {
  toggles[0]->SetGroup(nullptr);
  // Otherwise the group could switch on one of its two remaining toggles and add to heard.
  group->allowSwitchOff = true;
  Frame();
  Click(At(0));
  Click(At(0));
  EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-"}));

  auto& panel = toggles[0]->Owner().AddComponent<PanelGroup>();
  panel.interactable = false;
  Click(At(0));
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace Platform
