// Keeps at most one presented frame waiting for the GPU. SDL's offscreen driver presents into
// a pbuffer, whose swap returns at once, so nothing stops the game from queueing frame after
// frame ahead of the rasteriser (Mesa's llvmpipe keeps each queued frame's commands and
// copies until it draws them: a headless run grew by megabytes a second). A window's swap
// waits by itself; here a GPU fence per present does, with the OpenGL context current.
#pragma once

#include <memory>

namespace Platform {

class PresentThrottle {
 public:
  // Null without a current OpenGL context. Without fences each present waits for the GPU to
  // finish everything.
  static std::unique_ptr<PresentThrottle> ForCurrentContext();
  ~PresentThrottle();
  PresentThrottle(const PresentThrottle&) = delete;
  PresentThrottle& operator=(const PresentThrottle&) = delete;

  // Call after each present: waits until the frame before it is drawn.
  void AfterPresent();

 private:
  struct Functions;
  explicit PresentThrottle(std::unique_ptr<Functions> gl);

  std::unique_ptr<Functions> gl_;
  void* inFlight_ = nullptr;  // the fence of the frame presented last
};

}  // namespace Platform
