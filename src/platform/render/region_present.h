#pragma once

#include <memory>
#include <span>

#include "platform/render/damage.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Platform {

// A window whose back buffer is never swapped: the frame drawn into it stays there, and a
// present copies only the rectangles that changed to the window. On an X server with a
// software rasteriser a swap copies the whole window; copying a timer's label instead is a few
// thousand pixels.
class RegionPresent {
 public:
  // Null unless the window's OpenGL context can copy part of its back buffer to the window
  // (GLX with GLX_MESA_copy_sub_buffer, SDL's "opengl" renderer) and draws in software.
  static std::unique_ptr<RegionPresent> ForWindow(SDL_Window* window, SDL_Renderer* renderer);
  virtual ~RegionPresent() = default;
  // Copies `rects` (pixels, y down) of the back buffer to the window; the renderer's queued
  // draws must have been sent.
  virtual void Present(std::span<const PixelRect> rects, int outputHeight) = 0;
};

}  // namespace Platform
