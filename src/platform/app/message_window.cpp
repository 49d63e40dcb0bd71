/*
 * Shows a text in a window of its own and blocks the calling thread in an event loop until the
 * player dismisses it. The text is laid out and rendered into an image before the window exists,
 * then uploaded once as a texture that each redraw copies over a plain background. Failures before
 * the window exists return false with a logged warning. The video subsystem guard is declared
 * first, so it is released last, after the texture, renderer and window are destroyed.
 */
#include "platform/app/message_window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/math/color.h"
#include "platform/text/font_asset.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_render.h"

namespace Platform {
namespace {

constexpr int kTextWidth = 520;
constexpr int kMargin = 28;
constexpr int kPixelSize = 20;
// The game's card and ink colours.
constexpr Color kPaper = Color::Hex(0xF6EFE3);
constexpr Color kInk = Color::Hex(0x23313A);

// Clamps before scaling so that a channel outside 0..1 cannot wrap, and adds 0.5 so that the cast
// rounds: 0.5 gives 128 and 1.0 gives 255.
std::uint8_t Byte(float channel) {
  return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Closes the video subsystem (and with it the window's resources) however the window ends.
struct VideoSubsystem {
  // SDL counts the initialisations of a subsystem, so each success needs exactly one matching
  // quit; a failed one must not be paired.
  bool open = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  ~VideoSubsystem() {
    if (open) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

}  // namespace

bool ShowMessageWindow(const std::string& title, const std::string& text) {
  VideoSubsystem video;
  if (!video.open) {
    Log::Warning(std::string("Unable to open a message window: ") + SDL_GetError());
    return false;
  }
  // Only a desktop's window can be closed by the player; without one (no display reached, SDL
  // fell back to an offscreen or console driver) the window would wait unseen for ever.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver != "x11" && driver != "wayland" && driver != "windows" && driver != "cocoa") {
    Log::Warning("No desktop to show a message window on (video driver \"" + driver + "\")");
    return false;
  }
  TextLayoutOptions options;
  options.pixelSize = kPixelSize;
  options.wrapWidth = kTextWidth;
  const TextLayout layout = LayoutText(*FontAsset::Default(), text, options);
  TextMaterial material;
  material.faceColor = kInk;
  const RenderedText rendered = RenderText(layout, material, HorizontalAlignment::Left);

  const int width = kTextWidth + 2 * kMargin;
  // Keeps room for one line of kPixelSize when the layout has no height: with empty text the
  // window is at least 20 + 56 = 76 pixels high.
  const int height = std::max(layout.height, kPixelSize) + 2 * kMargin;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    Log::Warning(std::string("Unable to open a message window: ") + SDL_GetError());
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = nullptr;
  if (renderer != nullptr && rendered.texture) {
    const auto& t = *rendered.texture;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                t.Width(), t.Height());
    if (texture != nullptr) {
      // The pitch is in bytes per row, four for each RGBA pixel.
      SDL_UpdateTexture(texture, nullptr, t.Data().data(), t.Width() * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
  }
  auto draw = [&] {
    if (renderer == nullptr) return;
    SDL_SetRenderDrawColor(renderer, Byte(kPaper.r), Byte(kPaper.g), Byte(kPaper.b), 255);
    SDL_RenderClear(renderer);
    if (texture != nullptr) {
      const auto& t = *rendered.texture;
      // Moving the image up and left by its padding puts the text itself, not the padded edge, at
      // the margin.
      const SDL_Rect place{kMargin - rendered.padding, kMargin - rendered.padding, t.Width(),
                           t.Height()};
      SDL_RenderCopy(renderer, texture, nullptr, &place);
    }
    SDL_RenderPresent(renderer);
  };
  draw();
  for (bool open = true; open;) {
    SDL_Event event;
    // Zero means that 250 ms passed without an event, so `event` holds nothing to read.
    if (SDL_WaitEventTimeout(&event, 250) == 0) continue;
    switch (event.type) {
      case SDL_QUIT:
      case SDL_MOUSEBUTTONUP:
        open = false;
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is ignored, so a key still held down from before does not dismiss the
        // message unread.
        if (event.key.repeat == 0) open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
        break;
      default:
        break;
    }
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return true;
}

}  // namespace Platform
