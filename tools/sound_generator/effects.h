// The game's four sound effects.
#pragma once

#include "dsp.h"

namespace sg {

// Peak level every effect is normalised to.
inline constexpr double kEffectPeakDb = -3.0;

Mono MakeButtonClick();
Mono MakePieceUp();
Mono MakePieceDown();
Stereo MakePuzzleComplete();

}  // namespace sg
