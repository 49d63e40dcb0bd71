/*
 * Gathers triangles into one batch while the texture stays the same and hands them to SDL in
 * Flush, which runs when the texture, clip or render target changes, before pixels are read and
 * before presenting. A frame goes Clear, draws, Present; Clear also refreshes the output height
 * used to flip batched vertices and clips. While a fingerprint is open, Clear and the draw methods
 * hash their arguments instead of drawing. Each renderer has its own id, and GPU textures carry it
 * so that a handle from an earlier renderer is neither used nor freed.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/contract.h"
#include "platform/log/log.h"
#include "platform/render/render_target.h"

namespace Platform {
namespace {
// Counting starts at 1, which leaves 0 free to mean that no renderer is alive.
std::uint32_t g_nextRendererId = 1;

std::uint32_t g_liveRendererId = 0;

// Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, and 1
// gives 255.5, cut to 255. Clamping comes first because a value outside 0 to 1 would not fit the
// byte.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Compositing premultiplied pixels: colour and alpha both take the source as it is.
SDL_BlendMode PremultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  // A texture of a renderer that is gone went with it.
  if (texture_ != nullptr && rendererId_ == g_liveRendererId) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  width_ = height_ = 0;
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), id_(g_nextRendererId++) {
  PLATFORM_CHECK(renderer_ != nullptr, "a renderer needs an SDL renderer");
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
  Texture::SetLiveRenderer(
      id_, [](void* handle) { SDL_DestroyTexture(static_cast<SDL_Texture*>(handle)); });
  outputHeight_ = OutputSize().y;
  g_liveRendererId = id_;
  // Setting the blend mode is the probe: SDL returns an error when the backend cannot do it.
  // Ordinary blending is restored right after.
  supportsTargets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE &&
                     SDL_SetRenderDrawBlendMode(renderer_, PremultipliedBlend()) == 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  // SDL frees every texture of the renderer with it; textures that outlive it re-upload to
  // the next renderer.
  Texture::SetLiveRenderer(0, nullptr);
  // With no live id, a target released after this leaves alone the handle that SDL frees below.
  g_liveRendererId = 0;
  SDL_DestroyRenderer(renderer_);
}

Vector2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

std::string Renderer::Name() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void Renderer::Clear(Color color) {
  if (Fingerprinting()) {
    Hash(&color, sizeof color);
    return;
  }
  // Triangles still waiting are dropped, since the clear would paint over them anyway.
  batchVertexCount_ = 0;
  batchXY_.clear();
  batchColor_.clear();
  batchUV_.clear();
  batchIndices_.clear();
  outputHeight_ = OutputSize().y;
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  SDL_RenderClear(renderer_);
}

// Returns the existing copy when renderer and version both match, refills the same SDL texture
// when only the version differs, and otherwise creates one. On null, Flush skips the batch that
// needed it.
SDL_Texture* Renderer::Upload(const Texture& texture) {
  Texture::GpuCopy& gpu = texture.Gpu();
  if (gpu.handle != nullptr && gpu.rendererId == id_ && gpu.version == texture.Version())
    return static_cast<SDL_Texture*>(gpu.handle);
  if (texture.Width() > maxTextureSize_ || texture.Height() > maxTextureSize_) {
    if (!warnedTooLarge_) {
      Log::Warning("A texture of " + std::to_string(texture.Width()) + "x" +
                   std::to_string(texture.Height()) + " exceeds the renderer's largest (" +
                   std::to_string(maxTextureSize_) + ") and is not drawn.");
      warnedTooLarge_ = true;
    }
    return nullptr;
  }
  // A handle left by another renderer counts as absent, because it was freed with that renderer.
  auto* sdl = static_cast<SDL_Texture*>(gpu.rendererId == id_ ? gpu.handle : nullptr);
  if (sdl == nullptr) {
    sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                            texture.Width(), texture.Height());
    if (sdl == nullptr) {
      Log::Warning(std::string("Unable to create a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(sdl, nullptr, texture.Data().data(), texture.Width() * 4);
  gpu.handle = sdl;
  gpu.rendererId = id_;
  gpu.version = texture.Version();
  return sdl;
}

void Renderer::DrawQuad(const Texture* texture, const std::array<Vector2, 4>& c, Rect uv,
                        Color color) {
  const Vertex v[4] = {{c[0], color, {uv.x, uv.y}},
                       {c[1], color, {uv.x, uv.y + uv.height}},
                       {c[2], color, {uv.x + uv.width, uv.y + uv.height}},
                       {c[3], color, {uv.x + uv.width, uv.y}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kIndices);
}

void Renderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
  if (Fingerprinting()) {
    const std::uint64_t version = texture != nullptr ? texture->Version() : 0;
    Hash(&texture, sizeof texture);
    Hash(&version, sizeof version);
    Hash(vertices.data(), vertices.size_bytes());
    Hash(indices.data(), indices.size_bytes());
    return;
  }
  // Draw order survives batching because a different texture, or a switch to or from null, sends
  // the earlier triangles first.
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  // Incoming indices count from this call's first vertex, so they are shifted by what the batch
  // already holds: a second quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
  for (int index : indices)
    batchIndices_.push_back(batchVertexCount_ + index);
  for (const Vertex& v : vertices) {
    batchXY_.push_back(v.position.x);
    batchXY_.push_back(outputHeight_ - v.position.y);
    batchColor_.push_back(ToByte(v.color.r));
    batchColor_.push_back(ToByte(v.color.g));
    batchColor_.push_back(ToByte(v.color.b));
    batchColor_.push_back(ToByte(v.color.a));
    batchUV_.push_back(v.uv.x);
    batchUV_.push_back(1.0f - v.uv.y);
  }
  batchVertexCount_ += static_cast<int>(vertices.size());
}

void Renderer::Flush() {
  if (batchIndices_.empty()) {
    batchVertexCount_ = 0;
    return;
  }
  // The texture is read only now, so it must outlive the batch that points to it and is drawn with
  // the pixels it has at this moment.
  SDL_Texture* sdl = batchTexture_ != nullptr ? Upload(*batchTexture_) : nullptr;
  if (batchTexture_ == nullptr || sdl != nullptr) {
    // This mode applies to triangles without a texture; textured ones use the mode set on their
    // texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(renderer_, sdl, batchXY_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(batchColor_.data()), 4,
                          batchUV_.data(), 2 * sizeof(float), batchVertexCount_,
                          batchIndices_.data(), static_cast<int>(batchIndices_.size()), 4);
    ++drawCalls_;
  }
  batchXY_.clear();
  batchColor_.clear();
  batchUV_.clear();
  batchIndices_.clear();
  batchVertexCount_ = 0;
}

void Renderer::SetClip(std::optional<Rect> screen) {
  if (!screen && !clip_) return;
  // Must come before the change, or triangles batched under the old clip would be cut by the new
  // one.
  Flush();
  clip_ = screen;
  if (!screen) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x = static_cast<int>(std::floor(screen->x));
  // Edges round outwards so that partly covered pixels stay visible. With an output height of 720,
  // a clip at y 10.5 of height 20 gives top = floor(689.5) = 689 and bottom = ceil(709.5) = 710,
  // so 21 rows.
  const int top = static_cast<int>(std::floor(outputHeight_ - (screen->y + screen->height)));
  const int right = static_cast<int>(std::ceil(screen->x + screen->width));
  const int bottom = static_cast<int>(std::ceil(outputHeight_ - screen->y));
  const SDL_Rect rect{x, top, std::max(0, right - x), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Renderer::Present() {
  SetClip(std::nullopt);
  Flush();
  SDL_RenderPresent(renderer_);
  drawCalls_ = 0;
}

void Renderer::Hash(const void* data, std::size_t size) {
  // FNV-1a over the bytes: a changed frame changes its fingerprint.
  std::uint64_t& h = fingerprints_.back();
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i)
    h = (h ^ bytes[i]) * 0x100000001b3ULL;
}

void Renderer::BeginFingerprint() {
  // Inside an open fingerprint draws are hashed, not batched, so only the outermost one can find
  // triangles waiting.
  if (fingerprints_.empty()) Flush();
  fingerprints_.push_back(0xcbf29ce484222325ULL);
}

std::uint64_t Renderer::EndFingerprint() {
  PLATFORM_CHECK(!fingerprints_.empty(), "ending a fingerprint that was not begun");
  const std::uint64_t h = fingerprints_.back();
  fingerprints_.pop_back();
  // The inner result is folded into the enclosing fingerprint, so a change in a nested part
  // changes the outer one too.
  if (!fingerprints_.empty()) Hash(&h, sizeof h);
  return h;
}

bool Renderer::BeginTarget(RenderTarget& target) {
  PLATFORM_CHECK(!inTarget_, "render targets do not nest");
  if (!supportsTargets_ || Fingerprinting()) return false;
  const Vector2 size = OutputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (target.texture_ != nullptr &&
      (target.rendererId_ != id_ || target.width_ != w || target.height_ != h))
    target.Release();
  if (target.texture_ == nullptr) {
    target.texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target.texture_ == nullptr) return false;
    target.rendererId_ = id_;
    target.width_ = w;
    target.height_ = h;
    SDL_SetTextureBlendMode(target.texture_, PremultipliedBlend());
    SDL_SetTextureScaleMode(target.texture_, SDL_ScaleModeNearest);
  }
  Flush();
  if (SDL_SetRenderTarget(renderer_, target.texture_) != 0) return false;
  inTarget_ = true;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

void Renderer::EndTarget() {
  if (!inTarget_) return;
  // Sends the last triangles while the target is still selected; after the switch they would land
  // on the screen.
  Flush();
  SDL_SetRenderTarget(renderer_, nullptr);
  inTarget_ = false;
}

void Renderer::DrawTarget(const RenderTarget& target, float alpha, Rect area) {
  if (!target.Valid() || target.rendererId_ != id_) return;
  if (Fingerprinting()) {
    const RenderTarget* address = &target;
    Hash(&address, sizeof address);
    Hash(&alpha, sizeof alpha);
    return;
  }
  // Earlier draws go out first so that they stay beneath the composite.
  Flush();
  const float w = static_cast<float>(target.width_), h = static_cast<float>(target.height_);
  // Whole pixels inside the target, in SDL's y-down space.
  const float x0 = std::clamp(std::floor(area.x), 0.0f, w);
  const float x1 = std::clamp(std::ceil(area.x + area.width), 0.0f, w);
  // The top edge comes from the area's upper side: for a target 720 high, an area at y 100 of
  // height 50.5 gives y0 = floor(569.5) = 569 and y1 = 620.
  const float y0 = std::clamp(std::floor(h - (area.y + area.height)), 0.0f, h);
  const float y1 = std::clamp(std::ceil(h - area.y), 0.0f, h);
  if (x1 <= x0 || y1 <= y0) return;
  // Premultiplied pixels fade by scaling every channel.
  const std::uint8_t a = ToByte(alpha);
  const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  const std::uint8_t colour[16] = {a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a};
  const float uv[8] = {x0 / w, y0 / h, x1 / w, y0 / h, x1 / w, y1 / h, x0 / w, y1 / h};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometryRaw(renderer_, target.texture_, xy, 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(colour), 4, uv, 2 * sizeof(float), 4,
                        kIndices, 6, 4);
  ++drawCalls_;
}

std::shared_ptr<Texture> Renderer::ReadPixels() {
  Flush();
  const Vector2 size = OutputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  std::vector<Rgba> pixels(static_cast<std::size_t>(w) * h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0)
    return nullptr;
  return std::make_shared<Texture>(w, h, std::move(pixels));
}

bool Renderer::SaveScreenshot(const std::string& pngPath) {
  auto frame = ReadPixels();
  if (!frame) return false;
  for (Rgba& p : frame->Data())
    p.a = 255;  // the framebuffer's alpha means nothing on screen
  // The surface borrows the frame's pixels without copying them, so `frame` must stay alive until
  // the surface is freed, which leaves the pixels in place.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(frame->Data().data(), frame->Width(), frame->Height(), 32,
                                         frame->Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace Platform
