// Where a window that remembers its place may open: on a display the player can see, at a size
// the game's layout works in. A place kept from another screen set-up (a monitor since
// unplugged, a hand-edited file) would otherwise open the window out of sight or too small to use.
#pragma once

#include <span>

namespace Platform {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The smallest window side the game's screens are laid out for (a small phone's short side).
inline constexpr int kMinWindowSide = 320;

// `wanted` moved wholly onto the display it overlaps most (the nearest one when it overlaps
// none), its sides at least `minSide` and at most that display's. Without displays only the
// minimum applies.
ScreenRect FitOnDisplays(const ScreenRect& wanted, std::span<const ScreenRect> displays,
                         int minSide = kMinWindowSide);

}  // namespace Platform
