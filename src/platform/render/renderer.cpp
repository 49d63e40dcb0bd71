/*
 * Batches triangles given in y-up screen pixels into SDL geometry calls. Draws are culled against
 * the clip and the damage, then join one pending batch, which is sent when the texture, clip,
 * damage or render target changes; texture pixels are uploaded at that moment. While a fingerprint
 * is open the same calls are hashed instead and nothing joins the batch. A frame either goes
 * straight to the screen and ends in Present, or runs from BeginKeptFrame through SetDamage to
 * PresentKeptFrame. File-level globals record which renderer is alive, so textures and targets
 * that outlive it do not free handles that went with it.
 */
#include "platform/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/errors/contract.h"
#include "platform/log/log.h"
#include "platform/render/present_throttle.h"
#include "platform/render/region_present.h"
#include "platform/render/render_target.h"

namespace Platform {
namespace {
// Ids start at 1 because 0 stands for no renderer.
std::uint32_t g_nextRendererId = 1;

// One renderer is expected to live at a time: constructing another overwrites this id, and targets
// of the earlier one would then drop their textures without destroying them.
std::uint32_t g_liveRendererId = 0;

constexpr std::uint64_t kHashStart = 0xcbf29ce484222325ULL;

// FNV-1a over the bytes: a changed draw changes its hash.
void HashInto(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i)
    h = (h ^ bytes[i]) * 0x100000001b3ULL;
}

// An inverted rectangle becomes an empty one instead of reaching SDL with a negative size.
SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x0, r.y0, std::max(0, r.x1 - r.x0), std::max(0, r.y1 - r.y0)};
}

// Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut
// to 255.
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

// A striped texture's stripes on the GPU; the first `ready` hold the version uploaded.
struct Renderer::StripedCopy {
  std::vector<TextureStripe> stripes;
  // Parallel to `stripes`; an entry stays null until its stripe is first uploaded. The textures
  // are owned here and must be destroyed before the SDL renderer is.
  std::vector<SDL_Texture*> parts;
  std::size_t ready = 0;
  ~StripedCopy() {
    for (SDL_Texture* part : parts)
      if (part != nullptr) SDL_DestroyTexture(part);
  }
};

namespace {
// The live renderer's striped copies, freed with it if their textures outlive it.
std::unordered_set<void*> g_stripedCopies;
}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  // A texture of a renderer that is gone went with it.
  if (texture_ != nullptr && rendererId_ == g_liveRendererId) SDL_DestroyTexture(texture_);
  // The handle is forgotten even when it was not destroyed, so a target left over from an earlier
  // renderer starts again from nothing.
  texture_ = nullptr;
  width_ = height_ = 0;
}

Renderer::Renderer(SDL_Renderer* renderer) : renderer_(renderer), id_(g_nextRendererId++) {
  PLATFORM_CHECK(renderer_ != nullptr, "a renderer needs an SDL renderer");
  SDL_RendererInfo info;
  // SDL may report 0 for no stated limit; the default of 4096 then stays.
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
  // Textures hand back their GPU copies through this callback. A striped copy is deleted only if
  // it is still in the set, which keeps one that was already freed from being freed twice.
  Texture::SetLiveRenderer(id_, [](const Texture::GpuCopy& copy) {
    if (!copy.striped) {
      SDL_DestroyTexture(static_cast<SDL_Texture*>(copy.handle));
    } else if (g_stripedCopies.erase(copy.handle) > 0) {
      delete static_cast<StripedCopy*>(copy.handle);
    }
  });
  outputHeight_ = OutputSize().y;
  g_liveRendererId = id_;
  // Setting the blend mode doubles as a probe: SDL returns an error for a composed mode the
  // backend cannot do. The next statement puts ordinary blending back.
  supportsTargets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE &&
                     SDL_SetRenderDrawBlendMode(renderer_, PremultipliedBlend()) == 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  // SDL frees every texture of the renderer with it; textures that outlive it re-upload to
  // the next renderer.
  Texture::SetLiveRenderer(0, nullptr);
  // Cleared before the SDL renderer goes, so a RenderTarget destroyed later sees a foreign id and
  // leaves its dead texture alone.
  g_liveRendererId = 0;
  // Each copy's destructor calls SDL_DestroyTexture, so this has to run before
  // SDL_DestroyRenderer.
  for (void* copy : g_stripedCopies)
    delete static_cast<StripedCopy*>(copy);
  g_stripedCopies.clear();
  throttle_.reset();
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
    std::uint64_t identity = kHashStart;
    HashInto(identity, &color, sizeof color);
    Fingerprint(identity, Screen());
    return;
  }
  // Pending draws are dropped, not sent, since the clear would cover them. The output height is
  // read again here, so a resized window gets the right y flip from its first draw on.
  batch_.Clear();
  batchBounds_ = {};
  outputHeight_ = OutputSize().y;
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(color.a));
  if (damage_.empty() || inTarget_) {
    SDL_RenderClear(renderer_);  // the whole target, whatever the clip
    return;
  }
  // A clear ignores the clip: the damaged rectangles are filled instead, colour and alpha
  // replacing what was there.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The fill is clipped to the damaged rectangle alone and leaves out `clip_`, so it covers the
  // same area a real clear would within the damage.
  for (const PixelRect& r : damage_) {
    ApplyClip(r);
    const SDL_Rect rect = ToSdl(r);
    SDL_RenderFillRect(renderer_, &rect);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

PixelRect Renderer::Screen() const {
  const Vector2 size = OutputSize();
  return {0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
}

// The hash takes every draw, even one wholly clipped away, while the draw list gets only those
// with visible bounds.
void Renderer::Fingerprint(std::uint64_t identity, PixelRect bounds) {
  Hash(&identity, sizeof identity);
  if (drawList_ == nullptr) return;
  if (clip_) bounds = Intersect(bounds, *clip_);
  if (!bounds.Empty()) drawList_->push_back({identity, bounds});
}

void Renderer::ApplyClip(const std::optional<PixelRect>& clip) {
  // Skips the SDL call when the clip is already set. An absent outer optional means SDL's state is
  // unknown, so the call is then made even to lift the clip.
  if (appliedClip_ && *appliedClip_ == clip) return;
  if (clip) {
    const SDL_Rect rect = ToSdl(*clip);
    SDL_RenderSetClipRect(renderer_, &rect);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  appliedClip_ = clip;
}

// `draw` must be repeatable, as it runs once for each damaged rectangle it touches: bounds that
// meet two of three rectangles give two calls, each clipped to its own. Inside a cache's target
// damage does not apply, because the target must be filled whole.
template <typename Draw>
void Renderer::Issue(PixelRect bounds, Draw&& draw) {
  if (damage_.empty() || inTarget_) {
    ApplyClip(clip_);
    draw();
    ++drawCalls_;
    return;
  }
  for (const PixelRect& r : damage_) {
    if (Intersect(r, bounds).Empty()) continue;
    const PixelRect clip = clip_ ? Intersect(r, *clip_) : r;
    if (clip.Empty()) continue;
    ApplyClip(clip);
    draw();
    ++drawCalls_;
  }
}

void Renderer::SetTarget(SDL_Texture* texture) {
  SDL_SetRenderTarget(renderer_, texture);
  appliedClip_.reset();  // SDL resets the clip with the target
}

// Returns the texture's single GPU copy, creating or refreshing it when the version differs. Null
// means the draw is skipped, which Flush relies on.
SDL_Texture* Renderer::Upload(const Texture& texture) {
  Texture::GpuCopy& gpu = texture.Gpu();
  if (gpu.handle != nullptr && gpu.rendererId == id_ && !gpu.striped &&
      gpu.version == texture.Version())
    return static_cast<SDL_Texture*>(gpu.handle);
  if (texture.Width() > maxTextureSize_ || texture.Height() > maxTextureSize_) {
    // Warned about once per renderer, or an oversized texture would log at every flush.
    if (!warnedTooLarge_) {
      Log::Warning("A texture of " + std::to_string(texture.Width()) + "x" +
                   std::to_string(texture.Height()) + " exceeds the renderer's largest (" +
                   std::to_string(maxTextureSize_) + ") and is not drawn.");
      warnedTooLarge_ = true;
    }
    return nullptr;
  }
  // The texture no longer counts as striped, for instance after the limits were raised, so its
  // stripes are freed before a single texture takes their place.
  if (gpu.rendererId == id_ && gpu.striped) {
    g_stripedCopies.erase(gpu.handle);
    delete static_cast<StripedCopy*>(gpu.handle);
    gpu = {};
  }
  // A handle from another renderer is never reused. Our own stale one is refilled in place,
  // without creating a new texture.
  auto* sdl = static_cast<SDL_Texture*>(gpu.rendererId == id_ ? gpu.handle : nullptr);
  const bool fresh = sdl == nullptr;
  if (fresh) {
    sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                            texture.Width(), texture.Height());
    if (sdl == nullptr) {
      Log::Warning(std::string("Unable to create a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
  }
  if (texture.FilledByBlocks()) {
    // Only the blocks written since this copy was made go up; the rest is never drawn.
    const std::uint64_t held = fresh ? 0 : gpu.version;
    // With a held version of 5, blocks of versions 4 and 5 are skipped and one of version 7 goes
    // up. The source pointer starts at the block's first pixel, but the pitch stays the full
    // texture width, since the block's rows lie that far apart in memory.
    for (const Texture::Block& block : texture.Blocks()) {
      if (block.version <= held) continue;
      const SDL_Rect rect{block.x, block.top, block.width, block.height};
      SDL_UpdateTexture(
          sdl, &rect,
          &texture.Data()[static_cast<std::size_t>(block.top) * texture.Width() + block.x],
          texture.Width() * 4);
    }
  } else {
    SDL_UpdateTexture(sdl, nullptr, texture.Data().data(), texture.Width() * 4);
  }
  gpu.handle = sdl;
  gpu.rendererId = id_;
  gpu.version = texture.Version();
  return sdl;
}

bool Renderer::Striped(const Texture& texture) const {
  // A texture filled by blocks goes up a block at a time already, in one texture.
  if (texture.FilledByBlocks()) return false;
  // Under the default limit a 2048x2048 texture is exactly 16 MiB and stays whole, while 2048x2049
  // is striped. Stripes split only the height, so a texture that is too wide goes to Upload, which
  // warns and refuses it.
  const std::size_t bytes = static_cast<std::size_t>(texture.Width()) * texture.Height() * 4;
  return texture.Width() <= maxTextureSize_ &&
         (bytes > uploadLimits_.stripedAbove || texture.Height() > maxTextureSize_);
}

std::size_t Renderer::ReadyStripes(const Texture& texture) const {
  const Texture::GpuCopy& gpu = texture.Gpu();
  // A stale version counts as no stripes, matching UploadStripes, which starts over from 0 for new
  // content.
  if (!gpu.striped || gpu.rendererId != id_ || gpu.version != texture.Version()) return 0;
  return static_cast<const StripedCopy*>(gpu.handle)->ready;
}

Renderer::StripedCopy* Renderer::UploadStripes(const Texture& texture) {
  Texture::GpuCopy& gpu = texture.Gpu();
  // The reverse of the case in Upload: a single texture is destroyed before stripes replace it.
  if (gpu.rendererId == id_ && gpu.handle != nullptr && !gpu.striped) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu.handle));
    gpu = {};
  }
  if (gpu.rendererId != id_ || gpu.handle == nullptr) {
    auto copy = std::make_unique<StripedCopy>();
    copy->stripes = StripesOf(texture.Width(), texture.Height(), uploadLimits_.stripeBytes);
    copy->parts.assign(copy->stripes.size(), nullptr);
    // The handle is a raw pointer; ownership passes to `g_stripedCopies` on the next line, and
    // both the callback and the destructor free through that set.
    gpu = {.handle = copy.get(), .version = 0, .rendererId = id_, .striped = true};
    g_stripedCopies.insert(copy.release());
  }
  auto* copy = static_cast<StripedCopy*>(gpu.handle);
  if (gpu.version != texture.Version()) {
    // New content refills the stripes from the top. Existing parts are kept and overwritten, so
    // nothing is allocated again.
    copy->ready = 0;
    gpu.version = texture.Version();
  }
  const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * 4;
  while (copy->ready < copy->stripes.size()) {
    const TextureStripe& stripe = copy->stripes[copy->ready];
    const std::size_t bytes = rowBytes * stripe.HeldRows();
    // The budget is shared by all striped textures in a frame. With 4 MiB stripes and the default
    // 8 MiB, two go up and the third waits, as 12 exceeds 8. The first stripe of a frame always
    // passes, or one larger than the budget would never arrive.
    if (uploadedThisFrame_ > 0 && uploadedThisFrame_ + bytes > uploadLimits_.bytesPerFrame) break;
    SDL_Texture*& part = copy->parts[copy->ready];
    if (part == nullptr) {
      part = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                               texture.Width(), stripe.HeldRows());
      if (part == nullptr) {
        Log::Warning(std::string("Unable to create a texture: ") + SDL_GetError());
        // `ready` still counts the stripes done so far, so the next call tries again from this
        // one.
        return nullptr;
      }
      SDL_SetTextureBlendMode(part, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(part, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(
        part, nullptr,
        texture.Data().data() + static_cast<std::size_t>(stripe.heldFirstRow) * texture.Width(),
        static_cast<int>(rowBytes));
    uploadedThisFrame_ += bytes;
    ++copy->ready;
  }
  return copy;
}

void Renderer::DrawQuad(const Texture* texture, const std::array<Vector2, 4>& c, Rect uv,
                        Color color) {
  // Corners run bottom-left, top-left, top-right, bottom-right, and the indices below split the
  // quad along the diagonal from corner 0 to corner 2.
  const Vertex v[4] = {{c[0], color, {uv.x, uv.y}},
                       {c[1], color, {uv.x, uv.y + uv.height}},
                       {c[2], color, {uv.x + uv.width, uv.y + uv.height}},
                       {c[3], color, {uv.x + uv.width, uv.y}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, kIndices);
}

// Only the texture's pointer is kept in the batch and its pixels are read at Flush, so the texture
// must live until then. Vertices and indices are copied.
void Renderer::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  // On an output 600 high, a quad spanning x 10 to 20 and y 100 to 150 gets bounds of x 9 to 21
  // and rows 449 to 501.
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x);
    x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y);
    y1 = std::max(y1, v.position.y);
  }
  // Whole pixels in SDL's y-down space, one more on each side for smoothing.
  const PixelRect bounds{
      static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(outputHeight_ - y1)) - 1,
      static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(outputHeight_ - y0)) + 1};
  if (Fingerprinting()) {
    const std::uint64_t version = texture != nullptr ? texture->DrawnVersion() : 0;
    // A striped texture draws more of itself as its stripes arrive.
    const std::size_t stripes =
        texture != nullptr && Striped(*texture) ? ReadyStripes(*texture) : 0;
    // Everything that can alter the pixels goes in: the texture's address and version, the stripes
    // that have arrived, the geometry and the clip. Leaving one out would let a changed frame pass
    // as unchanged.
    std::uint64_t identity = kHashStart;
    HashInto(identity, &texture, sizeof texture);
    HashInto(identity, &version, sizeof version);
    HashInto(identity, &stripes, sizeof stripes);
    HashInto(identity, vertices.data(), vertices.size_bytes());
    HashInto(identity, indices.data(), indices.size_bytes());
    if (clip_) HashInto(identity, &*clip_, sizeof *clip_);
    Fingerprint(identity, bounds);
    return;
  }
  // What lies wholly outside the clip, or outside every damaged rectangle, is not drawn: a
  // zoomed board's pieces off the view cost no vertices.
  if (clip_ && Intersect(bounds, *clip_).Empty()) return;
  if (!damage_.empty() && !inTarget_ &&
      std::none_of(damage_.begin(), damage_.end(),
                   [&](const PixelRect& r) { return !Intersect(r, bounds).Empty(); }))
    return;
  // One batch holds one texture, so a change sends what is pending first; this also preserves the
  // drawing order.
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  // Incoming indices count from this call's own vertices: with 4 vertices already batched, 0, 1, 2
  // become 4, 5, 6.
  const int first = batch_.VertexCount();
  for (int index : indices)
    batch_.indices.push_back(first + index);
  // Both y and v are flipped here, because SDL's rows and texture coordinates start at the top.
  for (const Vertex& v : vertices) {
    batch_.xy.push_back(v.position.x);
    batch_.xy.push_back(outputHeight_ - v.position.y);
    batch_.color.insert(batch_.color.end(), {ToByte(v.color.r), ToByte(v.color.g),
                                             ToByte(v.color.b), ToByte(v.color.a)});
    batch_.uv.push_back(v.uv.x);
    batch_.uv.push_back(1.0f - v.uv.y);
  }
  batchBounds_ = Union(batchBounds_, bounds);
}

void Renderer::Flush() {
  // `batchTexture_` keeps its value after a flush and may by then point to a destroyed texture.
  // Testing for indices first means it is followed only while draws are pending.
  if (!batch_.indices.empty() && batchTexture_ != nullptr && Striped(*batchTexture_)) {
    if (StripedCopy* copy = UploadStripes(*batchTexture_)) {
      // Only stripes that have arrived are drawn. The batch's geometry is cut to each stripe in
      // turn, with `stripePart_` reused as scratch space.
      for (std::size_t i = 0; i < copy->ready; ++i) {
        ClipToStripe(batch_, batchTexture_->Height(), copy->stripes[i], stripePart_);
        if (!stripePart_.indices.empty()) DrawBatch(copy->parts[i], stripePart_);
      }
    }
  } else if (!batch_.indices.empty()) {
    SDL_Texture* sdl = batchTexture_ != nullptr ? Upload(*batchTexture_) : nullptr;
    if (batchTexture_ == nullptr || sdl != nullptr) DrawBatch(sdl, batch_);
  }
  batch_.Clear();
  batchBounds_ = {};
}

void Renderer::DrawBatch(SDL_Texture* sdl, const GeometryBatch& geometry) {
  // Geometry without a texture takes the renderer's blend mode, whereas textured geometry takes
  // its texture's own.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Stripes also pass the whole batch's bounds. These may be larger than the part drawn, which at
  // worst costs an extra call and changes no pixel.
  Issue(batchBounds_, [&] {
    SDL_RenderGeometryRaw(renderer_, sdl, geometry.xy.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(geometry.color.data()), 4,
                          geometry.uv.data(), 2 * sizeof(float), geometry.VertexCount(),
                          geometry.indices.data(), static_cast<int>(geometry.indices.size()), 4);
  });
}

// Rounds outward so partly covered pixels stay in: with an output 600 high, y 100.5 and height 50
// give rows 449 to 500. A negative size collapses to an empty clip.
void Renderer::SetClip(std::optional<Rect> screen) {
  std::optional<PixelRect> clip;
  if (screen) {
    const int x = static_cast<int>(std::floor(screen->x));
    const int top = static_cast<int>(std::floor(outputHeight_ - (screen->y + screen->height)));
    const int right = static_cast<int>(std::ceil(screen->x + screen->width));
    const int bottom = static_cast<int>(std::ceil(outputHeight_ - screen->y));
    clip = PixelRect{x, top, std::max(x, right), std::max(top, bottom)};
  }
  if (clip == clip_) return;
  // Pending draws belong to the old clip and must be sent under it. During a fingerprint there are
  // none, since BeginFingerprint flushed.
  if (!Fingerprinting()) Flush();
  clip_ = clip;
}

void Renderer::Present() {
  SetClip(std::nullopt);
  // SetClip flushes only when the clip changes, so this is still needed. It comes before the
  // damage is cleared, as the last batch must stay limited to it.
  Flush();
  damage_.clear();
  SDL_RenderPresent(renderer_);
  // A swap leaves a back buffer that is not the frame just drawn.
  if (regionPresent_) screenHolds_ = false;
  AfterPresent();
}

void Renderer::AfterPresent() {
  if (throttle_) throttle_->AfterPresent();
  // Per-frame counters restart here, which also opens a new upload budget for stripes still
  // waiting.
  drawCalls_ = 0;
  uploadedThisFrame_ = 0;
  Texture::ReleaseLateGpuCopies();
}

void Renderer::PresentRegionsWith(std::unique_ptr<RegionPresent> present) {
  // Null is ignored, so the result of RegionPresent::ForWindow can be passed straight in and
  // swapping stays in use.
  if (present == nullptr) return;
  regionPresent_ = std::move(present);
  screenKept_ = true;
  // Makes the next BeginKeptFrame report Fresh, so the whole frame is drawn once before regions
  // are relied on.
  screenHolds_ = false;
}

void Renderer::ThrottlePresents() {
  throttle_ = PresentThrottle::ForCurrentContext();
}

void Renderer::Hash(const void* data, std::size_t size) {
  HashInto(fingerprints_.back(), data, size);
}

void Renderer::BeginFingerprint(std::vector<DrawnItem>* drawList) {
  // Only the outermost fingerprint flushes real draws and sets the draw list; a list passed to a
  // nested one is ignored. The height is read here because Clear returns before doing so while
  // fingerprinting.
  if (fingerprints_.empty()) {
    Flush();
    outputHeight_ = OutputSize().y;
    drawList_ = drawList;
  }
  fingerprints_.push_back(kHashStart);
}

std::uint64_t Renderer::EndFingerprint() {
  PLATFORM_CHECK(!fingerprints_.empty(), "ending a fingerprint that was not begun");
  const std::uint64_t h = fingerprints_.back();
  fingerprints_.pop_back();
  // A nested result is folded into its parent, so a change inside an inner fingerprint also
  // changes every one around it.
  if (!fingerprints_.empty())
    Hash(&h, sizeof h);
  else
    drawList_ = nullptr;
  return h;
}

// Call this before the frame's draws. Kept allows redrawing only the damage; after Fresh the
// caller must draw everything, because the surface is recorded as holding the frame before
// anything is drawn.
Renderer::KeptFrameState Renderer::BeginKeptFrame(RenderTarget& frame) {
  PLATFORM_CHECK(!inTarget_ && !Fingerprinting(), "a kept frame begins outside any target");
  Flush();
  const Vector2 size = OutputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (screenKept_) {
    // The screen still counts as kept only if no swap, resize or loss of targets came in between.
    const bool held = screenHolds_ && keptScreen_ == Screen() && keptScreenLost_ == targetsLost_;
    // The driver sizes a window's back buffer to the window at a swap: one swap before a frame
    // drawn whole, so it is drawn at the window's new size (a copy from an older, smaller
    // buffer would be refused by the X server).
    if (!held && regionPresent_) SDL_RenderPresent(renderer_);
    screenHolds_ = true;
    keptScreen_ = Screen();
    keptScreenLost_ = targetsLost_;
    outputHeight_ = static_cast<float>(h);
    return held ? KeptFrameState::Kept : KeptFrameState::Fresh;
  }
  if (frame.texture_ != nullptr &&
      (frame.rendererId_ != id_ || frame.width_ != w || frame.height_ != h))
    frame.Release();
  // Compared before `lostCount_` is updated below. A new texture sets `fresh` itself, since both
  // counts may be 0.
  bool fresh = frame.lostCount_ != targetsLost_;
  if (frame.texture_ == nullptr) {
    if (SDL_RenderTargetSupported(renderer_) != SDL_TRUE) return KeptFrameState::Unavailable;
    frame.texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (frame.texture_ == nullptr) return KeptFrameState::Unavailable;
    frame.rendererId_ = id_;
    frame.width_ = w;
    frame.height_ = h;
    // Without blending, the copy to the screen replaces pixels whatever alpha the frame ended up
    // with.
    SDL_SetTextureBlendMode(frame.texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame.texture_, SDL_ScaleModeNearest);
    fresh = true;
  }
  // SDL is called directly instead of through SetTarget because the result matters: on failure the
  // texture is released and the next frame tries again.
  if (SDL_SetRenderTarget(renderer_, frame.texture_) != 0) {
    frame.Release();
    return KeptFrameState::Unavailable;
  }
  appliedClip_.reset();
  // EndTarget reads this to return to the kept frame after a cache's target has been filled.
  keptFrame_ = frame.texture_;
  frame.lostCount_ = targetsLost_;
  outputHeight_ = static_cast<float>(h);
  return fresh ? KeptFrameState::Fresh : KeptFrameState::Kept;
}

// Draws already pending are sent under the old limit. The rectangles should not overlap, as a
// translucent draw would blend twice where they do.
void Renderer::SetDamage(std::span<const PixelRect> rects) {
  Flush();
  damage_.assign(rects.begin(), rects.end());
}

void Renderer::PresentKeptFrame(const RenderTarget& frame, std::span<const PixelRect> changed) {
  SetClip(std::nullopt);
  Flush();
  damage_.clear();
  if (PresentsRegions()) {
    // SDL queues its commands, and the copy bypasses SDL, so they must reach the driver first.
    SDL_RenderFlush(renderer_);
    const PixelRect screen = Screen();
    // With nothing listed, an 800x600 window copies the single rectangle 0, 0, 800, 600. Unlike
    // Present, this path leaves `screenHolds_` set, because the back buffer is not swapped.
    regionPresent_->Present(changed.empty() ? std::span<const PixelRect>(&screen, 1) : changed,
                            screen.y1);
    AfterPresent();
    return;
  }
  if (screenKept_) {
    Present();
    return;
  }
  keptFrame_ = nullptr;
  // From here drawing goes to the screen again. The clip has to be lifted explicitly, since the
  // copy does not go through Issue.
  SetTarget(nullptr);
  ApplyClip(std::nullopt);
  SDL_RenderCopy(renderer_, frame.texture_, nullptr, nullptr);
  ++drawCalls_;
  Present();
}

bool Renderer::BeginTarget(RenderTarget& target) {
  PLATFORM_CHECK(!inTarget_, "render targets do not nest");
  // Refused during a fingerprint because nothing may be drawn then, and the clear below would wipe
  // the target.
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
  // Pending draws belong to the surface in use so far and must land there before the switch.
  Flush();
  if (SDL_SetRenderTarget(renderer_, target.texture_) != 0) return false;
  appliedClip_.reset();
  inTarget_ = true;
  target.lostCount_ = targetsLost_;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  return true;
}

void Renderer::EndTarget() {
  if (!inTarget_) return;
  // Flushed while `inTarget_` is still set, so the last batch goes into the target unrestricted by
  // the damage.
  Flush();
  SetTarget(keptFrame_);
  inTarget_ = false;
}

bool Renderer::Holds(const RenderTarget& target) const {
  return target.Valid() && target.rendererId_ == id_ && target.lostCount_ == targetsLost_;
}

void Renderer::DrawTarget(const RenderTarget& target, float alpha, Rect area) {
  if (!target.Valid() || target.rendererId_ != id_) return;
  const float w = static_cast<float>(target.width_), h = static_cast<float>(target.height_);
  // Whole pixels inside the target, in SDL's y-down space.
  const float x0 = std::clamp(std::floor(area.x), 0.0f, w);
  const float x1 = std::clamp(std::ceil(area.x + area.width), 0.0f, w);
  const float y0 = std::clamp(std::floor(h - (area.y + area.height)), 0.0f, h);
  const float y1 = std::clamp(std::ceil(h - area.y), 0.0f, h);
  if (x1 <= x0 || y1 <= y0) return;
  const PixelRect bounds{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                         static_cast<int>(y1)};
  if (Fingerprinting()) {
    const RenderTarget* address = &target;
    std::uint64_t identity = kHashStart;
    HashInto(identity, &address, sizeof address);
    HashInto(identity, &alpha, sizeof alpha);
    HashInto(identity, &bounds, sizeof bounds);
    Fingerprint(identity, bounds);
    return;
  }
  Flush();
  // Premultiplied pixels fade by scaling every channel.
  const std::uint8_t a = ToByte(alpha);
  const float xy[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  // An alpha of 0.5 gives 128 in all four channels; scaling alpha alone would leave premultiplied
  // colours too bright.
  const std::uint8_t colour[16] = {a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a};
  // No v flip is needed: positions and the target's rows both run downward here.
  const float uv[8] = {x0 / w, y0 / h, x1 / w, y0 / h, x1 / w, y1 / h, x0 / w, y1 / h};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  Issue(bounds, [&] {
    SDL_RenderGeometryRaw(renderer_, target.texture_, xy, 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(colour), 4, uv, 2 * sizeof(float), 4,
                          kIndices, 6, 4);
  });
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

std::shared_ptr<Texture> Renderer::ReadPixels(const RenderTarget& target) {
  if (!Holds(target)) return nullptr;
  // Must come before the switch, or the flush inside ReadPixels would send pending draws into
  // `target`.
  Flush();
  SDL_Texture* current = SDL_GetRenderTarget(renderer_);
  SetTarget(target.texture_);
  auto pixels = ReadPixels();
  SetTarget(current);
  return pixels;
}

bool Renderer::SaveScreenshot(const std::string& pngPath) {
  auto frame = ReadPixels();
  if (!frame) return false;
  for (Rgba& p : frame->Data())
    p.a = 255;  // the framebuffer's alpha means nothing on screen
  // The surface borrows the pixels of `frame` without copying them, so `frame` must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(frame->Data().data(), frame->Width(), frame->Height(), 32,
                                         frame->Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace Platform
