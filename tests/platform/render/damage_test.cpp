// Which rectangles two frames' draw lists say differ.
#include "platform/render/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace Platform {
namespace {

// Rectangles are given by their edges (left, top, right, bottom), so this one is 1000 by 800, an
// area of 800000.
constexpr PixelRect kScreen{0, 0, 1000, 800};

// Sums the overlap of each rectangle with `r`, so a pixel under two of them counts twice. The sum
// equals `r.Area()` for full cover only while `rects` are disjoint.
long long Covered(const std::vector<PixelRect>& rects, const PixelRect& r) {
  long long area = 0;
  for (const PixelRect& d : rects)
    area += Intersect(d, r).Area();
  return area;
}

TEST(Damage, EachKindOfChangeDamagesWhatItTouchedInBothFrames) {
  const DrawnItem background{1, kScreen};
  const DrawnItem a{2, {100, 100, 150, 150}}, b{3, {600, 500, 660, 560}};
  // Keeps the first value of `a` with other bounds; `aChanged` does the reverse, so each varies
  // one field.
  const DrawnItem aMoved{2, {400, 500, 450, 550}};
  const DrawnItem aChanged{4, {100, 100, 150, 150}};
  struct Case {
    const char* change;
    std::vector<DrawnItem> before, now;
    std::vector<PixelRect> damaged;    // covered whole
    std::vector<PixelRect> untouched;  // not covered at all
  };
  const std::vector<Case> cases = {
      {"nothing", {background, a, b}, {background, a, b}, {}, {kScreen}},
      {"appeared", {background, b}, {background, a, b}, {a.bounds}, {b.bounds}},
      {"went", {background, a, b}, {background, b}, {a.bounds}, {b.bounds}},
      {"moved", {background, a, b}, {background, aMoved, b}, {a.bounds, aMoved.bounds}, {b.bounds}},
      {"changed", {background, a, b}, {background, aChanged, b}, {a.bounds}, {b.bounds}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const auto damage = Damage(c.before, c.now, kScreen);
    // An unchanged frame must still give a result, one that covers nothing, and not the empty
    // optional.
    ASSERT_TRUE(damage);
    for (const PixelRect& r : c.damaged)
      EXPECT_EQ(Covered(*damage, r), r.Area());
    for (const PixelRect& r : c.untouched)
      EXPECT_EQ(Covered(*damage, r), 0);
  }
  // Two draws that change places in the order: one of them is drawn again.
  const auto swapped =
      Damage(std::vector{background, a, b}, std::vector{background, b, a}, kScreen);
  ASSERT_TRUE(swapped);
  EXPECT_TRUE(Covered(*swapped, a.bounds) == a.bounds.Area() ||
              Covered(*swapped, b.bounds) == b.bounds.Area());
}

TEST(Damage, ManyRectanglesMergeIntoAFewThatDoNotOverlap) {
  std::vector<PixelRect> rects;
  // Squares of 40 with gaps of 30 between columns, so none touch: i = 4 gives {280, 200, 320,
  // 240}.
  for (int i = 0; i < 12; ++i)
    rects.push_back({i * 70, (i % 3) * 200, i * 70 + 40, (i % 3) * 200 + 40});
  rects.push_back({10, 10, 60, 60});  // over the first
  const auto merged = MergeDamage(rects, kScreen);
  ASSERT_TRUE(merged);
  EXPECT_LE(merged->size(), kMostDamageRects);
  for (const PixelRect& r : rects)
    EXPECT_EQ(Covered(*merged, r), r.Area());
  for (std::size_t i = 0; i < merged->size(); ++i)
    for (std::size_t j = i + 1; j < merged->size(); ++j)
      EXPECT_TRUE(Intersect((*merged)[i], (*merged)[j]).Empty());
}

TEST(Damage, MostOfTheScreenDrawsItWholeAndRectanglesAreClippedToIt) {
  EXPECT_FALSE(MergeDamage({{0, 0, 900, 700}}, kScreen));
  // The areas are 300000 and 400000, at most half the screen each but 87.5% together, so the total
  // decides.
  EXPECT_FALSE(MergeDamage({{0, 0, 1000, 300}, {0, 400, 1000, 800}}, kScreen));
  // The first is cut to its corner on the screen; the second starts at x = 2000, past the right
  // edge, and must leave no empty rectangle behind.
  const auto clipped = MergeDamage({{-50, -50, 20, 20}, {2000, 0, 2100, 10}}, kScreen);
  ASSERT_TRUE(clipped);
  ASSERT_EQ(clipped->size(), 1u);
  EXPECT_EQ((*clipped)[0], (PixelRect{0, 0, 20, 20}));
}

}  // namespace
}  // namespace Platform
