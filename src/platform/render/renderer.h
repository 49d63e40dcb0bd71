// The one drawing path: textured, coloured triangles on an SDL_Renderer, batched by texture.
// Positions come in screen pixels with the origin at the bottom-left (y up); the flip to SDL's
// y-down happens here. Works on the OpenGL renderers (window, offscreen) and the software one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/texture.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/damage.h"
#include "platform/render/texture_stripes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class RegionPresent;
class PresentThrottle;
class RenderTarget;

struct Vertex {
  Vector2 position;  // screen pixels, y up
  Color color;
  Vector2 uv;  // texture space 0..1, origin bottom-left
};

class Renderer {
 public:
  // Takes ownership of `renderer`.
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Vector2 OutputSize() const;
  std::string Name() const;
  int MaxTextureSize() const { return maxTextureSize_; }

  void Clear(Color color);
  // A quad with corners bottom-left, top-left, top-right, bottom-right; `uv` in texture space.
  // A null texture draws a solid colour.
  void DrawQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv,
                Color color);
  void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                     std::span<const int> indices);
  void Flush();

  // Textures of more than `stripedAbove` bytes (or taller than the largest texture) go to the
  // GPU in stripes of about `stripeBytes`, at most `bytesPerFrame` of them a frame (and at
  // least one stripe), so no frame makes and fills a whole large texture; each stripe is drawn
  // once it is there.
  struct UploadLimits {
    std::size_t stripedAbove = std::size_t{16} << 20;
    std::size_t stripeBytes = std::size_t{4} << 20;
    std::size_t bytesPerFrame = std::size_t{8} << 20;
  };
  void SetUploadLimits(const UploadLimits& limits) { uploadLimits_ = limits; }
  // Confines what is drawn from now on to a screen rectangle (y up), or lifts the limit.
  void SetClip(std::optional<Rect> screen);
  void Present();
  // The draw calls issued to SDL since the last present (a batch issued once per damaged
  // rectangle counts once for each).
  long DrawCalls() const { return drawCalls_; }

  // The frame drawn so far (call before Present), as a texture on the CPU.
  std::shared_ptr<Texture> ReadPixels();
  // What `target` holds (the kept frame, say), as a texture on the CPU.
  std::shared_ptr<Texture> ReadPixels(const RenderTarget& target);
  bool SaveScreenshot(const std::string& pngPath);

  SDL_Renderer* Native() const { return renderer_; }

  // --- fingerprints ------------------------------------------------------------------------
  // Between Begin and End nothing is drawn: every draw and clear is folded into a hash, so
  // two passes that would draw the same pixels give the same fingerprint (textures count by
  // identity and content version). Fingerprints nest; each draw feeds the innermost.
  // With `drawList`, the outermost fingerprint also lists each draw's identity and bounds
  // (see damage.h).
  void BeginFingerprint(std::vector<DrawnItem>* drawList = nullptr);
  std::uint64_t EndFingerprint();
  bool Fingerprinting() const { return !fingerprints_.empty(); }

  // --- the kept frame ----------------------------------------------------------------------
  // A frame drawn into a screen-size target that persists between frames, so a frame redraws
  // only its damaged rectangles and is presented with one opaque copy.
  enum class KeptFrameState {
    Kept,         // the target holds the last frame drawn into it
    Fresh,        // the target is new (first frame, new size, new renderer): draw it whole
    Unavailable,  // no target: draw on screen, whole
  };
  // Makes `frame` the surface every draw goes to from here on (render targets of caches
  // included, which return to it).
  KeptFrameState BeginKeptFrame(RenderTarget& frame);
  // Limits every draw from here on to `rects` (each draw is issued once per rectangle, and a
  // clear fills them); empty lifts the limit. Render targets of caches are not limited.
  void SetDamage(std::span<const PixelRect> rects);
  // Copies the kept frame to the screen, opaque, and presents it. `changed` is what this frame
  // redrew (empty: all of it); a window that presents regions copies only those.
  void PresentKeptFrame(const RenderTarget& frame, std::span<const PixelRect> changed = {});
  // The screen itself keeps its pixels from one present to the next (a browser canvas made
  // with preserveDrawingBuffer): the kept frame is then the screen, with no target and no copy.
  void KeepScreen(bool on) { screenKept_ = on; }
  // The window's back buffer is never swapped: it is the kept frame, and a present copies only
  // the changed rectangles to the window (see region_present.h).
  void PresentRegionsWith(std::unique_ptr<RegionPresent> present);
  bool PresentsRegions() const { return screenKept_ && regionPresent_ != nullptr; }
  // Every target's pixels may be gone (a lost device): a count that goes up each time, for
  // whoever keeps pixels in one.
  void TargetsLost() { ++targetsLost_; }
  long TargetsLostCount() const { return targetsLost_; }
  // Presents wait until the frame before is drawn (for SDL's offscreen driver, whose present
  // does not); call with the renderer's context current.
  void ThrottlePresents();

  // --- render targets ----------------------------------------------------------------------
  // Whether drawing into a target texture and compositing it back gives the same pixels as
  // drawing directly (it needs a premultiplied blend, which the software renderer lacks).
  bool SupportsTargets() const { return supportsTargets_; }
  // Draws from here on go into `target`, cleared to transparent, at the output's size and in
  // its coordinates; false (drawing stays on screen) when the target cannot be made.
  bool BeginTarget(RenderTarget& target);
  void EndTarget();
  // Whether `target` still holds what was last drawn into it on this renderer.
  bool Holds(const RenderTarget& target) const;
  // The target's pixels inside `area` (screen pixels, y up), in place, faded by `alpha`.
  void DrawTarget(const RenderTarget& target, float alpha, Rect area);

 private:
  struct StripedCopy;
  SDL_Texture* Upload(const Texture& texture);
  bool Striped(const Texture& texture) const;
  // Uploads the stripes this frame's budget allows; null when the texture cannot be made.
  StripedCopy* UploadStripes(const Texture& texture);
  std::size_t ReadyStripes(const Texture& texture) const;
  void DrawBatch(SDL_Texture* sdl, const GeometryBatch& geometry);
  void Hash(const void* data, std::size_t size);
  // One draw into the fingerprint, and into the draw list when one is kept.
  void Fingerprint(std::uint64_t identity, PixelRect bounds);
  PixelRect Screen() const;
  // Issues `draw` once under the game's clip, or once per damaged rectangle it touches.
  template <typename Draw>
  void Issue(PixelRect bounds, Draw&& draw);
  void ApplyClip(const std::optional<PixelRect>& clip);
  void SetTarget(SDL_Texture* texture);
  // What every present does after the frame went out.
  void AfterPresent();

  SDL_Renderer* renderer_;
  std::uint32_t id_;
  int maxTextureSize_ = 4096;
  float outputHeight_ = 0;
  const Texture* batchTexture_ = nullptr;
  GeometryBatch batch_;
  GeometryBatch stripePart_;
  UploadLimits uploadLimits_;
  std::size_t uploadedThisFrame_ = 0;  // bytes of stripes
  PixelRect batchBounds_;
  long drawCalls_ = 0;
  std::optional<PixelRect> clip_;                        // the game's clip, in SDL's pixels
  std::optional<std::optional<PixelRect>> appliedClip_;  // what SDL has; unknown when absent
  std::vector<PixelRect> damage_;
  bool warnedTooLarge_ = false;
  std::vector<std::uint64_t> fingerprints_;
  std::vector<DrawnItem>* drawList_ = nullptr;
  bool supportsTargets_ = false;
  bool inTarget_ = false;
  SDL_Texture* keptFrame_ = nullptr;  // where drawing returns to from a cache's target
  bool screenKept_ = false;
  bool screenHolds_ = false;  // the screen holds the last frame drawn on it
  PixelRect keptScreen_;      // its size then
  long keptScreenLost_ = 0;
  long targetsLost_ = 0;
  std::unique_ptr<PresentThrottle> throttle_;
  std::unique_ptr<RegionPresent> regionPresent_;
};

}  // namespace Platform
