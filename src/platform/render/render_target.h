// A texture on the renderer that a subtree is drawn into once and composited from then on.
// Its pixels are premultiplied by alpha (what blending into a transparent target gives).
#pragma once

#include <cstdint>

struct SDL_Texture;

namespace Platform {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool Valid() const { return texture_ != nullptr; }
  // Frees the texture (the next BeginTarget makes a new one).
  void Release();

 private:
  friend class Renderer;
  SDL_Texture* texture_ = nullptr;
  std::uint32_t rendererId_ = 0;
  int width_ = 0;
  int height_ = 0;
  long lostCount_ = 0;  // the renderer's count of lost targets when this one was last filled
};

}  // namespace Platform
