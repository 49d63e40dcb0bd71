// A large texture held on the GPU as horizontal stripes, each its own texture, so it can be made
// and uploaded a few stripes a frame instead of in one frame-long upload (a new texture's
// memory is cleared by the driver too). Drawing one cuts each triangle along the stripes'
// borders and draws each part from its stripe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// Rows of the whole texture, top-down. A stripe draws rows [firstRow, endRow) and holds one
// row more on each side where there is one, so smoothing across its border samples the same
// neighbours the whole texture would.
struct TextureStripe {
  int firstRow = 0;
  int endRow = 0;
  int heldFirstRow = 0;
  int heldEndRow = 0;
  int HeldRows() const { return heldEndRow - heldFirstRow; }
};

// Stripes of about `stripeBytes` each (at least one row) for a width x height RGBA texture.
std::vector<TextureStripe> StripesOf(int width, int height, std::size_t stripeBytes);

// Triangles in the layout SDL draws: two floats of position, four colour bytes and two floats
// of texture coordinates (top-down, 0..1 over the whole texture) a vertex.
struct GeometryBatch {
  std::vector<float> xy;
  std::vector<std::uint8_t> color;
  std::vector<float> uv;
  std::vector<int> indices;
  int VertexCount() const { return static_cast<int>(xy.size() / 2); }
  void Clear();
};

// The part of `whole`'s triangles that lies on `stripe` of a texture `height` rows tall, with
// texture coordinates into the stripe's own texture. Points on a border between two stripes
// are computed the same way for both, so the parts meet with no gap and no overlap.
void ClipToStripe(const GeometryBatch& whole, int height, const TextureStripe& stripe,
                  GeometryBatch& part);

}  // namespace Platform
