/*
 * Keeps fitted sizes in one process-wide hash table keyed by the whole query. A caller tries Find
 * first and, on a miss, does the fit itself and hands the result to Store.
 */
#include "platform/text/fitted_size_cache.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace Platform {

std::string FitQuery::FaceOf(const FontAsset& font, FontWeight weight) {
  return font.Name() + '\n' + font.Language() + '\n' + font.Pattern(weight) + '\n' +
         std::to_string(static_cast<int>(weight));
}

namespace FittedSizeCache {
namespace {

// Covers the same fields as the query's equality; floats are mixed in by bit pattern, so sizes
// that differ only slightly count as different queries.
struct QueryHash {
  std::size_t operator()(const FitQuery& q) const {
    std::size_t h = std::hash<std::string>{}(q.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(q.face));
    for (float f : {q.min, q.max, q.scale, q.width, q.height})
      mix(std::bit_cast<std::uint32_t>(f));
    mix(q.wrap ? 1 : 0);
    return h;
  }
};

// Allocated once and never freed, so no destructor runs at exit.
std::unordered_map<FitQuery, float, QueryHash>& Fits() {
  static auto* fits = new std::unordered_map<FitQuery, float, QueryHash>;
  return *fits;
}

}  // namespace

std::optional<float> Find(const FitQuery& query) {
  const auto& fits = Fits();
  const auto it = fits.find(query);
  if (it == fits.end()) return std::nullopt;
  return it->second;
}

void Store(const FitQuery& query, float size) {
  auto& fits = Fits();
  // Empties everything at the limit, even when the query is already stored.
  if (fits.size() >= kCapacity) fits.clear();
  fits.insert_or_assign(query, size);
}

void Clear() {
  Fits().clear();
}

std::size_t Size() {
  return Fits().size();
}

}  // namespace FittedSizeCache
}  // namespace Platform
