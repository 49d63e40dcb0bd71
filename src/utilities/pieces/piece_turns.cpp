#include "utilities/pieces/piece_turns.h"

namespace Utilities::Pieces {
namespace {

// FNV-1a over the GUID's bytes, then SplitMix64 steps: fixed arithmetic, so no library's
// distribution or hash can deal differently elsewhere.
std::uint64_t Seed(std::string_view guid) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : guid) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::uint64_t Next(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

PieceTurns DealTurns(std::string_view guid, int count) {
  PieceTurns turns(static_cast<std::size_t>(count > 0 ? count : 0));
  std::uint64_t state = Seed(guid);
  for (auto& turn : turns)
    turn = static_cast<std::uint8_t>(Next(state) >> 62);
  return turns;
}

}  // namespace Utilities::Pieces
