// RGBA8 pixels kept on the CPU, uploaded to the renderer on demand when first drawn or changed.
// Texture coordinates have their origin at the bottom-left corner, y up; memory rows run top-down
// (row 0 is the top row), which is what SDL uploads and decoders produce.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace Platform {

// A plain four bytes: no member initialisers, so buffers of it are made, copied and cleared as
// raw memory (memcpy, memset) instead of element by element. `Rgba{}` is transparent black.
struct Rgba {
  std::uint8_t r, g, b, a;
  friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};
static_assert(sizeof(Rgba) == 4);
static_assert(std::is_trivial_v<Rgba> && std::is_trivially_copyable_v<Rgba>);

class Texture {
 public:
  // A width x height texture of transparent black; sizes must be positive.
  Texture(int width, int height);
  Texture(int width, int height, std::vector<Rgba> topDownPixels);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height) {
    return std::make_shared<Texture>(width, height);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Pixel (x, y) with (0, 0) the bottom-left pixel.
  Rgba GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba value);

  // A block whose bottom-left corner is (x, y), returned row by row from its bottom row up
  // (the convention of texture-space blocks). The block must lie inside the texture.
  std::vector<Rgba> GetPixels(int x, int y, int width, int height) const;
  // A new texture of the block of `source` whose bottom-left is (x, y): its bytes are copied
  // once, row by row, with no clearing first, into a buffer that freed copies of the same size
  // hand back (slices are cut again at the same size on every reset).
  static std::shared_ptr<Texture> CopyOf(const Texture& source, int x, int y, int width,
                                         int height);

  // Replaces size and content (a decoder writing into an existing texture).
  void Reinitialize(int width, int height, std::vector<Rgba> topDownPixels);

  // Raw memory, row 0 at the top. Call MarkChanged after writing through Data().
  std::span<const Rgba> Data() const { return pixels_; }
  std::span<Rgba> Data() { return pixels_; }
  // (On a texture filled by blocks it ends the filling: the texture is whole from then on.)
  void MarkChanged();

  // Renderer side: the uploaded copy and the content version it holds.
  struct GpuCopy {
    void* handle = nullptr;
    std::uint64_t version = 0;
    std::uint32_t rendererId = 0;
    bool striped = false;  // the handle is the renderer's set of stripes, not one texture
  };
  // Unique across every texture of the run, so (texture, version) names one content even when a
  // new texture takes a freed one's address.
  std::uint64_t Version() const { return version_; }

  // --- textures filled block by block (a page of an atlas) ---------------------------------
  // Such a texture is written one block at a time, each block once, into room that nothing has
  // drawn from yet; only the marked blocks are ever drawn. The renderer then uploads only the
  // blocks marked since its copy, and a draw from the texture keeps its identity as blocks are
  // added (what it showed does not change).
  static std::shared_ptr<Texture> CreateFilledByBlocks(int width, int height);
  bool FilledByBlocks() const { return byBlocks_; }
  struct Block {
    int x, top, width, height;  // in memory rows (row 0 at the top)
    std::uint64_t version;      // the texture's version once the block was written
  };
  // Marks the block of columns [x, x + width) and memory rows [top, top + height) as written.
  void MarkBlockWritten(int x, int top, int width, int height);
  std::span<const Block> Blocks() const { return blocks_; }
  // What names the pixels a draw of this texture shows: its version, or for a texture filled by
  // blocks the version it was made with.
  std::uint64_t DrawnVersion() const { return byBlocks_ ? firstVersion_ : version_; }
  GpuCopy& Gpu() const { return gpu_; }

  // The renderer that owns GPU copies now (set on its thread); copies of an older renderer were
  // freed with it.
  static void SetLiveRenderer(std::uint32_t rendererId, void (*release)(const GpuCopy& copy));
  // A texture freed on another thread (a picture shared with a worker) leaves its GPU copy for
  // the renderer's thread, which releases such copies here.
  static void ReleaseLateGpuCopies();

 private:
  void ReleaseGpu() const;
  static std::uint64_t NextVersion();

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
  bool recycled_ = false;  // the buffer goes back to the pixel buffer pool when freed
  std::uint64_t version_ = NextVersion();
  std::uint64_t firstVersion_ = version_;
  bool byBlocks_ = false;
  std::vector<Block> blocks_;
  mutable GpuCopy gpu_;
};

}  // namespace Platform
