// A window that presents only what changed shows, in the X server's own pixels, the frame it
// drew: a whole frame, then a rectangle redrawn (at its place, not mirrored), then the same
// after the window grew (the back buffer follows the window's size). Exits 77 (skipped) where
// the window swaps whole frames instead.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

#include "platform/render/display.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"

namespace {

using Platform::Color;
using Platform::PixelRect;

int failures = 0;

unsigned long WindowPixel(int x, int y) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &wm);
  XSync(wm.info.x11.display, False);
  XImage* image =
      XGetImage(wm.info.x11.display, wm.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0xFFFFFFFF;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

void Expect(const char* when, int x, int y, unsigned long rgb) {
  const unsigned long seen = WindowPixel(x, y);
  if (seen == rgb) return;
  std::printf("%s: the window shows %06lx at (%d, %d), not %06lx\n", when, seen, x, y, rgb);
  ++failures;
}

// The window's size as the renderer sees it, once the resize has arrived.
bool WaitForSize(Platform::Display& display, int width, int height) {
  const Uint64 deadline = SDL_GetTicks64() + 10000;
  while (SDL_GetTicks64() < deadline) {
    Platform::FrameInput input;
    display.PollEvents(input);
    const Platform::Vector2 size = display.GetRenderer().OutputSize();
    if (static_cast<int>(size.x) == width && static_cast<int>(size.y) == height) return true;
    SDL_Delay(10);
  }
  return false;
}

// One frame the way the game draws it: whole when the screen holds nothing, else `damage` only.
void Frame(Platform::Renderer& renderer, Platform::RenderTarget& kept, Color colour,
           const PixelRect* damage) {
  const bool fresh = renderer.BeginKeptFrame(kept) != Platform::Renderer::KeptFrameState::Kept;
  if (fresh) damage = nullptr;
  if (damage != nullptr) renderer.SetDamage({damage, 1});
  renderer.Clear(colour);
  renderer.SetDamage({});
  renderer.PresentKeptFrame(kept, damage != nullptr ? std::span<const PixelRect>(damage, 1)
                                                    : std::span<const PixelRect>());
}

}  // namespace

int main() {
  auto display = Platform::Display::Open(
      {.backend = Platform::VideoBackend::Window, .width = 320, .height = 240, .vsync = false});
  Platform::Renderer& renderer = display->GetRenderer();
  if (!renderer.PresentsRegions()) {
    std::printf("this window swaps whole frames\n");
    return 77;
  }
  if (!WaitForSize(*display, 320, 240)) return 1;
  Platform::RenderTarget kept;
  const Color red = Color::Hex(0xFF0000), green = Color::Hex(0x00FF00);
  const Color blue = Color::Hex(0x0000FF), yellow = Color::Hex(0xFFFF00);

  Frame(renderer, kept, red, nullptr);
  Expect("whole frame", 5, 5, 0xFF0000);
  Expect("whole frame", 315, 235, 0xFF0000);

  const PixelRect near{10, 20, 60, 50};  // y down, near the top
  Frame(renderer, kept, green, &near);
  Expect("a rectangle redrawn", 30, 30, 0x00FF00);
  Expect("a rectangle redrawn, beside it", 80, 30, 0xFF0000);
  Expect("a rectangle redrawn, where its mirror would lie", 30, 205, 0xFF0000);

  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
  if (!WaitForSize(*display, 400, 300)) {
    std::printf("the window did not grow\n");
    return 1;
  }
  Frame(renderer, kept, blue, &near);  // drawn whole: the screen is new
  Expect("whole frame after growing", 5, 5, 0x0000FF);
  Expect("whole frame after growing", 395, 295, 0x0000FF);
  const PixelRect corner{350, 250, 400, 300};
  Frame(renderer, kept, yellow, &corner);
  Expect("a rectangle redrawn after growing", 380, 280, 0xFFFF00);
  Expect("a rectangle redrawn after growing, beside it", 380, 200, 0x0000FF);

  kept.Release();
  if (failures == 0) std::printf("the window shows every frame as drawn\n");
  return failures == 0 ? 0 : 1;
}
