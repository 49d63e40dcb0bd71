#include "platform/render/damage.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace Platform {
namespace {

// Beyond this many damaged draws, pairwise merging costs more than it saves.
constexpr std::size_t kMostRectsToMerge = 64;
// Two rectangles whose union wastes no more than this many pixels become one.
constexpr long long kMergeSlack = 64 * 64;

// Pixels of the union of two apart rectangles that neither covers.
long long Waste(const PixelRect& a, const PixelRect& b) {
  return Union(a, b).Area() - a.Area() - b.Area();
}

// A draw's identity with its bounds: two draws match only when both agree.
std::uint64_t Key(const DrawnItem& item) {
  std::uint64_t h = item.identity;
  for (const int v : {item.bounds.x0, item.bounds.y0, item.bounds.x1, item.bounds.y1})
    h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ULL;
  return h;
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::optional<std::vector<PixelRect>> Damage(std::span<const DrawnItem> before,
                                             std::span<const DrawnItem> now, PixelRect screen) {
  // Matches draws of the two frames in order: a draw of `now` takes the first unmatched draw
  // of `before` with its identity after the last one matched. Matched draws cover their pixels
  // the same way in the same order, so a pixel no unmatched draw touches is unchanged.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> places;
  places.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    places[Key(before[i])].push_back(i);
  std::unordered_map<std::uint64_t, std::size_t> cursor;
  std::vector<bool> matched(before.size(), false);
  std::vector<PixelRect> damaged;
  std::size_t next = 0;  // draws of `before` from here on may still match
  for (const DrawnItem& item : now) {
    const std::uint64_t key = Key(item);
    const auto found = places.find(key);
    bool paired = false;
    if (found != places.end()) {
      const std::vector<std::size_t>& at = found->second;
      std::size_t& c = cursor[key];
      while (c < at.size() && at[c] < next)
        ++c;
      if (c < at.size()) {
        matched[at[c]] = true;
        next = at[c] + 1;
        ++c;
        paired = true;
      }
    }
    if (!paired) damaged.push_back(item.bounds);
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) damaged.push_back(before[i].bounds);
  return MergeDamage(std::move(damaged), screen);
}

std::optional<std::vector<PixelRect>> MergeDamage(std::vector<PixelRect> rects, PixelRect screen) {
  for (PixelRect& r : rects)
    r = Intersect(r, screen);
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  if (rects.size() > kMostRectsToMerge) {
    PixelRect all;
    for (const PixelRect& r : rects)
      all = Union(all, r);
    rects = {all};
  }
  // Each draw is issued once per rectangle, so they must not overlap (a translucent draw
  // would blend twice there): overlapping pairs are merged first, then the pair that wastes
  // the fewest pixels while it wastes little or while there are too many rectangles.
  while (rects.size() > 1) {
    long long best = std::numeric_limits<long long>::max();
    std::size_t bi = 0, bj = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long w = Intersect(rects[i], rects[j]).Empty()
                                ? Waste(rects[i], rects[j])
                                : std::numeric_limits<long long>::min();
        if (w < best) {
          best = w;
          bi = i;
          bj = j;
        }
      }
    if (best > kMergeSlack && rects.size() <= kMostDamageRects) break;
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  long long area = 0;
  for (const PixelRect& r : rects)
    area += r.Area();
  if (static_cast<double>(area) > kWholeScreenShare * static_cast<double>(screen.Area()))
    return std::nullopt;
  return rects;
}

}  // namespace Platform
