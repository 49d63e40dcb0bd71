/*
 * Draws numbers from one 64-bit Mersenne Twister, created and seeded from system entropy on first
 * use. A scripted source replaces it for Range only; Value keeps drawing from the generator.
 */
#include "platform/random/random.h"

#include <algorithm>
#include <random>

namespace Platform::Random {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}
std::function<int(int, int)>& Source() {
  static std::function<int(int, int)> source;
  return source;
}
}  // namespace

void SetSource(std::function<int(int, int)> source) {
  Source() = std::move(source);
}

int Range(int minInclusive, int maxExclusive) {
  // Returns before either source is asked, so an empty range uses up no draw.
  if (maxExclusive <= minInclusive) return minInclusive;
  if (Source())
    return std::clamp(Source()(minInclusive, maxExclusive), minInclusive, maxExclusive - 1);
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(Engine());
}

float Value() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine());
}
void Seed(std::uint64_t seed) {
  Engine().seed(seed);
}
void Reseed() {
  Engine().seed(std::random_device{}());
}

}  // namespace Platform::Random

namespace Platform {

std::string NewGuid() {
  // GUIDs draw from their own generator so that seeding the game's random source for a
  // reproducible run never makes two puzzles share an identity across runs.
  static std::mt19937_64 engine{std::random_device{}()};
  std::uint64_t hi = engine();
  std::uint64_t lo = engine();
  // The version nibble is bits 12 to 15 of hi, so the third group starts with 4.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  // The top two bits of lo become 10, so the fourth group starts with 8, 9, a or b.
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  static const char* kHex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  // Writes the low `nibbles` hex digits of v, highest first and with leading zeros: put(0x1a, 4)
  // appends 001a.
  auto put = [&](std::uint64_t v, int nibbles) {
    for (int i = nibbles - 1; i >= 0; --i)
      out.push_back(kHex[(v >> (i * 4)) & 0xF]);
  };
  put(hi >> 32, 8);
  out.push_back('-');
  put((hi >> 16) & 0xFFFF, 4);
  out.push_back('-');
  put(hi & 0xFFFF, 4);
  out.push_back('-');
  put(lo >> 48, 4);
  out.push_back('-');
  put(lo & 0xFFFFFFFFFFFFull, 12);
  return out;
}

}  // namespace Platform
