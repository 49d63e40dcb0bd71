#include <gtest/gtest.h>

#include "platform/random/random.h"
#include "support/play_fixture.h"
#include "utilities/extensions/ilist_extensions.h"

namespace {

using Scenes::Game::PuzzleSize;

class PieceCutting : public TestSupport::PlayTest {};

TEST_F(PieceCutting, OutlineIsStraightAndEveryInnerEdgeIsATabAgainstABlank) {
  StartPlay(PuzzleSize::XS);  // 4 x 6
  const auto& pieces = model().Pieces;
  const int rows = model().NumberOfRows, columns = model().NumberOfColumns;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      Piece& p = TrayPiece(r, c);
      EXPECT_EQ(p.TopMask->sprite == pieces->Border, r == 0);
      EXPECT_EQ(p.BottomMask->sprite == pieces->Border, r == rows - 1);
      EXPECT_EQ(p.LeftMask->sprite == pieces->Border, c == 0);
      EXPECT_EQ(p.RightMask->sprite == pieces->Border, c == columns - 1);
      const auto opposite = [&](const std::shared_ptr<Platform::Sprite>& s) {
        return s == pieces->SquarePair.In ? pieces->SquarePair.Out : pieces->SquarePair.In;
      };
      if (c + 1 < columns) {
        EXPECT_EQ(TrayPiece(r, c + 1).LeftMask->sprite, opposite(p.RightMask->sprite));
      }
      if (r + 1 < rows) {
        EXPECT_EQ(TrayPiece(r + 1, c).TopMask->sprite, opposite(p.BottomMask->sprite));
      }
      EXPECT_TRUE(p.TopMask->useSpriteMesh && p.LeftMask->useSpriteMesh);
    }
}

TEST_F(PieceCutting, TrayArrayIsRowMajorWhileTheTrayOrderIsShuffled) {
  Platform::Random::Seed(7);
  StartPlay(PuzzleSize::S);
  const auto& pieces = model().PiecesAvailable;
  bool shuffled = false;
  for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
    EXPECT_EQ(pieces[k]->Position, std::make_pair(k / 9, k % 9));
    shuffled = shuffled || pieces[k]->Owner().SiblingIndex() != k;
  }
  EXPECT_TRUE(shuffled);
}

TEST_F(PieceCutting, SlicesOfA1500By1000PictureStartWhereTheOverlapPutsThem) {
  Save(PuzzleSize::XXS);
  // Replace the puzzle's picture by a 1500 x 1000 one before the scene cuts it.
  {
    Utilities::Data::DataManager stored;
    stored.Initialize();
    stored.CurrentPuzzle()->Set("Big", PuzzleSize::XXS, *Picture(1500, 1000), true);
    stored.Save();
  }
  Start("Game");
  for (int c = 0; c < 3; ++c) {
    // A slice is a rectangle of the picture itself, not a copy.
    const auto& slice = *TrayPiece(0, c).Image->sprite;
    EXPECT_EQ(slice.texture, model().PuzzleSprite->texture);
    EXPECT_EQ(slice.rect.width, 574);
    EXPECT_EQ(slice.rect.height, 554);
    // The picture's red channel is x mod 256 and green is y mod 256, measured from the bottom.
    const int expectedX[] = {0, 462, 924};
    EXPECT_EQ(slice.rect.x, expectedX[c]);
    EXPECT_EQ(slice.rect.y, 445);  // row 0 takes the top of the picture
  }
  EXPECT_EQ(TrayPiece(1, 0).Image->sprite->rect.y, 0);
  EXPECT_NE(TrayPiece(0, 0).Image->Face(), nullptr);
}

TEST_F(PieceCutting, AResetCutsTheSameSlicesFromThePicture) {
  StartPlay(PuzzleSize::S);
  const Platform::Sprite before = *TrayPiece(2, 3).Image->sprite;
  auto middleOfFace = [&] {
    // Away from the edges, where a reset's new tabs and blanks may fall.
    const Platform::Sprite& face = *TrayPiece(2, 3).Image->Face();
    return face.texture->GetPixels(static_cast<int>(face.rect.x + face.rect.width / 2) - 8,
                                   static_cast<int>(face.rect.y + face.rect.height / 2) - 8, 16,
                                   16);
  };
  const auto middle = middleOfFace();
  model().ResetPuzzle();
  const Platform::Sprite& after = *TrayPiece(2, 3).Image->sprite;
  EXPECT_EQ(after.texture, before.texture);
  EXPECT_EQ(after.rect.x, before.rect.x);
  EXPECT_EQ(after.rect.y, before.rect.y);
  EXPECT_EQ(middleOfFace(), middle);
}

TEST_F(PieceCutting, OneDrawPerInnerEdgeRightThenBottomInRowMajorOrder) {
  // 2 x 3 has 7 inner edges; 1 gives the first piece (Out, In), 0 gives (In, Out).
  const std::vector<int> script = {1, 0, 0, 1, 1, 0, 1};
  std::vector<std::pair<int, int>> asked;
  std::size_t next = 0;
  Platform::Random::SetSource([&](int lo, int hi) {
    asked.emplace_back(lo, hi);
    return next < script.size() ? script[next++] : lo;  // the tray shuffle draws after
  });
  StartPlay(PuzzleSize::XXS);
  Platform::Random::SetSource(nullptr);
  for (std::size_t i = 0; i < script.size(); ++i)
    EXPECT_EQ(asked[i], std::make_pair(0, 2));
  const auto out = model().Pieces->SquarePair.Out;
  auto isOut = [&](const std::shared_ptr<Platform::Sprite>& s) { return s == out; };
  // Draw order: (0,0) right, (0,0) bottom, (0,1) right, (0,1) bottom, (0,2) bottom,
  // (1,0) right, (1,1) right.
  EXPECT_TRUE(isOut(TrayPiece(0, 0).RightMask->sprite));
  EXPECT_FALSE(isOut(TrayPiece(0, 0).BottomMask->sprite));
  EXPECT_FALSE(isOut(TrayPiece(0, 1).RightMask->sprite));
  EXPECT_TRUE(isOut(TrayPiece(0, 1).BottomMask->sprite));
  EXPECT_TRUE(isOut(TrayPiece(0, 2).BottomMask->sprite));
  EXPECT_FALSE(isOut(TrayPiece(1, 0).RightMask->sprite));
  EXPECT_TRUE(isOut(TrayPiece(1, 1).RightMask->sprite));
  // Then the tray's shuffle: n - 1 draws for six pieces.
  EXPECT_EQ(asked.size(), script.size() + 5);
}

TEST(Shuffle, ListOfOneDrawsNoRandomNumber) {
  Platform::Random::Seed(3);
  const int expected = Platform::Random::Range(0, 1000);
  Platform::Random::Seed(3);
  std::vector<int> one{42};
  Utilities::Extensions::IListExtensions::Shuffle(one);
  EXPECT_EQ(Platform::Random::Range(0, 1000), expected);
  EXPECT_EQ(one, std::vector<int>{42});
}

}  // namespace
