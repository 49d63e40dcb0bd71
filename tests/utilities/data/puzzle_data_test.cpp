/*
 * Pins down a single puzzle record, the picture stored in it and the PNG codec beneath. Records
 * are built in memory: Set gives them a size, an empty board and an encoded picture, after which
 * Update, Completed and Reset change the board and the times. The sprite tests go from pixels to
 * stored bytes and back through Get. The save folder's header is included for TestPicture alone,
 * and no save file is read or written.
 */
#include "utilities/data/puzzle_data.h"

#include <gtest/gtest.h>

#include "platform/errors/contract.h"
#include "platform/image/image_codec.h"
#include "utilities/data/save_folder.h"

namespace Utilities::Data {
namespace {

using Scenes::Game::PuzzleSize;
using Testing::TestPicture;

// 3725 is 1 * 3600 + 2 * 60 + 5. 90061 is 25 * 3600 + 61 and stays at 25 hours, since there is no
// field for days.
TEST(PuzzleData, ConvertSplitsSecondsWithoutWrappingHours) {
  struct Row {
    int time;
    ClockTime expected;
  };
  for (const Row& row :
       {Row{0, {0, 0, 0}}, Row{59, {0, 0, 59}}, Row{3725, {1, 2, 5}}, Row{90061, {25, 1, 1}}})
    EXPECT_EQ(PuzzleData::Convert(row.time), row.expected) << row.time;
}

TEST(PuzzleData, NewRecordIsBlankWithAFreshGuid) {
  PuzzleData a, b;
  ASSERT_EQ(a.guid.size(), 36u);
  for (std::size_t i = 0; i < a.guid.size(); ++i) {
    // The dashes of the 8-4-4-4-12 form. Everything between them has to be a lower-case hex digit.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(a.guid[i], '-');
    else
      EXPECT_NE(std::string("0123456789abcdef").find(a.guid[i]), std::string::npos) << a.guid;
  }
  EXPECT_NE(a.guid, b.guid);
  EXPECT_EQ(a.puzzleName, "My puzzle");
  EXPECT_EQ(a.puzzleSize, PuzzleSize::XXS);
  EXPECT_TRUE(a.showBackground);
  EXPECT_TRUE(a.isNull);
  EXPECT_TRUE(a.firstTime);
  EXPECT_FALSE(a.serializedSprite);
  EXPECT_FALSE(a.puzzleState);
  EXPECT_EQ(a.currentTime, 0);
  EXPECT_EQ(a.bestTime, 0);
}

TEST(PuzzleData, SetMakesAnEmptyBoardOfItsSizeAndKeepsTheRecord) {
  PuzzleData p;
  // Values unlike the defaults, so that the checks can tell a field Set keeps (bestTime,
  // firstTime, guid) from one it clears (currentTime, 12 to 0).
  p.bestTime = 77;
  p.firstTime = false;
  p.currentTime = 12;
  const std::string guid = p.guid;
  p.Set("Harbour", PuzzleSize::S, *TestPicture(30, 20), false);
  EXPECT_EQ(p.puzzleName, "Harbour");
  EXPECT_EQ(p.puzzleSize, PuzzleSize::S);
  EXPECT_FALSE(p.showBackground);
  ASSERT_TRUE(p.puzzleState);
  EXPECT_EQ(p.puzzleState->Rows(), 6);
  EXPECT_EQ(p.puzzleState->Columns(), 9);
  for (const auto& cell : p.puzzleState->Cells())
    EXPECT_EQ(cell, kEmptyCell);
  EXPECT_EQ(p.currentTime, 0);
  EXPECT_FALSE(p.isNull);
  EXPECT_EQ(p.bestTime, 77);
  EXPECT_FALSE(p.firstTime);
  EXPECT_EQ(p.guid, guid);
}

TEST(PuzzleData, UpdateRecordsEachPieceAsItLiesAndAddsTime) {
  PuzzleData p;
  p.Set("t", PuzzleSize::S, *TestPicture(30, 20), true);
  PieceHomeGrid board(6, 9);
  // Piece (2, 3) lies in cell (0, 0), away from its home, and is recorded all the same. The other
  // piece is at home.
  board.Place(0, 0, CellPosition{2, 3});
  board.Place(4, 5, CellPosition{4, 5});
  p.Update(board, 10);
  // The same board again: the time adds up, 10 + 5 = 15, while the placement is simply restated.
  p.Update(board, 5);
  EXPECT_EQ(p.currentTime, 15);
  EXPECT_EQ(p.puzzleState->At(0, 0), (CellPosition{2, 3}));
  EXPECT_EQ(p.puzzleState->At(4, 5), (CellPosition{4, 5}));
  EXPECT_EQ(p.puzzleState->At(1, 1), kEmptyCell);
  EXPECT_THROW(p.Update(PieceHomeGrid(2, 3), 0), Platform::ContractError);
}

TEST(PuzzleData, CompletedKeepsOnlyAStrictlyBetterTime) {
  PuzzleData p;
  // A best time of 0 means none yet, so the first total is taken although it is not below 0.
  p.Completed(500);
  EXPECT_EQ(p.bestTime, 500);
  EXPECT_FALSE(p.firstTime);
  // Starting from 500: 600 is worse, an equal 500 changes nothing, and 499 replaces it.
  for (auto [total, best] : {std::pair{600, 500}, std::pair{500, 500}, std::pair{499, 499}}) {
    p.currentTime = 0;
    p.Completed(total);
    EXPECT_EQ(p.bestTime, best) << total;
  }
}

TEST(PuzzleData, ResetAfterACompletionEmptiesTheBoardAndKeepsTheBestTime) {
  PuzzleData p;
  p.Set("t", PuzzleSize::XS, *TestPicture(30, 20), true);
  // Put straight into the grid, so that Reset has a piece to remove.
  p.puzzleState->At(1, 1) = {0, 0};
  p.Completed(321);
  p.Reset();
  EXPECT_EQ(p.currentTime, 0);
  EXPECT_EQ(p.bestTime, 321);
  for (const auto& cell : p.puzzleState->Cells())
    EXPECT_EQ(cell, kEmptyCell);
}

TEST(PuzzleData, DifficultyFollowsSizeAndBackground) {
  PuzzleData p;
  p.puzzleSize = PuzzleSize::S;
  EXPECT_EQ(p.Difficulty(), Utilities::Difficulty::PuzzleDifficulty::normal);
  p.showBackground = false;
  EXPECT_EQ(p.Difficulty(), Utilities::Difficulty::PuzzleDifficulty::hard);
}

TEST(SerializedSprite, StoresSizesAndComesBackAsTheSamePicture) {
  const auto picture = TestPicture(300, 200);
  const SerializedSprite stored(*picture);
  EXPECT_EQ(stored.t_width, 300);
  EXPECT_EQ(stored.t_height, 200);
  EXPECT_EQ(stored.s_width, 300.0f);
  EXPECT_EQ(stored.s_height, 200.0f);
  const auto back = stored.Get();
  EXPECT_EQ(back->texture->Width(), 300);
  EXPECT_EQ(back->texture->Height(), 200);
  EXPECT_EQ(back->rect, (Platform::Rect{0, 0, 300, 200}));
  EXPECT_EQ(back->pivot, (Platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(back->texture->GetPixel(17, 123), picture->texture->GetPixel(17, 123));
  EXPECT_TRUE(std::equal(back->texture->Data().begin(), back->texture->Data().end(),
                         picture->texture->Data().begin()));
}

// The whole 64 x 48 texture is stored, and the rectangle comes back with its size but moved from
// (8, 4) to the origin. The picture shown therefore differs from the part given.
TEST(SerializedSprite, KeepsTheRectangleSizeButNotItsPosition) {
  auto texture = TestPicture(64, 48)->texture;
  const auto part = Platform::Sprite::Create(texture, {8, 4, 40, 30});
  const auto back = SerializedSprite(*part).Get();
  EXPECT_EQ(back->rect, (Platform::Rect{0, 0, 40, 30}));
  EXPECT_EQ(back->texture->Width(), 64);
}

// Unlike the constructor, this crops: stored pixel (x, y) is texture pixel (8 + x, 4 + y), so the
// far corner (39, 29) comes from (47, 33).
TEST(SerializedSprite, AnEncodeInTheBackgroundStoresTheRectangleItselfFromTheTexturesPixels) {
  auto texture = TestPicture(64, 48)->texture;
  const auto part = Platform::Sprite::Create(texture, {8, 4, 40, 30});
  const auto stored = SerializedSprite::EncodedInBackground(*part);
  const auto back = stored->Get();
  EXPECT_EQ(stored->t_width, 40);
  EXPECT_EQ(back->rect, (Platform::Rect{0, 0, 40, 30}));
  ASSERT_EQ(back->texture->Width(), 40);
  ASSERT_EQ(back->texture->Height(), 30);
  for (auto [x, y] : {std::pair{0, 0}, {39, 29}, {17, 3}})
    EXPECT_EQ(back->texture->GetPixel(x, y), texture->GetPixel(8 + x, 4 + y)) << x << "," << y;
}

// No bytes at all and a PNG-like start followed by rubbish both end in the same exception type.
TEST(SerializedSprite, BytesThatAreNoImageAreADecodeError) {
  SerializedSprite stored;
  EXPECT_THROW(stored.Get(), Platform::ImageDecodeError);
  stored.SetBytes({0x89, 'P', 'N', 'G', 1, 2, 3});
  EXPECT_THROW(stored.Get(), Platform::ImageDecodeError);
}

TEST(PuzzleData, SpriteDecodesOnceAndKeepsThePicture) {
  PuzzleData p;
  p.Set("t", PuzzleSize::XXS, *TestPicture(30, 20), true);
  const auto first = p.Sprite();
  EXPECT_EQ(first->texture->Width(), 30);
  // Compares pointers, not pixels: the second call must return the very sprite decoded first.
  EXPECT_EQ(p.Sprite(), first);
  p.serializedSprite->SetBytes(
      SerializedSprite::PngBytes{});  // no second decode would survive this
  EXPECT_EQ(p.Sprite(), first);
}

TEST(ImageCodec, PngKeepsTranslucentPixelsAndTheChosenSettingsDecode) {
  auto texture = TestPicture(40, 30)->texture;
  // TestPicture is opaque throughout, so this is the one pixel that shows whether alpha and the
  // colours under it survive exactly.
  texture->SetPixel(3, 4, {10, 20, 30, 128});
  // PNG filters are lossless, so the choice may alter the file's size but no pixel.
  for (auto filter :
       {Platform::PngFilter::None, Platform::PngFilter::Sub, Platform::PngFilter::Adaptive}) {
    const auto png = Platform::EncodePng(*texture, {.compressionLevel = 6, .filter = filter});
    const auto back = Platform::DecodeTexture(png);
    EXPECT_EQ(back->GetPixel(3, 4), (Platform::Rgba{10, 20, 30, 128}));
    EXPECT_EQ(back->GetPixel(39, 29), texture->GetPixel(39, 29));
  }
}

// A missing file is reported like an undecodable one, so a caller needs to catch only one type.
TEST(ImageCodec, AnEmptyBufferIsADecodeError) {
  EXPECT_THROW(Platform::DecodeImage({}), Platform::ImageDecodeError);
  EXPECT_THROW(Platform::DecodeImageFile("/nonexistent/picture.png"), Platform::ImageDecodeError);
}

}  // namespace
}  // namespace Utilities::Data
