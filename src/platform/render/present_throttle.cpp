/*
 * Loads OpenGL's sync calls at run time; after a present it fences that frame and waits on the
 * fence of the one before. ForCurrentContext chooses between fences and glFinish, and a null
 * fenceSync tells AfterPresent to use glFinish. The context the pointers came from must be current
 * for AfterPresent, and for the destructor while a fence is held.
 */
#include "platform/render/present_throttle.h"

#include <SDL.h>

#include <cstdint>

namespace Platform {
namespace {

// From the OpenGL headers (GL 3.2 / ES 3.0 sync objects), which SDL's renderer does not
// include for us.
constexpr unsigned kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned kSyncFlushCommandsBit = 0x00000001;
// One second bounds the wait, so a stalled GPU delays the game without hanging it; AfterPresent
// goes on whatever the wait returned.
constexpr std::uint64_t kWaitNanoseconds = 1'000'000'000;

}  // namespace

struct PresentThrottle::Functions {
  void* (*fenceSync)(unsigned condition, unsigned flags) = nullptr;
  unsigned (*clientWaitSync)(void* sync, unsigned flags, std::uint64_t timeout) = nullptr;
  void (*deleteSync)(void* sync) = nullptr;
  void (*finish)() = nullptr;
};

std::unique_ptr<PresentThrottle> PresentThrottle::ForCurrentContext() {
  if (SDL_GL_GetCurrentContext() == nullptr) return nullptr;
  auto gl = std::make_unique<Functions>();
  gl->fenceSync = reinterpret_cast<decltype(gl->fenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
  gl->clientWaitSync =
      reinterpret_cast<decltype(gl->clientWaitSync)>(SDL_GL_GetProcAddress("glClientWaitSync"));
  gl->deleteSync =
      reinterpret_cast<decltype(gl->deleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
  gl->finish = reinterpret_cast<decltype(gl->finish)>(SDL_GL_GetProcAddress("glFinish"));
  if (gl->fenceSync == nullptr || gl->clientWaitSync == nullptr || gl->deleteSync == nullptr) {
    if (gl->finish == nullptr) return nullptr;
    // Clearing this one pointer selects glFinish even if only another call was missing. No fence
    // is then made, so the destructor never reaches deleteSync.
    gl->fenceSync = nullptr;
  }
  return std::unique_ptr<PresentThrottle>(new PresentThrottle(std::move(gl)));
}

PresentThrottle::PresentThrottle(std::unique_ptr<Functions> gl) : gl_(std::move(gl)) {}

PresentThrottle::~PresentThrottle() {
  if (inFlight_ != nullptr) gl_->deleteSync(inFlight_);
}

void PresentThrottle::AfterPresent() {
  if (gl_->fenceSync == nullptr) {
    gl_->finish();
    return;
  }
  void* presented = gl_->fenceSync(kSyncGpuCommandsComplete, 0);
  if (inFlight_ != nullptr) {
    // The flush bit sends the new fence on its way too, so the wait cannot stall on it.
    gl_->clientWaitSync(inFlight_, kSyncFlushCommandsBit, kWaitNanoseconds);
    gl_->deleteSync(inFlight_);
  }
  inFlight_ = presented;
}

}  // namespace Platform
