// The name of a difficulty rating in the current language, as every screen that shows one
// writes it.
#pragma once

#include <string>

#include "utilities/difficulty/difficulty.h"

namespace Utilities::UI::Kit {

// A value outside easy..grandmaster is an argument-out-of-range error for "difficulty".
std::string DifficultyName(Difficulty::PuzzleDifficulty difficulty);

}  // namespace Utilities::UI::Kit
