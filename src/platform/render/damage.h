// What changed between two frames, in whole pixels: each draw of a frame is recorded with its
// identity (a hash of what it draws and how) and its bounds; a draw that appeared, went, moved,
// changed or changed places in the order damages its bounds in both frames. The damage is a few
// rectangles, merged where they lie close, or the whole screen when they cover most of it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Platform {

// A rectangle of whole pixels in the renderer's own space (origin top-left, y down),
// [x0, x1) by [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
PixelRect Union(const PixelRect& a, const PixelRect& b);

struct DrawnItem {
  std::uint64_t identity = 0;
  PixelRect bounds;
};

inline constexpr std::size_t kMostDamageRects = 4;
// Above this share of the screen the frame is drawn whole: a clip gains nothing there.
inline constexpr double kWholeScreenShare = 0.6;

// The rectangles that differ between `before` and `now` on a screen of `screen`, at most
// kMostDamageRects of them; none when the frames draw the same; nullopt when the whole screen
// is to be drawn.
std::optional<std::vector<PixelRect>> Damage(std::span<const DrawnItem> before,
                                             std::span<const DrawnItem> now, PixelRect screen);

// Merges `rects` (clipped to `screen`) into at most kMostDamageRects, or nullopt when they
// cover more than kWholeScreenShare of it.
std::optional<std::vector<PixelRect>> MergeDamage(std::vector<PixelRect> rects, PixelRect screen);

}  // namespace Platform
