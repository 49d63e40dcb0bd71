// What the player sees: the picture closing without seams, and tabs showing their neighbour.
#include <gtest/gtest.h>

#include <cmath>

#include "support/headless_display.h"
#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayPixels : public TestSupport::PlayTest {};

TEST_F(PlayPixels, TabOfATrayPieceShowsItsNeighboursPartOfThePicture) {
  StartPlay(PuzzleSize::XXS);
  Piece& piece = TrayPiece(0, 0);
  const auto& slice = *piece.Image->sprite->texture;
  const auto& face = *piece.Image->face->texture;
  const bool tabOnRight = piece.RightMask->sprite == model().Pieces->SquarePair.Out;
  // The middle of the knob's head, just inside the right edge of the piece rectangle, lies in
  // the neighbouring cell (the rectangle's last 0.195 is the neighbour's).
  const int x = static_cast<int>(slice.Width() * 0.955f), y = slice.Height() / 2;
  EXPECT_EQ(face.GetPixel(x, y).a > 128, tabOnRight);
  if (tabOnRight) {
    EXPECT_EQ(face.GetPixel(x, y).r, slice.GetPixel(x, y).r);
    EXPECT_EQ(face.GetPixel(x, y).g, slice.GetPixel(x, y).g);
    EXPECT_GT(static_cast<float>(x), slice.Width() * 0.805f);
  }
}

TEST_F(PlayPixels, CompletedBoardShowsThePictureWithoutSeams) {
  const auto display = TestSupport::OpenHeadlessDisplay({1920, 1080});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  StartPlay(PuzzleSize::XXS);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      Drag(TrayPiece(r, c), CellCentre(r, c));
  Frames(4 * 60);  // past the 3 s fade
  const auto frame = TestSupport::DrawFrame(engine(), *display);
  ASSERT_TRUE(frame);
  const Platform::Rect board = view().PuzzleRT().Rect().ScreenBounds();
  const auto picture = Picture();
  int worst = 0;
  for (int j = 1; j < 40; ++j)
    for (int i = 1; i < 60; ++i) {
      const float u = i / 60.0f, v = j / 40.0f;
      const Platform::Rgba seen = frame->GetPixel(static_cast<int>(board.x + u * board.width),
                                                  static_cast<int>(board.y + v * board.height));
      const Platform::Rgba want =
          picture->texture->GetPixel(static_cast<int>(u * 300), static_cast<int>(v * 200));
      worst = std::max(
          {worst, std::abs(seen.r - want.r), std::abs(seen.g - want.g), std::abs(seen.b - want.b)});
    }
  EXPECT_LE(worst, 4);
}

}  // namespace
