/*
 * Combines the game's own switch with the system's setting; either one is enough to reduce motion.
 */
#include "platform/ui/motion.h"

#include <atomic>

namespace Platform::Motion {
namespace {
// Atomic, so threads may read and set it without a lock.
std::atomic<bool> g_playerChoice{false};
}  // namespace

bool Reduced() {
  return g_playerChoice.load() || SystemPrefersReduced();
}

void SetPlayerChoice(bool reduce) {
  g_playerChoice.store(reduce);
}

#if !defined(__EMSCRIPTEN__)
bool SystemPrefersReduced() {
  return false;
}
#endif

}  // namespace Platform::Motion
