// A board's picture is the crop scaled once, off the frame, and the ghost made with it is the
// ghost the board would have made on the frame.
#include "utilities/pictures/board_picture.h"

#include <gtest/gtest.h>

#include "platform/image/box_shrink.h"
#include "utilities/pieces/ghost_picture.h"

namespace {

std::shared_ptr<Platform::Texture> Noise(int width, int height, std::uint32_t seed) {
  auto texture = Platform::Texture::Create(width, height);
  for (Platform::Rgba& p : texture->Data()) {
    seed = seed * 1664525u + 1013904223u;
    p = {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
         static_cast<std::uint8_t>(seed >> 8), 255};
  }
  texture->MarkChanged();
  return texture;
}

TEST(BoardPicture, IsTheCropShrunkToTheLargestTheBoardDrawsAndItsGhostIsTheBoardsOwn) {
  const auto photo = Noise(640, 480, 7);
  const Platform::Rect crop{37, 21, 450, 300};
  Utilities::Pictures::BoardPictureJob job(Platform::Sprite::Create(photo, crop), {300, 200});
  const auto picture = job.Take();
  ASSERT_NE(picture, nullptr);

  const Platform::DecodedImage expected =
      Platform::ShrinkRegion(photo->Data(), photo->Width(), photo->Height(), crop, 300, 200);
  ASSERT_EQ(picture->texture->Width(), expected.width);
  ASSERT_EQ(picture->texture->Height(), expected.height);
  EXPECT_TRUE(
      std::equal(expected.pixels.begin(), expected.pixels.end(), picture->texture->Data().begin()));

  // The same picture in a texture of its own has no ghost made ahead: the board makes it then.
  auto alone = Platform::Texture::Create(picture->texture->Width(), picture->texture->Height());
  std::copy(expected.pixels.begin(), expected.pixels.end(), alone->Data().begin());
  const auto aloneSprite = Platform::Sprite::Whole(alone);
  for (const Platform::Rect area :
       {Platform::Rect{0, 0, 300, 200}, Platform::Rect{14.6f, 9.7f, 270.8f, 180.5f},
        Platform::Rect{250, 150, 80, 80}}) {
    SCOPED_TRACE(testing::Message() << area.x << "," << area.y);
    const auto kept = Scenes::Game::Objects::MakeGhostPicture(*picture, area);
    const auto made = Scenes::Game::Objects::MakeGhostPicture(*aloneSprite, area);
    EXPECT_NE(kept->texture, made->texture);
    ASSERT_EQ(kept->rect.width, made->rect.width);
    ASSERT_EQ(kept->rect.height, made->rect.height);
    for (int y = 0; y < static_cast<int>(made->rect.height); y += 7)
      for (int x = 0; x < static_cast<int>(made->rect.width); x += 5)
        ASSERT_EQ(kept->texture->GetPixel(static_cast<int>(kept->rect.x) + x,
                                          static_cast<int>(kept->rect.y) + y),
                  made->texture->GetPixel(x, y))
            << x << "," << y;
  }
}

TEST(BoardPicture, TheLargestIsTheScreenOrTheBoardAtItsDeepestZoom) {
  using Scenes::Game::PuzzleSize;
  // Six pieces: a piece is a fifth of the short side already, the screen bounds it.
  EXPECT_EQ(Utilities::Pictures::LargestBoardPicture({2340, 1080}, PuzzleSize::XXS),
            (Platform::Vector2{2340, 1080}));
  // 14 x 21 pieces of 216 pixels each, overlapping by 0.195 of a piece.
  EXPECT_EQ(Utilities::Pictures::LargestBoardPicture({2340, 1080}, PuzzleSize::XXL),
            (Platform::Vector2{3694, 2477}));
}

}  // namespace
