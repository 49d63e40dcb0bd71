// A texture sent to the GPU in stripes, a few a frame, ends in the pixels one whole upload
// draws; the geometry cut along the stripes' borders covers each triangle once.
#include "platform/render/texture_stripes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/render/display.h"
#include "platform/render/renderer.h"

namespace {

using Platform::GeometryBatch;
using Platform::TextureStripe;
using Platform::VideoBackend;

double Area(const GeometryBatch& g) {
  double area = 0;
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const float* a = &g.xy[2 * g.indices[i]];
    const float* b = &g.xy[2 * g.indices[i + 1]];
    const float* c = &g.xy[2 * g.indices[i + 2]];
    area += std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
  }
  return area;
}

TEST(TextureStripes, PartsCoverEachTriangleOnceAndSampleTheirOwnRows) {
  constexpr int kHeight = 10;
  const std::vector<TextureStripe> stripes = Platform::StripesOf(4, kHeight, 4 * 4 * 3);
  ASSERT_EQ(stripes.size(), 4u);  // rows 0-2, 3-5, 6-8, 9
  EXPECT_EQ(stripes.front().heldFirstRow, 0);
  EXPECT_EQ(stripes[1].heldFirstRow, 2);
  EXPECT_EQ(stripes[1].heldEndRow, 7);
  EXPECT_EQ(stripes.back().heldEndRow, kHeight);

  struct Case {
    const char* what;
    float t[3];  // texture rows as 0..1, top-down; positions follow them
  };
  const Case cases[] = {
      {"across every stripe", {0.02f, 0.97f, 0.5f}},
      {"a vertex on a border", {0.3f, 0.85f, 0.1f}},
      {"an edge along a border", {0.3f, 0.3f, 0.75f}},
      {"inside one stripe", {0.35f, 0.4f, 0.55f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GeometryBatch whole;
    const float u[3] = {0.1f, 0.9f, 0.4f};
    for (int i = 0; i < 3; ++i) {
      whole.xy.insert(whole.xy.end(), {u[i] * 40 + 3 * c.t[i], c.t[i] * 100});
      whole.color.insert(whole.color.end(), {255, 255, 255, 255});
      whole.uv.insert(whole.uv.end(), {u[i], c.t[i]});
    }
    whole.indices = {0, 1, 2};
    double covered = 0;
    GeometryBatch part;
    for (const TextureStripe& stripe : stripes) {
      Platform::ClipToStripe(whole, kHeight, stripe, part);
      covered += Area(part);
      for (int v = 0; v < part.VertexCount(); ++v) {
        const double row = part.uv[2 * v + 1] * stripe.HeldRows() + stripe.heldFirstRow;
        EXPECT_GE(row, stripe.firstRow - 1e-3);
        EXPECT_LE(row, stripe.endRow + 1e-3);
      }
    }
    EXPECT_NEAR(covered, Area(whole), 1e-3 * Area(whole));
  }
}

class StripedUpload : public testing::TestWithParam<VideoBackend> {
 protected:
  static constexpr int kW = 101, kH = 77;

  bool OpenDisplay() {
    try {
      display_ = Platform::Display::Open(
          {.backend = GetParam(), .width = 360, .height = 260, .vsync = false});
    } catch (const std::runtime_error&) {
      return false;
    }
    return true;
  }

  // A pattern that changes from each pixel to the next, so a row taken from the wrong place
  // shows; translucent, so a part drawn twice shows too.
  static std::shared_ptr<Platform::Texture> Pattern() {
    auto texture = Platform::Texture::Create(kW, kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        texture->SetPixel(x, y,
                          {static_cast<std::uint8_t>(x * 37), static_cast<std::uint8_t>(y * 53),
                           static_cast<std::uint8_t>((x ^ y) * 11), 200});
    return texture;
  }

  // The texture at its own size, a triangle of it at its own size, and the whole at twice
  // its size (smoothing across the stripes' borders).
  std::shared_ptr<Platform::Texture> Draw(const Platform::Texture& texture) {
    Platform::Renderer& r = display_->GetRenderer();
    r.Clear({0, 0, 0, 1});
    const auto quad = [&](float x, float y, float scale) {
      r.DrawQuad(
          &texture,
          {{{x, y}, {x, y + kH * scale}, {x + kW * scale, y + kH * scale}, {x + kW * scale, y}}},
          {0, 0, 1, 1}, {1, 1, 1, 1});
    };
    quad(10, 10, 1);
    quad(10, 100, 2);
    Platform::Vertex triangle[3];
    const Platform::Vector2 uv[3] = {{0.05f, 0.02f}, {0.95f, 0.4f}, {0.3f, 0.98f}};
    for (int i = 0; i < 3; ++i)
      triangle[i] = {{130 + uv[i].x * kW, 10 + uv[i].y * kH}, {1, 1, 1, 1}, uv[i]};
    const int indices[3] = {0, 1, 2};
    r.DrawTriangles(&texture, triangle, indices);
    r.Flush();
    auto pixels = r.ReadPixels();
    r.Present();
    return pixels;
  }

  static int LargestDifference(const Platform::Texture& a, const Platform::Texture& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.Data().size(); ++i) {
      const Platform::Rgba p = a.Data()[i], q = b.Data()[i];
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return worst;
  }

  std::unique_ptr<Platform::Display> display_;
};

TEST_P(StripedUpload, ArrivesAStripeAFrameAndEndsInTheWholeUploadsPixels) {
  if (!OpenDisplay()) GTEST_SKIP() << "this machine lacks the backend";
  Platform::Renderer& renderer = display_->GetRenderer();
  SCOPED_TRACE(renderer.Name());
  const auto texture = Pattern();
  const auto whole = Draw(*texture);

  // Nine rows a stripe, one stripe a frame: nine frames for 77 rows.
  renderer.SetUploadLimits({.stripedAbove = 0, .stripeBytes = kW * 4 * 9, .bytesPerFrame = 1});
  const auto first = Draw(*texture);
  EXPECT_GT(LargestDifference(*first, *whole), 50) << "the whole texture came in one frame";
  std::shared_ptr<Platform::Texture> last;
  for (int frame = 2; frame <= 9; ++frame)
    last = Draw(*texture);
  EXPECT_LE(LargestDifference(*last, *whole), 2);

  // A changed texture comes again the same way.
  texture->SetPixel(50, 40, {255, 255, 255, 255});
  const auto changed = Draw(*texture);
  EXPECT_GT(LargestDifference(*changed, *whole), 50);
  for (int frame = 2; frame <= 9; ++frame)
    last = Draw(*texture);
  renderer.SetUploadLimits({});
  const auto wholeChanged = Draw(*texture);
  EXPECT_LE(LargestDifference(*last, *wholeChanged), 2);
}

// OpenGL only: the software renderer samples split triangles a texel apart from whole ones.
INSTANTIATE_TEST_SUITE_P(Backends, StripedUpload, testing::Values(VideoBackend::Offscreen),
                         [](const testing::TestParamInfo<VideoBackend>&) { return "Offscreen"; });

}  // namespace
