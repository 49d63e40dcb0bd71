// The SDL edge: a window (or an offscreen / software surface for headless runs), its renderer,
// and the translation of SDL events into FrameInput (pixels, y up, primary pointer only).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/input/frame_input.h"
#include "platform/render/renderer.h"

struct SDL_Window;
struct SDL_Surface;

namespace Platform {

enum class VideoBackend {
  Window,     // a real window (x11 / wayland)
  Offscreen,  // SDL's offscreen driver: the same OpenGL renderer, no display server
  Software,   // SDL's software renderer on a memory surface
};

struct DisplayOptions {
  VideoBackend backend = VideoBackend::Window;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // Where the window's top-left corner goes on the desktop; centred when absent. A window given
  // a place opens on a display, at a usable size (FitOnDisplays), whatever the place says.
  std::optional<int> x;
  std::optional<int> y;
  bool vsync = true;
  // A window keeps its frame in a back buffer it never swaps and presents only what changed,
  // where the driver can (region_present.h); TESSELLARY_PRESENT=swap in the environment, or
  // false here, swaps whole frames instead.
  bool presentRegions = true;
  std::string title = "Tessellary";
};

class Display {
 public:
  // Throws std::runtime_error with SDL's reason when nothing can be opened.
  static std::unique_ptr<Display> Open(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  Renderer& GetRenderer() { return *renderer_; }
  Vector2 DrawableSize() const;
  // Drawable pixels per window unit (2 on a desktop's doubled screen); 1 headless.
  float PixelsPerPoint() const;
  std::string VideoDriver() const;
  VideoBackend Backend() const { return backend_; }

  // Appends this frame's events to `input`.
  void PollEvents(FrameInput& input);
  // Sleeps until an event arrives or `seconds` pass (it leaves the event queued); whether one
  // arrived.
  bool WaitForEvent(double seconds);
  // Ends a WaitForEvent early; safe from any thread (a worker whose result is ready).
  static void WakeFromAnyThread();
  // A desktop window's place and size (in window units) and whether it is full screen; none
  // for the headless backends.
  struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
  };
  std::optional<WindowPlacement> Placement() const;
  // F11: full screen on the desktop, or back to the window it came from.
  void ToggleFullscreen();

  // Text input (and the on-screen keyboard / IME) on or off.
  static void SetTextInput(bool on);

 private:
  Display() = default;
  Vector2 ToScreen(float windowX, float windowY) const;

  VideoBackend backend_ = VideoBackend::Window;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  long long primaryFinger_ = -1;
  long long secondFinger_ = -1;
  bool mouseHeld_ = false;
  // The window's place before it went full screen, which is what is worth remembering.
  std::optional<WindowPlacement> windowed_;
};

}  // namespace Platform
