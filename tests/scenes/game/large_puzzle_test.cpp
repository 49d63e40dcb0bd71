// The ten sizes side by side, and the largest of them played: a 1,014-piece puzzle continued
// from its save, zoomed in until a cell is comfortably large, and saved again.
#include <gtest/gtest.h>

#include <string>

#include "scenes/game/ui/board_zoom.h"
#include "scenes/game/ui/game_pieces_holder.h"
#include "support/play_fixture.h"
#include "utilities/difficulty/difficulty.h"
#include "utilities/ui_kit/difficulty_text.h"

namespace {

using Scenes::Game::PuzzleSize;
using Scenes::Game::PuzzleSizeExtensions;
using Scenes::Game::UI::GamePiecesHolder;

class LargePuzzle : public TestSupport::PlayTest {};

// Shape, pieces, rating (with the picture behind the board) and the tray's pages: of six, and
// of the large tray's grids on a phone lying down (6 x 5), upright (6 x 11) and a tablet (12).
TEST_F(LargePuzzle, TheTenSizes) {
  StartPlay(PuzzleSize::XXS);  // the services that name the ratings
  const struct {
    PuzzleSize size;
    int rows, columns, pieces;
    const char* rating;
    int pagesOf6, pagesOf30, pagesOf66, pagesOf12;
  } table[] = {
      {PuzzleSize::XXS, 2, 3, 6, "Easy", 1, 1, 1, 1},
      {PuzzleSize::XS, 4, 6, 24, "Easy", 4, 1, 1, 2},
      {PuzzleSize::S, 6, 9, 54, "Normal", 9, 2, 1, 5},
      {PuzzleSize::M, 8, 12, 96, "Hard", 16, 4, 2, 8},
      {PuzzleSize::L, 10, 15, 150, "Hard", 25, 5, 3, 13},
      {PuzzleSize::XL, 12, 18, 216, "Hard", 36, 8, 4, 18},
      {PuzzleSize::XXL, 14, 21, 294, "Hard", 49, 10, 5, 25},
      {PuzzleSize::X3L, 18, 27, 486, "Expert", 81, 17, 8, 41},
      {PuzzleSize::X4L, 22, 33, 726, "Master", 121, 25, 11, 61},
      {PuzzleSize::X5L, 26, 39, 1014, "Grandmaster", 169, 34, 16, 85},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.pieces);
    EXPECT_EQ(PuzzleSizeExtensions::GetShape(row.size), std::make_pair(row.rows, row.columns));
    EXPECT_EQ(PuzzleSizeExtensions::GetNumberOfPieces(row.size), row.pieces);
    EXPECT_EQ(Utilities::UI::Kit::DifficultyName(
                  Utilities::Difficulty::Difficulty::GetDifficulty(row.size, true)),
              row.rating);
    EXPECT_EQ(GamePiecesHolder::PagesFor(row.pieces, 6), row.pagesOf6);
    EXPECT_EQ(GamePiecesHolder::PagesFor(row.pieces, 30), row.pagesOf30);
    EXPECT_EQ(GamePiecesHolder::PagesFor(row.pieces, 66), row.pagesOf66);
    EXPECT_EQ(GamePiecesHolder::PagesFor(row.pieces, 12), row.pagesOf12);
  }
}

TEST_F(LargePuzzle, A1014PiecePuzzleIsContinuedZoomedAndSaved) {
  engine().SetScreenSize({2340, 1080});
  Utilities::Data::StateGrid state(26, 39);
  for (int c = 0; c < 39; ++c)
    state.At(0, c) = {0, c};  // the top edge laid
  state.At(12, 20) = {13, 19};
  Save(PuzzleSize::X5L, state, 3600);
  Start("Game");
  ASSERT_EQ(model().PiecesAvailable.size(), 1014u);
  for (int c = 0; c < 39; ++c) {
    ASSERT_NE(PlacedAt(0, c), nullptr);
    EXPECT_EQ(PlacedAt(0, c)->Position, std::make_pair(0, c));
  }
  EXPECT_EQ(PlacedAt(12, 20)->Position, std::make_pair(13, 19));

  // Zoomed all the way in, a cell is at least 100 pixels wide.
  auto& zoom = *view().Game->Zoom;
  zoom.ZoomAt(zoom.Viewport->Rect().ScreenBounds().Center(), 100);
  const float cell = view().PuzzleRT().Rect().ScreenBounds().width / 39;
  EXPECT_GE(cell, 100);
  zoom.Reset();

  Drag(TrayPiece(1, 0), CellCentre(1, 0));
  ASSERT_NE(PlacedAt(1, 0), nullptr);
  controller().Save();
  data().WaitForSaves();
  Utilities::Data::LocalData stored;
  stored.Load();
  EXPECT_EQ(stored.currentPuzzle->puzzleSize, PuzzleSize::X5L);
  const auto& saved = *stored.currentPuzzle->puzzleState;
  EXPECT_EQ(saved.At(1, 0), std::make_pair(1, 0));
  EXPECT_EQ(saved.At(0, 38), std::make_pair(0, 38));
  EXPECT_EQ(saved.At(12, 20), std::make_pair(13, 19));
  EXPECT_EQ(saved.At(25, 38), Utilities::Data::kEmptyCell);
}

}  // namespace
