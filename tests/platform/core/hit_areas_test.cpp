// Where a finger's press goes on a touch screen: areas grown around small controls, split
// halfway between neighbours, never reaching under what is drawn above.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/core/hit_areas.h"
#include "platform/core/panel_group.h"
#include "platform/core/pointer_dispatch.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_fixture.h"

namespace Platform {
namespace {

class HitAreasTest : public TestSupport::WidgetTest {
 protected:
  HitAreasTest() {
    Engine::CreationScope scope(engine());
    // Two 30 px buttons 10 px apart, a third alone above, a cover drawn over its lower reach,
    // and a button that is off beside the pair.
    AddButton("Left", {30, 30}, {-20, 0});
    AddButton("Right", {30, 30}, {20, 0});
    AddButton("Alone", {30, 30}, {0, 200});
    AddImage(AddBox(Root(), "Cover", {100, 20}, {0, 170}));
    AddButton("Off", {30, 30}, {-80, 0}).interactable = false;
  }
  ~HitAreasTest() override { HitAreas::SetRules({}); }

  Button& AddButton(const std::string& name, Vector2 size, Vector2 offset) {
    SceneObject& box = AddBox(Root(), name, size, offset);
    AddImage(box);
    auto& button = box.AddComponent<Button>();
    button.AddListener([this, name] { clicked_ += name; });
    return button;
  }

  std::string TapAt(Vector2 at) {
    clicked_.clear();
    Click(at);
    return clicked_;
  }

  std::string clicked_;
};

TEST_F(HitAreasTest, AFingerReachesSmallControlsFromBesideThem) {
  HitAreas::SetRules({.minimumSide = 48, .margin = 8});
  Frame();
  struct Case {
    Vector2 at;
    const char* clicked;
  };
  const Case cases[] = {
      {{940, 540}, "Left"},    // on its shape
      {{958, 540}, "Left"},    // in the gap, nearer the left one
      {{962, 540}, "Right"},   // in the gap, nearer the right one
      {{940, 562}, "Left"},    // 7 px above the shape: the area is 48 px high
      {{940, 566}, ""},        // beyond the area
      {{1002, 540}, "Right"},  // within the margin beside its shape
      {{960, 722}, "Alone"},   // below its shape, clear of the cover
      {{960, 718}, ""},        // on the cover, which is drawn above the button
      {{918, 540}, "Left"},    // between the pair and the button that is off
  };
  for (const Case& c : cases)
    EXPECT_EQ(TapAt(c.at), c.clicked) << c.at.x << ", " << c.at.y;

  // The areas hold their shapes, reach 48 px both ways, and do not overlap.
  const auto areas = HitAreas::Collect({&engine().PersistentRoot(), &Root()});
  ASSERT_EQ(areas.size(), 3u) << "the button that is off takes no area";
  for (const auto& a : areas) {
    SCOPED_TRACE(a.control->Name());
    EXPECT_TRUE(a.hit.Contains(a.drawn.Min()) && a.hit.Contains(a.drawn.Max()));
    EXPECT_GE(a.hit.height, 48);
    for (const auto& b : areas) {
      if (&a == &b) continue;
      EXPECT_FALSE(a.hit.x < b.hit.x + b.hit.width && b.hit.x < a.hit.x + a.hit.width &&
                   a.hit.y < b.hit.y + b.hit.height && b.hit.y < a.hit.y + a.hit.height)
          << "overlaps " << b.control->Name();
    }
  }
}

// Where halfway would leave one of two close controls short of the minimum and the other has
// room to spare, they meet where both keep it.
TEST_F(HitAreasTest, CloseNeighboursMeetWhereBothKeepTheMinimum) {
  {
    Engine::CreationScope scope(engine());
    AddButton("Tall", {30, 40}, {200, 0});
    AddButton("Chip", {30, 24}, {200, -45});
  }
  HitAreas::SetRules({.minimumSide = 48, .margin = 8});
  Frame();
  for (const auto& area : HitAreas::Collect({&engine().PersistentRoot(), &Root()}))
    if (area.control->Name() == "Tall" || area.control->Name() == "Chip") {
      EXPECT_GE(area.hit.height, 48) << area.control->Name();
    }
  EXPECT_EQ(TapAt({1160, 518}), "Chip");
  EXPECT_EQ(TapAt({1160, 520}), "Tall");
}

TEST_F(HitAreasTest, WithoutRulesOnlyTheDrawnShapeTakesAPress) {
  Frame();
  EXPECT_EQ(TapAt({940, 540}), "Left");
  EXPECT_EQ(TapAt({958, 540}), "");
  EXPECT_EQ(TapAt({940, 562}), "");
}

// A press taken in a control's area and released in it clicks it; one dragged out does not.
TEST_F(HitAreasTest, APressInTheAreaClicksOnlyWhenReleasedInIt) {
  HitAreas::SetRules({.minimumSide = 48, .margin = 8});
  Frame();
  Frame(FrameInput().Down({940, 562}));
  Frame(FrameInput().Move({942, 560}).Up({942, 560}));
  EXPECT_EQ(clicked_, "Left");
  clicked_.clear();
  Frame(FrameInput().Down({940, 562}));
  Frame(FrameInput().Move({940, 600}).Up({940, 600}));
  EXPECT_EQ(clicked_, "");
}

// A crowd of overlapping controls of many sizes, some off the screen's edges and some under a
// cover, as a board of placed pieces is: a control takes an area exactly when a press at its
// centre reaches it, and no two areas whose shapes lie apart overlap.
TEST_F(HitAreasTest, ACrowdOfControlsGetsTheAreasPressesFind) {
  std::vector<SceneObject*> crowd;
  {
    Engine::CreationScope scope(engine());
    unsigned seed = 12345;
    const auto next = [&seed](int range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 300; ++i) {
      const Vector2 size{static_cast<float>(10 + next(80)), static_cast<float>(10 + next(80))};
      const Vector2 offset{static_cast<float>(next(2100) - 1050),
                           static_cast<float>(next(1240) - 620)};
      crowd.push_back(&AddButton("Crowd" + std::to_string(i), size, offset).Owner());
    }
    AddImage(AddBox(Root(), "Blanket", {400, 300}, {-300, 100}));
  }
  for (const HitAreaRules rules : {HitAreaRules{}, HitAreaRules{.minimumSide = 48, .margin = 8}}) {
    HitAreas::SetRules(rules);
    Frame();
    const std::vector<SceneObject*> roots = {&engine().PersistentRoot(), &Root()};
    const auto areas = HitAreas::Collect(roots);
    std::set<const SceneObject*> reached;
    for (const SceneObject* control : crowd)
      if (PointerDispatch::HitTest(roots, control->Rect().ScreenBounds().Center()) == control)
        reached.insert(control);
    std::set<const SceneObject*> collected;
    for (const auto& area : areas)
      if (area.control->Name().starts_with("Crowd")) collected.insert(area.control);
    EXPECT_EQ(collected, reached);
    EXPECT_GT(reached.size(), 50u);
    EXPECT_LT(reached.size(), crowd.size());
    for (const auto& a : areas)
      for (const auto& b : areas) {
        if (&a == &b) continue;
        // Shapes that only touch count as overlapping: what is drawn above wins there.
        const auto gap = [](const Rect& p, const Rect& q) {
          return std::max({q.x - (p.x + p.width), p.x - (q.x + q.width), q.y - (p.y + p.height),
                           p.y - (q.y + q.height)});
        };
        if (gap(a.drawn, b.drawn) > 0) {
          EXPECT_GE(gap(a.hit, b.hit), 0) << a.control->Name() << " and " << b.control->Name();
        }
      }
  }
}

}  // namespace
}  // namespace Platform
