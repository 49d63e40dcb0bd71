#include "platform/render/region_present.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <string_view>

namespace Platform {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using CopySubBuffer = void (*)(::Display*, ::Window, int, int, int, int);
using QueryExtensions = const char* (*)(::Display*, int);
using GetString = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlRenderer = 0x1F01;

// Mesa's software rasterisers: there a swap is the CPU copying the whole window, with no
// vertical blank to wait for, so copying only regions changes the cost and nothing seen. A
// GPU's swap is cheap and in step with the display, where a copy of regions could tear.
bool SoftwareRasteriser() {
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const std::string_view renderer(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

bool HasExtension(const char* list, std::string_view name) {
  if (list == nullptr) return false;
  std::string_view rest(list);
  while (!rest.empty()) {
    const std::size_t end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

class GlxRegionPresent final : public RegionPresent {
 public:
  GlxRegionPresent(::Display* display, ::Window window, CopySubBuffer copy)
      : display_(display), window_(window), copy_(copy) {}

  void Present(std::span<const PixelRect> rects, int outputHeight) override {
    // GL counts rows from the bottom; the copy flushes the context and waits for its drawing.
    for (const PixelRect& r : rects)
      if (!r.Empty()) copy_(display_, window_, r.x0, outputHeight - r.y1, r.x1 - r.x0, r.y1 - r.y0);
  }

 private:
  ::Display* display_;
  ::Window window_;
  CopySubBuffer copy_;
};

}  // namespace

std::unique_ptr<RegionPresent> RegionPresent::ForWindow(SDL_Window* window,
                                                        SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (window == nullptr || renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::strcmp(info.name, "opengl") != 0)
    return nullptr;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window, &wm) != SDL_TRUE || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  const auto query =
      reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (query == nullptr || copy == nullptr) return nullptr;
  ::Display* display = wm.info.x11.display;
  if (!HasExtension(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer") ||
      !SoftwareRasteriser())
    return nullptr;
  return std::make_unique<GlxRegionPresent>(display, wm.info.x11.window, copy);
}
#else
std::unique_ptr<RegionPresent> RegionPresent::ForWindow(SDL_Window*, SDL_Renderer*) {
  return nullptr;
}
#endif

}  // namespace Platform
