// Whether the player wants less motion on screen: lifts, rises and slides then fade or stand
// still instead of moving or scaling. Either the game's own switch or the system's setting (a
// browser's prefers-reduced-motion) asks for it.
#pragma once

namespace Platform::Motion {

bool Reduced();
// The game's own switch.
void SetPlayerChoice(bool reduce);
// The system's setting; false where the platform has none.
bool SystemPrefersReduced();

}  // namespace Platform::Motion
