/*
 * Checks that a wanted window rectangle is brought to a place and size where the window can be
 * used. The table tests give FitOnDisplays a rectangle and a fixed list of usable areas, so they
 * need no screen and compare exact results. Two more tests cover an empty display list and a
 * display smaller than the minimum side. The last test opens a window through Display::Open and
 * holds its placement against the bounds SDL reports, so it checks limits, not fixed numbers.
 */
#include "platform/render/window_fit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/display.h"

namespace {

using Platform::FitOnDisplays;
using Platform::ScreenRect;

struct FitCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  ScreenRect wanted;
  ScreenRect expected;
};

// Two displays side by side: 1920x1080 (its bottom 40 pixels a panel) and 1280x1024 right of it.
const std::vector<ScreenRect> kDisplays = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, KeepsTheWindowOnADisplayAtAUsableSize) {
  EXPECT_EQ(FitOnDisplays(GetParam().wanted, kDisplays), GetParam().expected);
}

// HalfOverTheEdge spans x 1200 to 2200, 720 pixels on the first display and 280 on the second, so
// it moves left to 1920 - 1000 = 920. UnderThePanel moves up to 1040 - 600 = 440.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowFit,
    ::testing::Values(
        FitCase{"OnScreenStaysPut", {100, 80, 1280, 720}, {100, 80, 1280, 720}},
        FitCase{"OnTheSecondDisplayStaysPut", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
        FitCase{"FarOffScreenComesBack", {-2000000000, 2000000000, 1280, 720}, {0, 320, 1280, 720}},
        FitCase{"PastTheRightEdgeReturnsToTheNearestDisplay",
                {2000000000, 10, 800, 600},
                {2400, 10, 800, 600}},
        FitCase{"HalfOverTheEdgeMovesOnTheDisplayItMostlyCovers",
                {1200, 100, 1000, 600},
                {920, 100, 1000, 600}},
        FitCase{"TinyGrowsToTheMinimum", {50, 50, 1, 1}, {50, 50, 320, 320}},
        FitCase{"LargerThanTheDisplayShrinksToIt", {-10, -10, 5000, 4000}, {0, 0, 1920, 1040}},
        FitCase{"UnderThePanelMovesAboveIt", {300, 900, 800, 600}, {300, 440, 800, 600}}),
    [](const ::testing::TestParamInfo<FitCase>& test) { return std::string(test.param.name); });

// With no display to fit into, the position stays, even at x -5; the width 10 grows to 320 and the
// height 900 is already enough.
TEST(WindowFitWithoutDisplays, OnlyTheMinimumApplies) {
  EXPECT_EQ(FitOnDisplays({-5, 7, 10, 900}, {}), (ScreenRect{-5, 7, 320, 900}));
}

TEST(WindowFitOnADisplaySmallerThanTheMinimum, TheWindowFillsTheDisplay) {
  const std::vector<ScreenRect> tiny = {{0, 0, 200, 150}};
  EXPECT_EQ(FitOnDisplays({40, 40, 1, 1}, tiny), (ScreenRect{0, 0, 200, 150}));
}

// The window a kept place opens, on the display SDL reports (the offscreen driver in tests).
TEST(WindowPlacement, AKeptPlaceOffScreenOpensOnTheDisplay) {
  std::unique_ptr<Platform::Display> display;
  try {
    display = Platform::Display::Open({.backend = Platform::VideoBackend::Window,
                                       .width = 1,
                                       .height = 1,
                                       .x = -2000000000,
                                       .y = 2000000000,
                                       .vsync = false});
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  SDL_Rect bounds;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &bounds), 0) << SDL_GetError();
  const auto placement = display->Placement();
  ASSERT_TRUE(placement.has_value());
  // The display's size wins over the minimum, so on a small display the smaller of the two is the
  // floor.
  EXPECT_GE(placement->width, std::min(Platform::kMinWindowSide, bounds.w));
  EXPECT_GE(placement->height, std::min(Platform::kMinWindowSide, bounds.h));
  EXPECT_GE(placement->x, bounds.x);
  EXPECT_GE(placement->y, bounds.y);
  EXPECT_LE(placement->x + placement->width, bounds.x + bounds.w);
  EXPECT_LE(placement->y + placement->height, bounds.y + bounds.h);
}

}  // namespace
