/*
 * Opens SDL video with one of three backends, builds the renderer on it, and turns SDL's event
 * queue into FrameInput. Open sets hints, starts SDL, then makes a window or a memory surface with
 * a renderer, and throws if no renderer results; the destructor takes this down in reverse.
 * PollEvents drains the queue, converting mouse positions through ToScreen and finger positions by
 * the drawable size, so both come out in drawable pixels with y up. Held mouse and finger state
 * stays in the Display between polls, while a hang-up signal reaches PollEvents through a
 * process-wide flag.
 */
#include "platform/render/display.h"

#include <algorithm>

#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>

#include <atomic>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/region_present.h"
#include "platform/render/window_fit.h"

namespace Platform {

namespace {
// Mesa unloads its driver when the GL context goes; anything the driver kept would then be
// reported by the leak checker against an unknown module. Pinning the driver keeps such
// reports attributable (and suppressible) in sanitizer builds.
void PinGlDriversForLeakReports() {
#if defined(__SANITIZE_ADDRESS__)
  // The result is ignored, so a library that is not installed is passed over.
  for (const char* lib :
       {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
#endif
}
// SDL turns SIGINT and SIGTERM into a quit; a closed terminal (SIGHUP) ends the game the same
// way, so that it stores what the player did instead of being killed with it.
std::atomic<bool> g_hangUp{false};

#if !defined(__EMSCRIPTEN__)
// A signal handler may do very little, so this only sets the flag; PollEvents turns it into a quit
// later, on its own thread.
void OnHangUp(int /*signal*/) {
  g_hangUp.store(true);
}
#endif

void QuitOnHangUp() {
#if !defined(__EMSCRIPTEN__)
  struct sigaction action {};
  action.sa_handler = OnHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
#endif
}

// The part of each display that windows may use (without panels and docks).
std::vector<ScreenRect> UsableDisplayAreas() {
  // Displays that SDL cannot describe, or whose usable area is empty, are left out, so the list
  // can be shorter than the display count or empty.
  std::vector<ScreenRect> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}
}  // namespace

std::unique_ptr<Display> Display::Open(const DisplayOptions& options) {
  PinGlDriversForLeakReports();
  std::unique_ptr<Display> display(new Display());
  display->backend_ = options.backend;
  // SDL picks its video driver while the subsystem starts, so these two hints must come before
  // SDL_InitSubSystem.
  if (options.backend == VideoBackend::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (options.backend == VideoBackend::Software) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Keeps mouse events from arriving a second time as finger events. The opposite copies, touches
  // sent as mouse events, are dropped in PollEvents by their SDL_TOUCH_MOUSEID.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("Unable to start video: ") + SDL_GetError());
  QuitOnHangUp();

  SDL_Renderer* sdlRenderer = nullptr;
  if (options.backend == VideoBackend::Software) {
    // The software renderer draws straight into this surface, which therefore has to outlive it;
    // window_ stays null for this backend.
    display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (display->surface_ != nullptr) sdlRenderer = SDL_CreateSoftwareRenderer(display->surface_);
  } else {
    // With high DPI allowed, the drawable can have more pixels than the window has units, which is
    // why ToScreen and PixelsPerPoint compare the two sizes.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.backend == VideoBackend::Window) {
      flags |= SDL_WINDOW_RESIZABLE;
      if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
      flags |= SDL_WINDOW_HIDDEN;
    }
    ScreenRect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
    // Both coordinates are needed: with only x or only y given, the window is centred and keeps
    // the requested size unfitted.
    if (options.backend == VideoBackend::Window && options.x && options.y)
      place = FitOnDisplays({*options.x, *options.y, options.width, options.height},
                            UsableDisplayAreas());
    display->window_ =
        SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (display->window_ != nullptr) {
      Uint32 rflags = SDL_RENDERER_ACCELERATED;
      if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
      sdlRenderer = SDL_CreateRenderer(display->window_, -1, rflags);
      // A machine without a usable GPU driver still gets a window, drawn by SDL's software
      // renderer. The warning is built before the second attempt, which could replace SDL's error
      // text.
      if (sdlRenderer == nullptr) {
        Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                     SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
      }
    }
  }
  // One check covers a failed surface, window or renderer, since each leaves sdlRenderer null.
  // Throwing destroys `display`, whose destructor releases whatever was already made.
  if (sdlRenderer == nullptr)
    throw std::runtime_error(std::string("Unable to open a display: ") + SDL_GetError());
  display->renderer_ = std::make_unique<Renderer>(sdlRenderer);
  if (options.backend == VideoBackend::Offscreen) display->renderer_->ThrottlePresents();
  const char* present = SDL_getenv("TESSELLARY_PRESENT");
  if (options.backend == VideoBackend::Window && options.presentRegions &&
      (present == nullptr || std::string_view(present) != "swap"))
    display->renderer_->PresentRegionsWith(RegionPresent::ForWindow(display->window_, sdlRenderer));
  // SDL may turn text input on by itself when video starts; from here on it is on only after
  // SetTextInput(true).
  SDL_StopTextInput();
  return display;
}

Display::~Display() {
  // The renderer was built on the window or surface, so it goes first, and SDL's subsystems go
  // last. The null checks serve the backend that lacks one of the two, and an Open that failed
  // partway.
  renderer_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 Display::DrawableSize() const {
  return renderer_->OutputSize();
}

std::string Display::VideoDriver() const {
  // SDL returns null while no video driver is active, and a std::string must not be built from
  // null.
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

std::optional<Display::WindowPlacement> Display::Placement() const {
  if (window_ == nullptr || backend_ != VideoBackend::Window) return std::nullopt;
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test recognises desktop full screen
  // too.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  // In full screen SDL would report the screen-sized window, so the remembered place is returned
  // instead: a 1280 by 720 window at (100, 50) still gives those numbers, with fullscreen true. A
  // window that opened in full screen has no remembered place and reports its current one.
  if (fullscreen && windowed_) {
    WindowPlacement placement = *windowed_;
    placement.fullscreen = true;
    return placement;
  }
  WindowPlacement placement;
  SDL_GetWindowPosition(window_, &placement.x, &placement.y);
  SDL_GetWindowSize(window_, &placement.width, &placement.height);
  placement.fullscreen = fullscreen;
  return placement;
}

void Display::ToggleFullscreen() {
  if (window_ == nullptr || backend_ != VideoBackend::Window) return;
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  // Must be read before the switch, while SDL still reports the windowed place. If the switch then
  // fails, the stored value does no harm, since Placement uses it only in full screen.
  if (!fullscreen) windowed_ = Placement();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning(std::string("Unable to change full screen: ") + SDL_GetError());
}

void Display::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// A drawable 2560 pixels wide in a window of 1280 units gives 2. Without a window the width stays
// 0, and the result is 1.
float Display::PixelsPerPoint() const {
  int width = 0, height = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &width, &height);
  const Vector2 drawable = DrawableSize();
  return width > 0 && drawable.x > 0 ? drawable.x / static_cast<float>(width) : 1.0f;
}

// Scales window units to drawable pixels, then flips y against the drawable's height. In a 1280 by
// 720 window with a 2560 by 1440 drawable, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
// Without a window, or with an empty one, the scale stays 1.
Vector2 Display::ToScreen(float windowX, float windowY) const {
  const Vector2 drawable = DrawableSize();
  float sx = 1, sy = 1;
  if (window_ != nullptr) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = drawable.x / ww;
      sy = drawable.y / wh;
    }
  }
  return {windowX * sx, drawable.y - windowY * sy};
}

namespace {
// Only a Move at the very end of the list is overwritten, so Move, Down, Move stays three events
// and the press keeps its place in the order.
void PushMove(std::vector<PointerInput>& events, Vector2 p, PointerKind kind = PointerKind::Mouse) {
  // Many motion events arrive per frame; only the latest position matters between presses.
  if (!events.empty() && events.back().phase == PointerInput::Phase::Move)
    events.back().position = p;
  else
    events.push_back({PointerInput::Phase::Move, p, false, kind});
}
}  // namespace

void Display::WakeFromAnyThread() {
  // The event carries no data, and PollEvents discards it through its default case; its arrival
  // alone ends the wait.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);  // fails harmlessly once SDL's events are shut down
}

bool Display::WaitForEvent(double seconds) {
  if (seconds <= 0) return SDL_PollEvent(nullptr) != 0;
  // The cap of an hour keeps the product at 3,600,000, well within int. Adding 0.5 rounds to the
  // nearest millisecond: 0.0166 s gives 17.1, cut to 17.
  const int ms = static_cast<int>(std::min(seconds, 3600.0) * 1000.0 + 0.5);
  return SDL_WaitEventTimeout(nullptr, ms) != 0;
}

void Display::PollEvents(FrameInput& input) {
  // The exchange reads and clears the flag in one step, so a signal arriving meanwhile is not
  // lost, and one hang-up asks to quit once.
  if (g_hangUp.exchange(false)) input.quit = true;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        input.quit = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_TERMINATING:
        input.suspend = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.pause = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input.screenSize = DrawableSize();
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_RESTORED)
          input.exposed = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // Every target's pixels are gone: caches fill theirs again, the frame is drawn whole.
        renderer_->TargetsLost();
        input.exposed = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events; without this test a tap would press twice,
        // once here and once as a finger.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
          mouseHeld_ = true;
          input.Down(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so `input` gets no Up from a button that
        // went down elsewhere.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            mouseHeld_) {
          mouseHeld_ = false;
          input.Up(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          PushMove(input.pointer,
                   ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const Vector2 size = DrawableSize();
        // Finger positions are fractions of the window with y down: (0.25, 0.25) on a 1000 by 800
        // drawable becomes (250, 600).
        const Vector2 p{e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y};
        // The first finger down becomes the primary pointer and the next one the second; further
        // fingers are ignored until a slot is free. The order of these branches matters: the
        // primary slot is filled before the second.
        if (e.type == SDL_FINGERDOWN && primaryFinger_ < 0) {
          primaryFinger_ = e.tfinger.fingerId;
          input.Down(p, PointerKind::Touch);
        } else if (e.tfinger.fingerId == primaryFinger_) {
          if (e.type == SDL_FINGERMOTION) {
            PushMove(input.pointer, p, PointerKind::Touch);
          } else if (e.type == SDL_FINGERUP) {
            primaryFinger_ = -1;
            input.Up(p, PointerKind::Touch);
            // The second pointer ends together with the primary. A second finger still on the
            // screen then matches no slot, so its motion is ignored until it is lifted and put
            // down again.
            if (secondFinger_ >= 0) input.secondPointer.push_back({PointerInput::Phase::Up, p});
            secondFinger_ = -1;
          }
        } else if (e.type == SDL_FINGERDOWN && secondFinger_ < 0) {
          secondFinger_ = e.tfinger.fingerId;
          input.secondPointer.push_back({PointerInput::Phase::Down, p});
        } else if (e.tfinger.fingerId == secondFinger_) {
          if (e.type == SDL_FINGERMOTION) {
            PushMove(input.secondPointer, p);
          } else if (e.type == SDL_FINGERUP) {
            secondFinger_ = -1;
            input.secondPointer.push_back({PointerInput::Phase::Up, p});
          }
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        // A purely horizontal scroll has preciseY 0 and is dropped. The precise value keeps the
        // fractions that trackpads send.
        if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.preciseY != 0) {
          // Systems with reversed scrolling mark the event as flipped; multiplying by -1 gives the
          // same sign for both settings.
          const float direction = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          input.Wheel(
              ToScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
              e.wheel.preciseY * direction);
        }
        break;
      case SDL_TEXTINPUT:
        input.text.emplace_back(e.text.text);
        break;
      case SDL_TEXTEDITING:
        // Replaced, not appended as `text` is: only the last composition state polled counts.
        input.composition = e.edit.text;
        break;
      case SDL_KEYDOWN:
        // Repeats of a held key are not filtered, so each adds another entry. While text input is
        // on, a key such as Space can also arrive as SDL_TEXTINPUT.
        switch (e.key.keysym.sym) {
          case SDLK_BACKSPACE:
            input.keys.push_back(Key::Backspace);
            break;
          case SDLK_DELETE:
            input.keys.push_back(Key::Delete);
            break;
          case SDLK_LEFT:
            input.keys.push_back(Key::Left);
            break;
          case SDLK_RIGHT:
            input.keys.push_back(Key::Right);
            break;
          case SDLK_UP:
            input.keys.push_back(Key::Up);
            break;
          case SDLK_DOWN:
            input.keys.push_back(Key::Down);
            break;
          case SDLK_SPACE:
            input.keys.push_back(Key::Space);
            break;
          case SDLK_PAGEUP:
            input.keys.push_back(Key::PageUp);
            break;
          case SDLK_PAGEDOWN:
            input.keys.push_back(Key::PageDown);
            break;
          case SDLK_HOME:
            input.keys.push_back(Key::Home);
            break;
          case SDLK_END:
            input.keys.push_back(Key::End);
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            input.keys.push_back(Key::Return);
            break;
          case SDLK_ESCAPE:
          // Android's back button acts as Escape.
          case SDLK_AC_BACK:
            input.keys.push_back(Key::Escape);
            break;
          case SDLK_TAB:
            input.keys.push_back((e.key.keysym.mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab);
            break;
          case SDLK_PLUS:
          // On many layouts plus is Shift with the equals key, so the unshifted key counts as
          // well.
          case SDLK_EQUALS:
          case SDLK_KP_PLUS:
            input.keys.push_back(Key::Plus);
            break;
          case SDLK_MINUS:
          case SDLK_KP_MINUS:
            input.keys.push_back(Key::Minus);
            break;
          case SDLK_0:
          case SDLK_KP_0:
            input.keys.push_back(Key::Zero);
            break;
          case SDLK_r:
            input.keys.push_back(Key::R);
            break;
          case SDLK_F11:
            ToggleFullscreen();
            break;
          default:
            break;
        }
        break;
      case SDL_DROPFILE:
        if (e.drop.file != nullptr) {
          input.droppedFiles.emplace_back(e.drop.file);
          // SDL leaves the dropped name to the receiver to free, which must wait until
          // droppedFiles has taken it.
          SDL_free(e.drop.file);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace Platform
