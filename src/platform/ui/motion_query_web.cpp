// The browser's prefers-reduced-motion, asked each time: the player may change it while the
// page runs.
#include <emscripten.h>

#include "platform/ui/motion.h"

namespace Platform::Motion {

bool SystemPrefersReduced() {
  // clang-format off
  return EM_ASM_INT({
    return (typeof window !== 'undefined' && window.matchMedia &&
            window.matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
  }) != 0;
  // clang-format on
}

}  // namespace Platform::Motion
