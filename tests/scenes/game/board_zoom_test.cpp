#include <gtest/gtest.h>

#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

class BoardZoom : public TestSupport::PlayTest {
 protected:
  Scenes::Game::UI::BoardZoom& zoom() { return *view().Game->Zoom; }
  Platform::Rect Shown() { return zoom().Viewport->Rect().ScreenBounds(); }
  void Wheel(Platform::Vector2 at, float notches) {
    Platform::FrameInput input;
    input.Wheel(at, notches);
    Frame(input);
  }
  void Key(Platform::Key key) {
    Platform::FrameInput input;
    input.keys.push_back(key);
    Frame(input);
  }
  // The cell the even division of the board gives for a screen point, worked out from the
  // shown board's corners and the zoom alone (not through the board rectangle).
  std::pair<int, int> ExpectedCell(Platform::Vector2 screen) {
    const Platform::Rect shown = Shown();
    const float z = zoom().Zoom();
    const float scale = shown.width / zoom().Viewport->Rect().Size().x;
    const Platform::Vector2 offset = zoom().Offset() * scale;
    const Platform::Vector2 centre = shown.Center() + offset;
    const float left = centre.x - shown.width * z * 0.5f;
    const float top = centre.y + shown.height * z * 0.5f;
    const float fx = (screen.x - left) / (shown.width * z);
    const float fy = (top - screen.y) / (shown.height * z);
    return {static_cast<int>(fy * model().NumberOfRows),
            static_cast<int>(fx * model().NumberOfColumns)};
  }
};

TEST_F(BoardZoom, TheWheelZoomsAroundThePointerBetweenTheWholeBoardAndTheLargestPiece) {
  StartPlay(PuzzleSize::XXL);
  const Platform::Rect shown = Shown();
  const Platform::Vector2 at{shown.x + shown.width * 0.3f, shown.y + shown.height * 0.7f};
  Platform::Vector2 before;
  view().PuzzleRT().Rect().ScreenPointToLocal(at, before);
  Wheel(at, 2);
  EXPECT_NEAR(zoom().Zoom(), 1.5625f, 1e-4);
  Platform::Vector2 after;
  view().PuzzleRT().Rect().ScreenPointToLocal(at, after);
  EXPECT_NEAR(after.x, before.x, 0.05f);
  EXPECT_NEAR(after.y, before.y, 0.05f);

  Wheel(at, 40);
  const float pieceOnScreen =
      model().PieceSize.x * view().PuzzleRT().Rect().ScreenBounds().width / view().PuzzleShape().x;
  EXPECT_NEAR(pieceOnScreen, 1080 * 0.2f, 1.0f);  // a fifth of the short side
  // The cells a player aims at are at least 100 px wide at 294 pieces.
  EXPECT_GE(view().PuzzleRT().Rect().ScreenBounds().width / 21, 100);
  Wheel(at, -80);
  EXPECT_FLOAT_EQ(zoom().Zoom(), 1);
  EXPECT_EQ(zoom().Offset(), Platform::Vector2{});
}

TEST_F(BoardZoom, DropsLandInTheCellOfTheEvenDivisionAtEveryZoom) {
  StartPlay(PuzzleSize::XXL);
  const struct {
    float notches;
    float fx, fy;  // where on the shown board, as fractions from its bottom-left
  } cases[] = {
      {0, 0.5f, 0.5f}, {0, 0.02f, 0.97f}, {3, 0.5f, 0.5f},  {3, 0.13f, 0.81f},
      {6, 0.9f, 0.1f}, {6, 0.41f, 0.52f}, {10, 0.5f, 0.5f}, {10, 0.97f, 0.03f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.notches << " notches at " << c.fx << ", " << c.fy);
    Key(Platform::Key::Zero);
    Wheel({Shown().x + Shown().width * 0.6f, Shown().y + Shown().height * 0.35f}, c.notches);
    const Platform::Rect shown = Shown();
    const Platform::Vector2 at{shown.x + shown.width * c.fx, shown.y + shown.height * c.fy};
    Piece& piece = *model().PiecesAvailable[static_cast<std::size_t>(c.notches * 7)];
    ShowPageOf(piece);
    Platform::FrameInput down, move, up;
    down.Down(CentreOf(piece.Owner()));
    Frame(down);
    move.Move(at);
    Frame(move);  // near the shown edge this pans the board
    const auto expected = ExpectedCell(at);
    EXPECT_EQ(view().GetPieceIDFromPosition(at), expected);
    up.Up(at);
    Frame(up);
    Piece* placed = PlacedAt(expected.first, expected.second);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Position, piece.Position);
    EXPECT_EQ(placed->Rect().localScale, (Platform::Vector2{1, 1}));
    Drag(CellCentre(expected.first, expected.second), OffBoard());
  }
}

TEST_F(BoardZoom, TheOverlapStripCountsForTheEvenDivisionWhenZoomed) {
  StartPlay(PuzzleSize::XS);
  Wheel(Shown().Center(), 3);
  // Just right of the boundary between columns 2 and 3 of row 1, where the tab of column 2's
  // piece reaches over: the drop belongs to column 3.
  const Platform::Vector2 inCell = CellCentre(1, 3);
  Platform::Vector2 local;
  view().PuzzleRT().Rect().ScreenPointToLocal(inCell, local);
  const float boundary = view().PuzzleShape().x * 3 / 6;
  local.x = boundary + 0.5f;
  const Platform::Vector2 strip = view().PuzzleRT().Rect().LocalToScreen().Apply(local);
  ASSERT_TRUE(view().IsPositionInPuzzleSpace(strip));
  Drag(TrayPiece(0, 0), strip);
  ASSERT_NE(PlacedAt(1, 3), nullptr);
  EXPECT_EQ(PlacedAt(1, 2), nullptr);
}

TEST_F(BoardZoom, APressOnTheBoardPansADoubleTapAndZeroShowTheWholeBoard) {
  StartPlay(PuzzleSize::M);
  Key(Platform::Key::Plus);
  Key(Platform::Key::Plus);
  EXPECT_NEAR(zoom().Zoom(), 1.5625f, 1e-4);
  const Platform::Vector2 offset = zoom().Offset();
  // A drag on the empty board moves it with the pointer and picks nothing up.
  const Platform::Vector2 from = Shown().Center();
  Drag(from, from + Platform::Vector2{-120, 40});
  EXPECT_EQ(controller().ActivePiece(), nullptr);
  const float scale = Shown().width / zoom().Viewport->Rect().Size().x;
  EXPECT_NEAR((zoom().Offset().x - offset.x) * scale, -120, 0.5f);
  EXPECT_NEAR((zoom().Offset().y - offset.y) * scale, 40, 0.5f);
  // Never past the board's edge.
  for (int i = 0; i < 10; ++i)
    Drag(from, from + Platform::Vector2{600, 0});
  const float reach = (zoom().Zoom() - 1) * zoom().Viewport->Rect().Size().x / 2;
  EXPECT_FLOAT_EQ(zoom().Offset().x, reach);

  Tap(from);
  Tap(from);
  EXPECT_FLOAT_EQ(zoom().Zoom(), 1);
  Key(Platform::Key::Plus);
  Key(Platform::Key::Minus);
  EXPECT_FLOAT_EQ(zoom().Zoom(), 1);
  Key(Platform::Key::Plus);
  Key(Platform::Key::Zero);
  EXPECT_FLOAT_EQ(zoom().Zoom(), 1);
}

TEST_F(BoardZoom, APinchZoomsAroundItsCentre) {
  StartPlay(PuzzleSize::L);
  const Platform::Vector2 c = Shown().Center();
  Platform::FrameInput start;
  start.Down(c - Platform::Vector2{50, 0});
  start.secondPointer.push_back(
      {Platform::PointerInput::Phase::Down, c + Platform::Vector2{50, 0}});
  Frame(start);
  Platform::FrameInput spread;
  spread.Move(c - Platform::Vector2{100, 0});
  spread.secondPointer.push_back(
      {Platform::PointerInput::Phase::Move, c + Platform::Vector2{100, 0}});
  Frame(spread);
  EXPECT_NEAR(zoom().Zoom(), std::min(2.0f, zoom().MaxZoom()), 1e-3);
  EXPECT_EQ(controller().ActivePiece(), nullptr);
  Platform::FrameInput up;
  up.Up(c);
  Frame(up);
  EXPECT_GT(zoom().Zoom(), 1);
}

TEST_F(BoardZoom, ADraggedPieceTakesTheZoomedSizeOverTheBoardAndPansNearItsEdge) {
  StartPlay(PuzzleSize::XL);
  Wheel(Shown().Center(), 4);
  const float z = zoom().Zoom();
  ShowPageOf(TrayPiece(0, 0));
  Platform::FrameInput down;
  down.Down(CentreOf(TrayPiece(0, 0).Owner()));
  Frame(down);
  ASSERT_NE(controller().ActivePiece(), nullptr);
  EXPECT_NEAR(controller().ActivePiece()->Rect().localScale.x, 1 / z, 1e-5);
  const Platform::Rect shown = Shown();
  Platform::FrameInput nearLeft;
  nearLeft.Move({shown.x + 4, shown.y + shown.height * 0.5f});
  const float before = zoom().Offset().x;
  Frame(nearLeft);
  EXPECT_FLOAT_EQ(controller().ActivePiece()->Rect().localScale.x, 1);
  Frames(12);  // passing through the band does not pan
  EXPECT_FLOAT_EQ(zoom().Offset().x, before);
  Frames(20);
  EXPECT_GT(zoom().Offset().x, before);  // held there, the board slides right, showing its left
  Platform::FrameInput up;
  up.Up({shown.x + 4, shown.y + shown.height * 0.5f});
  Frame(up);
  Frame();
  EXPECT_EQ(controller().ActivePiece(), nullptr);
}

// A player aiming at a cell by the shown edge holds the piece still there for a moment: the board
// must not run away from under it (nor jump when the device is slow for a frame), while a piece
// kept at the very edge still scrolls the board.
TEST_F(BoardZoom, APieceHeldToAimByTheEdgeBarelyMovesTheBoardButKeptThereScrollsIt) {
  StartPlay(PuzzleSize::XL);
  Wheel(Shown().Center(), 6);
  const Platform::Rect shown = Shown();
  const float cellWidth = shown.width * zoom().Zoom() / model().NumberOfColumns;
  const struct {
    float fromEdge;  // a fraction of the edge band
    int frames;
    double frameSeconds;
    float mostCells, leastCells;
    int piece;
  } cases[] = {
      {0.5f, 30, 1 / 60.0, 0.2f, 0.0f, 0},  // aiming for half a second in the middle of the band
      {0.5f, 1, 1.0, 0.2f, 0.0f, 1},        // one slow frame while there
      {0.0f, 90, 1 / 60.0, 1e9f, 2.0f, 2},  // a second and a half at the very edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromEdge);
    Key(Platform::Key::Zero);
    Wheel(shown.Center(), 6);
    const float before = zoom().Offset().x;
    ShowPageOf(TrayPiece(0, c.piece));
    Platform::FrameInput down;
    down.Down(CentreOf(TrayPiece(0, c.piece).Owner()));
    Frame(down);
    ASSERT_NE(controller().ActivePiece(), nullptr);
    const Platform::Vector2 at{
        shown.x + 1 + c.fromEdge * shown.width * Scenes::Game::UI::BoardZoom::kEdgeBand,
        shown.y + shown.height * 0.5f};
    Platform::FrameInput hold;
    hold.Move(at);
    for (int i = 0; i < c.frames; ++i) {
      clock_.Advance(c.frameSeconds);
      engine().Step(i == 0 ? hold : Platform::FrameInput{});
    }
    const float moved = std::abs(zoom().Offset().x - before) *
                        (shown.width / zoom().Viewport->Rect().Size().x) / cellWidth;
    EXPECT_LE(moved, c.mostCells);
    EXPECT_GE(moved, c.leastCells);
    Platform::FrameInput up;
    up.Up(at);
    Frame(up);
    Frame();
  }
}

TEST_F(BoardZoom, TheZoomResetsWhenTheSceneLoadsAgain) {
  StartPlay(PuzzleSize::S);
  Wheel(Shown().Center(), 3);
  ASSERT_GT(zoom().Zoom(), 1);
  Start("Game");
  EXPECT_FLOAT_EQ(zoom().Zoom(), 1);
}

TEST_F(BoardZoom, PiecesOutsideTheShownBoardTakeNoPresses) {
  StartPlay(PuzzleSize::XXL);
  Drag(TrayPiece(0, 20), CellCentre(0, 20));    // the top-right corner of the board
  Wheel({Shown().x + 10, Shown().y + 10}, 10);  // zoom into the bottom-left
  const Platform::Vector2 corner = CellCentre(0, 20);
  ASSERT_FALSE(zoom().Viewport->Rect().ContainsScreenPoint(corner));
  // A press where the hidden piece lies (the tray, the top bar or the table) does not pick it.
  Tap(corner);
  EXPECT_NE(PlacedAt(0, 20), nullptr);
}

}  // namespace
