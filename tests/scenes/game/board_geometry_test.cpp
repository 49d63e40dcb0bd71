/*
 * Checks the numbers behind the board: the shape and piece count of each puzzle size, how the
 * drawn pieces cover the board, and which cell a point belongs to. The size table is tested
 * without an engine; the geometry tests start a play screen and read its model and view. Piece
 * positions start at the top-left corner with y going negative downwards, while GetPosition takes
 * fractions of the board from 0 to 1 and answers (row, column).
 */
#include <gtest/gtest.h>

#include "platform/errors/errors.h"
#include "support/play_fixture.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace {

using Scenes::Game::Model;
using Scenes::Game::PuzzleSize;
using Scenes::Game::PuzzleSizeExtensions;

TEST(PuzzleSizes, ShapesAndCountsFollowTheTable) {
  const struct {
    PuzzleSize size;
    int rows, columns, pieces;
  } table[] = {{PuzzleSize::XXS, 2, 3, 6},     {PuzzleSize::XS, 4, 6, 24},
               {PuzzleSize::S, 6, 9, 54},      {PuzzleSize::M, 8, 12, 96},
               {PuzzleSize::L, 10, 15, 150},   {PuzzleSize::XL, 12, 18, 216},
               {PuzzleSize::XXL, 14, 21, 294}, {PuzzleSize::X3L, 18, 27, 486},
               {PuzzleSize::X4L, 22, 33, 726}, {PuzzleSize::X5L, 26, 39, 1014}};
  for (const auto& row : table) {
    EXPECT_EQ(PuzzleSizeExtensions::GetShape(row.size), std::make_pair(row.rows, row.columns));
    EXPECT_EQ(PuzzleSizeExtensions::GetNumberOfPieces(row.size), row.pieces);
    // The line falls just above XXL: 294 pieces are not larger, 486 are.
    EXPECT_EQ(PuzzleSizeExtensions::IsLarger(row.size), row.pieces > 294);
  }
  try {
    // The cast forces in a value that names no size; FAIL is reached only if nothing is thrown.
    PuzzleSizeExtensions::GetShape(static_cast<PuzzleSize>(10));
    FAIL();
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "size");
    EXPECT_EQ(e.ActualValue(), "10");
  }
}

class BoardGeometry : public TestSupport::PlayTest {};

TEST_F(BoardGeometry, PieceSizeAndPositionsCoverTheBoardExactly) {
  for (PuzzleSize size : {PuzzleSize::XXS, PuzzleSize::XXL}) {
    // Each size gets a run of its own, so the old engine goes before its data folder is replaced.
    engine_.reset();
    dataFolder_ = FreshDataFolder();
    engine_ = std::make_unique<Platform::Engine>(Config());
    Scenes::RegisterScenes(engine());
    StartPlay(size);
    const Platform::Vector2 shape = view().PuzzleShape();
    // Less than the column count, 2.61 against 3 and 17.1 against 21, because a piece is wider
    // than an even share of the board and neighbours overlap.
    const float divisor = size == PuzzleSize::XXS ? 2.61f : 17.1f;
    EXPECT_NEAR(model().PieceSize.x, shape.x / divisor, 1e-3f);
    const Platform::Vector2 first = Model::GetPieceLocalPosition(0, 0);
    EXPECT_FLOAT_EQ(first.x, model().PieceSize.x * 0.5f);
    EXPECT_FLOAT_EQ(first.y, -model().PieceSize.y * 0.5f);
    const Platform::Vector2 last =
        Model::GetPieceLocalPosition(model().NumberOfRows - 1, model().NumberOfColumns - 1);
    // Half a piece beyond the last centre must land on the board's right and bottom edges.
    EXPECT_NEAR(last.x + model().PieceSize.x * 0.5f, shape.x, 0.01f);
    EXPECT_NEAR(last.y - model().PieceSize.y * 0.5f, -shape.y, 0.01f);
  }
}

TEST_F(BoardGeometry, CellOfAPointUsesTheEvenDivisionAndStaysOnTheBoard) {
  StartPlay(PuzzleSize::XXS);  // 2 x 3
  EXPECT_EQ(model().GetPosition(0, 0), std::make_pair(0, 0));
  EXPECT_EQ(model().GetPosition(0.999f, 0.999f), std::make_pair(1, 2));
  EXPECT_EQ(model().GetPosition(1, 1),
            std::make_pair(1, 2));  // the far edges count as the last cell
  // Just right of a third of the width lies in column 1, even where column 0's piece is drawn.
  EXPECT_EQ(model().GetPosition(0.34f, 0.2f), std::make_pair(0, 1));
  // Each pair leaves the board on one side only, so the four bounds are tested separately.
  for (auto [x, y] : {std::pair{-0.01f, 0.5f}, {1.01f, 0.5f}, {0.5f, -0.01f}, {0.5f, 1.01f}})
    EXPECT_THROW(model().GetPosition(x, y), Platform::ArgumentOutOfRangeError);
  // From the screen: the centre of each cell's piece lies in that cell.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      // Drawn centres are not the centres of even cells: with 2.61 as divisor the outer columns
      // sit at about 0.19 and 0.81 of the width, still inside their thirds.
      EXPECT_TRUE(view().IsPositionInPuzzleSpace(CellCentre(r, c)));
      EXPECT_EQ(view().GetPieceIDFromPosition(CellCentre(r, c)), std::make_pair(r, c));
    }
  EXPECT_FALSE(view().IsPositionInPuzzleSpace(OffBoard()));
}

}  // namespace
