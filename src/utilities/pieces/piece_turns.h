// How far each piece of a puzzle with turning pieces is turned away from upright: clockwise
// quarter turns (0 to 3), one per piece in the order of their home cells (row by row).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Utilities::Pieces {

using PieceTurns = std::vector<std::uint8_t>;

// The starting turns of `count` pieces, the same for the same GUID on every platform, so that a
// puzzle dealt again (a reset, a new round) turns its pieces as it did when it was made.
PieceTurns DealTurns(std::string_view guid, int count);

}  // namespace Utilities::Pieces
