#include "platform/image/pixel_buffer_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/image/texture.h"

namespace {

using namespace Platform;

TEST(PixelBufferPool, AFreedCopyServesTheNextCopyOfAboutItsSizeAndNothingElse) {
  PixelBufferPool::Clear();
  auto source = Texture::Create(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      source->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});

  auto first = Texture::CopyOf(*source, 8, 4, 20, 30);
  const Rgba* buffer = first->Data().data();
  first.reset();
  EXPECT_EQ(PixelBufferPool::PooledBytes(), 20u * 30u * 4u);

  struct Case {
    int width, height;
    bool reuses;
  };
  // 600 pixels kept: a copy needing more, or needing a quarter less, gets fresh memory.
  std::vector<std::shared_ptr<Texture>> kept;  // alive, so that none hands its buffer back
  for (const Case c : {Case{21, 30, false}, Case{15, 30, false}, Case{20, 25, true}}) {
    auto copy = kept.emplace_back(Texture::CopyOf(*source, 3, 5, c.width, c.height));
    EXPECT_EQ(copy->Data().data() == buffer, c.reuses) << c.width << "x" << c.height;
    // Whatever the buffer held before, the copy holds the block, its top row first.
    EXPECT_EQ(copy->GetPixel(0, 0), (Rgba{3, 5, 7, 255}));
    EXPECT_EQ(copy->GetPixel(c.width - 1, c.height - 1),
              (Rgba{static_cast<std::uint8_t>(2 + c.width), static_cast<std::uint8_t>(4 + c.height),
                    7, 255}));
  }
  kept.clear();
  PixelBufferPool::Clear();
}

// Buffers of a size no longer made (an earlier board's) give way to the newest, which are the
// ones the next cut asks for, the last freed first.
TEST(PixelBufferPool, AFullPoolKeepsTheNewestBuffersAndServesTheLastFreedFirst) {
  PixelBufferPool::Clear();
  for (std::size_t bytes = 0; bytes < PixelBufferPool::kMaxPooledBytes;
       bytes += PixelBufferPool::kMaxBufferBytes) {
    std::vector<Rgba> stale;
    stale.reserve(PixelBufferPool::kMaxBufferBytes / sizeof(Rgba));
    PixelBufferPool::Give(std::move(stale));
  }
  ASSERT_EQ(PixelBufferPool::PooledBytes(), PixelBufferPool::kMaxPooledBytes);
  auto source = Texture::Create(64, 64);
  auto first = Texture::CopyOf(*source, 0, 0, 20, 30);
  auto second = Texture::CopyOf(*source, 0, 0, 20, 30);
  const Rgba* firstBuffer = first->Data().data();
  const Rgba* secondBuffer = second->Data().data();
  first.reset();
  second.reset();
  EXPECT_LE(PixelBufferPool::PooledBytes(), PixelBufferPool::kMaxPooledBytes);
  EXPECT_EQ(PixelBufferPool::Take(600).data(), secondBuffer);
  EXPECT_EQ(PixelBufferPool::Take(600).data(), firstBuffer);
  PixelBufferPool::Clear();
}

TEST(PixelBufferPool, AWholePictureIsFreedNotKept) {
  PixelBufferPool::Clear();
  auto big = Texture::Create(2048, 1100);  // over 8 MB
  Texture::CopyOf(*big, 0, 0, 2048, 1100).reset();
  // A texture made any other way keeps its own buffer too.
  Texture::Create(10, 10).reset();
  EXPECT_EQ(PixelBufferPool::PooledBytes(), 0u);
}

}  // namespace
