// A display with no window for tests and tools that look at pixels: SDL's offscreen OpenGL
// renderer, or the software renderer where that cannot open.
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/image/texture.h"
#include "platform/render/display.h"

namespace TestSupport {

// Null when neither backend opens on this machine.
inline std::unique_ptr<Platform::Display> OpenHeadlessDisplay(Platform::Vector2 size) {
  for (auto backend : {Platform::VideoBackend::Offscreen, Platform::VideoBackend::Software}) {
    try {
      return Platform::Display::Open({.backend = backend,
                                      .width = static_cast<int>(size.x),
                                      .height = static_cast<int>(size.y),
                                      .vsync = false});
    } catch (const std::runtime_error&) {
    }
  }
  return nullptr;
}

// The engine's tree drawn on a black screen, as read back before it is presented.
inline std::shared_ptr<Platform::Texture> DrawFrame(Platform::Engine& engine,
                                                    Platform::Display& display) {
  Platform::Renderer& renderer = display.GetRenderer();
  renderer.Clear(Platform::kBlack);
  engine.Render(renderer);
  auto frame = renderer.ReadPixels();
  renderer.Present();
  return frame;
}

}  // namespace TestSupport
