// A texture filled block by block (an atlas page): each block reaches the screen once written,
// blocks written before stay, and a draw from it keeps its identity while blocks are added.
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "support/headless_display.h"

namespace {

void Fill(Platform::Texture& texture, int x0, int width, Platform::Rgba colour) {
  auto data = texture.Data();
  for (int y = 0; y < texture.Height(); ++y)
    for (int x = x0; x < x0 + width; ++x)
      data[static_cast<std::size_t>(y) * texture.Width() + x] = colour;
  texture.MarkBlockWritten(x0, 0, width, texture.Height());
}

TEST(TextureBlocks, EachBlockReachesTheScreenOnceWrittenAndDrawsKeepTheirIdentity) {
  const auto display = TestSupport::OpenHeadlessDisplay({64, 32});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  Platform::Renderer& renderer = display->GetRenderer();
  auto page = Platform::Texture::CreateFilledByBlocks(8, 4);
  constexpr Platform::Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
  // The left block over the screen's left half, the right one over its right half.
  auto drawHalf = [&](bool right) {
    const float x0 = right ? 32.0f : 0.0f;
    renderer.DrawQuad(page.get(), {{{x0, 0}, {x0, 32}, {x0 + 32, 32}, {x0 + 32, 0}}},
                      {right ? 0.5f : 0.0f, 0, 0.5f, 1}, Platform::kWhite);
  };
  auto fingerprintOfLeft = [&] {
    renderer.BeginFingerprint();
    drawHalf(false);
    return renderer.EndFingerprint();
  };
  auto draw = [&](bool both) {
    renderer.Clear(Platform::kBlack);
    drawHalf(false);
    if (both) drawHalf(true);
    auto frame = renderer.ReadPixels();
    renderer.Present();
    return frame;
  };

  Fill(*page, 0, 4, kRed);
  const std::uint64_t before = fingerprintOfLeft();
  EXPECT_EQ(draw(false)->GetPixel(8, 16), kRed);
  Fill(*page, 4, 4, kBlue);
  EXPECT_EQ(fingerprintOfLeft(), before) << "a new block changed what the left block shows";
  const auto frame = draw(true);
  EXPECT_EQ(frame->GetPixel(8, 16), kRed);
  EXPECT_EQ(frame->GetPixel(56, 16), kBlue);

  // Written whole, it is an ordinary texture again, whose draws change with it.
  page->MarkChanged();
  EXPECT_FALSE(page->FilledByBlocks());
  EXPECT_NE(fingerprintOfLeft(), before);
  EXPECT_EQ(draw(true)->GetPixel(56, 16), kBlue);
}

}  // namespace
