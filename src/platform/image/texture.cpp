/*
 * Keeps texture pixels on the CPU, translates bottom-left coordinates into top-down memory rows,
 * and returns GPU copies to the renderer that made them. MarkChanged and MarkBlockWritten take a
 * fresh number from one shared counter, which is how a stale upload can be told from a current
 * one. GPU copies are released at once on the renderer's thread; from other threads they wait in
 * g_late, under its mutex, until ReleaseLateGpuCopies. Nothing is released before SetLiveRenderer
 * has registered a callback.
 */
#include "platform/image/texture.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "platform/errors/contract.h"
#include "platform/image/pixel_buffer_pool.h"

namespace Platform {

std::uint64_t Texture::NextVersion() {
  static std::atomic<std::uint64_t> next{1};
  // Only uniqueness matters, so relaxed order is enough. Counting starts at 1, which leaves
  // GpuCopy's default version 0 matching no content.
  return next.fetch_add(1, std::memory_order_relaxed);
}
namespace {
std::atomic<std::uint32_t> g_liveRenderer = 0;
std::atomic<void (*)(const Texture::GpuCopy&)> g_release = nullptr;
std::atomic<std::thread::id> g_rendererThread;
// Copies of textures freed on another thread, for the renderer's thread to release.
std::mutex g_lateMutex;
std::vector<Texture::GpuCopy> g_late;
}  // namespace

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {
  PLATFORM_CHECK(width > 0 && height > 0, "texture size must be positive");
}

Texture::Texture(int width, int height, std::vector<Rgba> topDownPixels)
    : width_(width), height_(height), pixels_(std::move(topDownPixels)) {
  PLATFORM_CHECK(width > 0 && height > 0, "texture size must be positive");
  PLATFORM_CHECK(pixels_.size() == static_cast<std::size_t>(width) * height,
                 "pixel buffer does not match the texture size");
}

Texture::~Texture() {
  ReleaseGpu();
  // Only buffers made by CopyOf go back to the pool.
  if (recycled_) PixelBufferPool::Give(std::move(pixels_));
}

// The calling thread becomes the one on which GPU copies are released.
void Texture::SetLiveRenderer(std::uint32_t rendererId, void (*release)(const GpuCopy&)) {
  {
    std::lock_guard lock(g_lateMutex);
    g_late.clear();  // an older renderer's copies went with it
  }
  g_rendererThread = std::this_thread::get_id();
  g_release = release;
  g_liveRenderer = rendererId;
}

// A copy whose id is not the live renderer's is just forgotten, since its handle went with that
// renderer.
void Texture::ReleaseGpu() const {
  if (gpu_.handle != nullptr && gpu_.rendererId == g_liveRenderer && g_release != nullptr) {
    if (std::this_thread::get_id() == g_rendererThread) {
      g_release.load()(gpu_);
    } else {
      // A picture shared with a worker (an encoder, a scaler) may be freed there; only the
      // renderer's thread may touch its GPU copy.
      std::lock_guard lock(g_lateMutex);
      g_late.push_back(gpu_);
    }
  }
  // Forgetting the handle keeps it from being released twice, as when Reinitialize is followed by
  // the destructor.
  gpu_ = {};
}

void Texture::ReleaseLateGpuCopies() {
  std::vector<GpuCopy> late;
  {
    std::lock_guard lock(g_lateMutex);
    // Swapping the list out lets the callbacks run without holding the lock.
    late.swap(g_late);
  }
  // The id is compared again because another thread may queue a copy just as the live renderer
  // changes.
  for (const GpuCopy& copy : late)
    if (copy.rendererId == g_liveRenderer && g_release != nullptr) g_release.load()(copy);
}

Rgba Texture::GetPixel(int x, int y) const {
  PLATFORM_CHECK(x >= 0 && y >= 0 && x < width_ && y < height_, "pixel outside the texture");
  // Flips y: in a texture 4 high, y = 0 is memory row 3 and y = 3 is row 0.
  return pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Rgba value) {
  PLATFORM_CHECK(x >= 0 && y >= 0 && x < width_ && y < height_, "pixel outside the texture");
  pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x] = value;
  // Each call takes a new version; for many pixels, write through Data() and mark once.
  MarkChanged();
}

static void CheckBlock(int x, int y, int w, int h, int texW, int texH) {
  PLATFORM_CHECK(w >= 0 && h >= 0 && x >= 0 && y >= 0 && x + w <= texW && y + h <= texH,
                 "block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                     std::to_string(w) + ", " + std::to_string(h) + ") outside a " +
                     std::to_string(texW) + "x" + std::to_string(texH) + " texture");
}

std::vector<Rgba> Texture::GetPixels(int x, int y, int width, int height) const {
  CheckBlock(x, y, width, height, width_, height_);
  std::vector<Rgba> out(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    // Output row 0 is the block's bottom row: with height_ 10 and y 2 it reads memory row 7, then
    // row 6.
    const Rgba* src = &pixels_[static_cast<std::size_t>(height_ - 1 - (y + row)) * width_ + x];
    std::copy(src, src + width, &out[static_cast<std::size_t>(row) * width]);
  }
  return out;
}

std::shared_ptr<Texture> Texture::CopyOf(const Texture& source, int x, int y, int width,
                                         int height) {
  PLATFORM_CHECK(width > 0 && height > 0, "texture size must be positive");
  CheckBlock(x, y, width, height, source.width_, source.height_);
  std::vector<Rgba> pixels = PixelBufferPool::Take(static_cast<std::size_t>(width) * height);
  // Memory rows run top-down: the block's top row comes first. Rgba is trivial, so each row is
  // appended as one memmove into the buffer's room, which nothing clears first.
  for (int row = height - 1; row >= 0; --row) {
    // With a source 10 high, y 2 and height 3, `row` runs 2, 1, 0 and reads memory rows 5, 6, 7.
    const Rgba* src =
        &source
             .pixels_[static_cast<std::size_t>(source.height_ - 1 - (y + row)) * source.width_ + x];
    pixels.insert(pixels.end(), src, src + width);
  }
  auto copy = std::make_shared<Texture>(width, height, std::move(pixels));
  copy->recycled_ = true;
  return copy;
}

void Texture::MarkChanged() {
  version_ = NextVersion();
  byBlocks_ = false;
  // Block marks describe a partly filled texture; once byBlocks_ is off, DrawnVersion follows
  // version_ instead.
  blocks_.clear();
}

std::shared_ptr<Texture> Texture::CreateFilledByBlocks(int width, int height) {
  auto texture = std::make_shared<Texture>(width, height);
  // firstVersion_ stays as construction set it, so DrawnVersion holds steady while blocks are
  // added.
  texture->byBlocks_ = true;
  return texture;
}

void Texture::MarkBlockWritten(int x, int top, int width, int height) {
  PLATFORM_CHECK(byBlocks_, "only a texture filled by blocks marks blocks");
  // The range test is the same in either y direction, so it serves for memory rows too.
  CheckBlock(x, top, width, height, width_, height_);
  version_ = NextVersion();
  // Versions rise along the list, so blocks newer than an uploaded copy are those with a greater
  // version.
  blocks_.push_back({x, top, width, height, version_});
}

void Texture::Reinitialize(int width, int height, std::vector<Rgba> topDownPixels) {
  PLATFORM_CHECK(width > 0 && height > 0, "texture size must be positive");
  PLATFORM_CHECK(topDownPixels.size() == static_cast<std::size_t>(width) * height,
                 "pixel buffer does not match the texture size");
  // The old GPU copy holds the old size and content, so it goes before the members change.
  ReleaseGpu();
  width_ = width;
  height_ = height;
  pixels_ = std::move(topDownPixels);
  MarkChanged();
}

}  // namespace Platform
