/*
 * Places children with RowLayout and GridLayout and compares their rectangles with hand-worked
 * ones. A test adds children to the box, sets up a layout component and calls Placed, which forces
 * a layout pass and returns the shown children measured from the top-left corner of the box. One
 * grid test runs ordinary frames instead, to show that layout also happens without being forced.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/grid_layout.h"
#include "platform/ui/row_layout.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

// Layout groups in a 500x300 box centred on the screen, whose top-left corner is (710, 690).
class LayoutGroupTest : public TestSupport::WidgetTest {
 protected:
  LayoutGroupTest() { NewBox(); }
  // Points box at a fresh object; earlier boxes stay under the root but are no longer measured.
  void NewBox() { box = &AddBox(Root(), "box", {500, 300}); }

  // Children of the given sizes; the one at `hidden` is inactive.
  void AddChildren(const std::vector<Vector2>& sizes, int hidden) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      // The stray starting offset makes a child that the layout failed to move stand out.
      SceneObject& child = AddBox(*box, "c", sizes[i], {123, -45});
      child.Rect().pivot = {0.25f, 0.75f};  // layout must not depend on the pivot
      if (static_cast<int>(i) == hidden) child.SetActive(false);
    }
  }
  // Each shown child's rectangle from the box's top-left corner: x right, y down.
  std::vector<Rect> Placed() {
    engine().ForceLayoutUpdate();
    std::vector<Rect> out;
    for (const auto& child : box->Children()) {
      if (!child->ActiveSelf()) continue;
      const Rect b = child->Rect().ScreenBounds();
      // Screen y grows upwards, so the distance down is taken from the child's top edge: a top at
      // 680 gives 690 - 680 = 10.
      out.push_back({b.x - 710, 690 - (b.y + b.height), b.width, b.height});
    }
    return out;
  }
  static void ExpectRects(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
      EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
      EXPECT_NEAR(actual[i].width, expected[i].width, 1e-3);
      EXPECT_NEAR(actual[i].height, expected[i].height, 1e-3);
    }
  }

  SceneObject* box = nullptr;
};

TEST_F(LayoutGroupTest, RowPlacesShownChildrenInOrder) {
  // The shown children are 50 and 70 wide and 5 apart, 125 in all. On the right they start at 500
  // - 10 - 125 = 365, and the second follows at 365 + 50 + 5 = 420. Stretching fills the cross
  // axis between the paddings, 300 - 20 = 280 high or 500 - 20 = 480 wide.
  struct Case {
    const char* name;
    Axis axis;
    ChildAlignment alignment;
    bool stretch;
    std::vector<Rect> expected;
  } cases[] = {
      {"horizontal, middle left",
       Axis::Horizontal,
       ChildAlignment::MiddleLeft,
       false,
       {{10, 135, 50, 30}, {65, 140, 70, 20}}},
      {"horizontal, lower right, stretched",
       Axis::Horizontal,
       ChildAlignment::LowerRight,
       true,
       {{365, 10, 50, 280}, {420, 10, 70, 280}}},
      {"vertical, upper centre",
       Axis::Vertical,
       ChildAlignment::UpperCenter,
       false,
       {{225, 10, 50, 30}, {215, 45, 70, 20}}},
      {"vertical, stretched",
       Axis::Vertical,
       ChildAlignment::UpperLeft,
       true,
       {{10, 10, 480, 30}, {10, 45, 480, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The layout component of the previous case stays on its box, so each case needs a new one.
    NewBox();
    // The middle child is hidden and must take up neither room nor spacing.
    AddChildren({{50, 30}, {60, 40}, {70, 20}}, 1);
    auto& row = box->AddComponent<RowLayout>();
    row.axis = c.axis;
    row.childAlignment = c.alignment;
    row.stretchChildren = c.stretch;
    row.spacing = 5;
    row.padding = {.left = 10, .right = 10, .top = 10, .bottom = 10};
    ExpectRects(Placed(), c.expected);
  }
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeftAndSkipsHiddenChildren) {
  // Six children with the third hidden leave five to place.
  AddChildren(std::vector<Vector2>(6, {10, 10}), 2);
  auto& grid = box->AddComponent<GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.padding = {.left = 5, .top = 7};

  // Columns step by 100 + 10 and rows by 50 + 20 from the corner (5, 7). Five children in two rows
  // need three columns. Without a fixed count, four columns take 430 of the 495 units left beside
  // the padding, while five would need 540.
  struct Case {
    const char* name;
    GridLayout::Constraint constraint;
    int count;
    std::vector<Rect> expected;
  } cases[] = {
      {"two columns",
       GridLayout::Constraint::FixedColumnCount,
       2,
       {{5, 7, 100, 50},
        {115, 7, 100, 50},
        {5, 77, 100, 50},
        {115, 77, 100, 50},
        {5, 147, 100, 50}}},
      {"two rows",
       GridLayout::Constraint::FixedRowCount,
       2,
       {{5, 7, 100, 50},
        {115, 7, 100, 50},
        {225, 7, 100, 50},
        {5, 77, 100, 50},
        {115, 77, 100, 50}}},
      {"as many columns as fit",
       GridLayout::Constraint::Flexible,
       0,
       {{5, 7, 100, 50},
        {115, 7, 100, 50},
        {225, 7, 100, 50},
        {335, 7, 100, 50},
        {5, 77, 100, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    ExpectRects(Placed(), c.expected);
  }
  // Measured on the setup the last case left behind: four columns and two rows, with padding on
  // the left and top.
  EXPECT_NEAR(grid.PreferredSize().x, 5 + 4 * 100 + 3 * 10, 1e-3);
  EXPECT_NEAR(grid.PreferredSize().y, 7 + 2 * 50 + 20, 1e-3);
}

TEST_F(LayoutGroupTest, GridCentresItsBlockAndLaysOutOnEveryFrame) {
  AddChildren(std::vector<Vector2>(3, {10, 10}), -1);
  auto& grid = box->AddComponent<GridLayout>();
  grid.cellSize = {100, 100};
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.childAlignment = ChildAlignment::MiddleCenter;
  Frame();
  // Three cells in two columns make a 200 by 200 block, which leaves (500 - 200) / 2 = 150 beside
  // it and (300 - 200) / 2 = 50 above it.
  const Rect first = box->Child(0).Rect().ScreenBounds();
  EXPECT_NEAR(first.x, 710 + 150, 1e-3);
  EXPECT_NEAR(first.y + first.height, 690 - 50, 1e-3);
  // The two children left still fill a row 200 wide, so the first cell keeps its x.
  box->Child(0).SetActive(false);
  Frame();
  const Rect second = box->Child(1).Rect().ScreenBounds();
  EXPECT_NEAR(second.x, 710 + 150, 1e-3) << "the hidden child's cell went to the next one";
}

}  // namespace
}  // namespace Platform
