// Playing with keys alone: the focus ring moves over the tray, the board and the controls, and
// Enter picks and drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/heard_words.h"
#include "support/play_fixture.h"

namespace {

using Platform::Key;
using Scenes::Game::PuzzleSize;
using Stop = Scenes::Game::UI::PlayKeys::Stop;

class PlayKeys : public TestSupport::PlayTest {
 protected:
  Scenes::Game::UI::PlayKeys& keys() { return *view().Keys; }
  void Press(Key key) {
    Platform::FrameInput input;
    input.keys.push_back(key);
    Frame(input);
  }
  // Arrows on the tray until `piece` has the focus.
  void FocusTrayPiece(const Piece& piece) {
    for (int i = 0; i < 6 && keys().FocusedPiece() != &piece; ++i)
      Press(Key::Right);
    for (int i = 0; i < 6 && keys().FocusedPiece() != &piece; ++i)
      Press(Key::Left);
    ASSERT_EQ(keys().FocusedPiece(), &piece);
  }
  // Arrows on the board from wherever the focus is to (row, column).
  void FocusCell(int row, int column) {
    auto [r, c] = keys().FocusedCell();
    for (; c < column; ++c)
      Press(Key::Right);
    for (; c > column; --c)
      Press(Key::Left);
    for (; r < row; ++r)
      Press(Key::Down);
    for (; r > row; --r)
      Press(Key::Up);
    ASSERT_EQ(keys().FocusedCell(), (std::pair{row, column}));
  }
  bool RingAround(Platform::Vector2 point) {
    return keys().Ring->IsShown() && keys().Ring->Around().Contains(point);
  }
};

TEST_F(PlayKeys, SolvesASixPiecePuzzleWithKeysOnly) {
  StartPlay(PuzzleSize::XXS);
  EXPECT_FALSE(keys().Ring->IsShown());
  Press(Key::Tab);
  EXPECT_EQ(keys().Focus(), Stop::Tray);
  // Taken in an order that makes the focus cross the board both ways.
  const std::pair<int, int> cells[] = {{1, 2}, {0, 0}, {1, 1}, {0, 2}, {1, 0}, {0, 1}};
  for (const auto& [r, c] : cells) {
    FocusTrayPiece(TrayPiece(r, c));
    EXPECT_TRUE(RingAround(CentreOf(TrayPiece(r, c).Owner())));
    Press(Key::Return);
    ASSERT_EQ(controller().HeldPiece(), &TrayPiece(r, c));
    EXPECT_EQ(keys().Focus(), Stop::Board);
    FocusCell(r, c);
    EXPECT_TRUE(RingAround(CellCentre(r, c)));
    Press(Key::Space);
    ASSERT_NE(PlacedAt(r, c), nullptr);
    EXPECT_EQ(PlacedAt(r, c)->Position, (std::pair{r, c}));
    if (!controller().PuzzleIsInteractable()) break;
    EXPECT_EQ(keys().Focus(), Stop::Tray);
  }
  EXPECT_FALSE(controller().PuzzleIsInteractable());  // the completion has started
  Frame();
  EXPECT_FALSE(keys().Ring->IsShown());
}

TEST_F(PlayKeys, EscapePutsBackAndEnterOnAPlacedPieceTakesItBack) {
  StartPlay(PuzzleSize::XXS);
  Press(Key::Tab);
  Piece* first = keys().FocusedPiece();
  ASSERT_NE(first, nullptr);
  Press(Key::Return);
  ASSERT_EQ(controller().HeldPiece(), first);
  Press(Key::Escape);
  EXPECT_EQ(controller().HeldPiece(), nullptr);
  EXPECT_EQ(keys().Focus(), Stop::Tray);
  EXPECT_EQ(first->LiftScale(), 1.0f);

  Press(Key::Return);
  FocusCell(1, 1);
  Press(Key::Return);
  ASSERT_NE(PlacedAt(1, 1), nullptr);
  Press(Key::Tab);  // to the board, where the focus was
  EXPECT_EQ(keys().Focus(), Stop::Board);
  EXPECT_EQ(keys().FocusedCell(), (std::pair{1, 1}));
  Press(Key::Return);
  EXPECT_EQ(PlacedAt(1, 1), nullptr);
  EXPECT_FALSE(first->IsSelected);
}

// What a screen reader is told while the keys play: the focused piece and cell, the pick, and
// where each drop went and whether it is home.
TEST_F(PlayKeys, AScreenReaderHearsThePieceTheCellAndWhereADropWent) {
  TestSupport::HeardWords reader;
  std::vector<std::string>& said = reader.said;
  auto heard = [&reader](const char* pattern) { return reader.Heard(pattern); };
  StartPlay(PuzzleSize::XXS);  // 2 rows of 3
  Press(Key::Tab);
  FocusTrayPiece(TrayPiece(1, 2));
  heard("Corner piece, mostly [a-z]+, bottom right corner; 0 of 6 placed");
  said.clear();
  Press(Key::Return);
  heard("Corner piece, mostly [a-z]+, bottom right corner, picked up");
  heard("Row 1, column 1, empty");
  said.clear();
  Press(Key::Space);
  heard("Placed in row 1, column 1, not its home; 1 of 6 placed");
  said.clear();
  Press(Key::Tab);  // from the tray to the board, where the piece now lies
  heard("Row 1, column 1: Corner piece, mostly [a-z]+, bottom right corner");
  Press(Key::Return);  // takes it back
  heard("Row 1, column 1, empty");
  said.clear();
  Press(Key::BackTab);
  FocusTrayPiece(TrayPiece(1, 2));
  Press(Key::Return);
  FocusCell(1, 2);
  Press(Key::Return);
  heard("Placed in row 2, column 3, its home; 1 of 6 placed");
  FocusTrayPiece(TrayPiece(0, 1));
  heard("Edge piece, mostly [a-z]+, top middle; 1 of 6 placed");
  Press(Key::Return);
  Press(Key::Escape);
  heard("Back in the tray");
  said.clear();
  Press(Key::BackTab);  // from the tray to the last control
  heard("Settings, button");
}

TEST_F(PlayKeys, PagesTurnAndControlsPressFromTheKeys) {
  StartPlay(PuzzleSize::S);
  auto& tray = *view().Game->PiecesHolder;
  ASSERT_GT(tray.TotalPages(), 1);
  Press(Key::PageDown);
  EXPECT_EQ(tray.CurrentPage(), 1);
  Press(Key::PageUp);
  EXPECT_EQ(tray.CurrentPage(), 0);
  // Right past the page's last piece turns to the next page.
  Press(Key::Tab);
  for (int i = 0; i < tray.PiecesPerPage(); ++i)
    Press(Key::Right);
  EXPECT_EQ(tray.CurrentPage(), 1);
  // Shift+Tab from the tray reaches the settings button, the last control; Enter presses it.
  Press(Key::BackTab);
  EXPECT_EQ(keys().Focus(), Stop::Control);
  EXPECT_TRUE(RingAround(CentreOf(view().SettingsButton->Owner())));
  Press(Key::Return);
  EXPECT_FALSE(controller().PuzzleIsInteractable());
  EXPECT_FALSE(keys().Ring->IsShown());
}

TEST_F(PlayKeys, TheZoomedBoardPansToKeepTheFocusInView) {
  StartPlay(PuzzleSize::S);
  for (int i = 0; i < 8; ++i)
    Press(Key::Plus);
  auto& zoom = *view().Game->Zoom;
  ASSERT_TRUE(zoom.IsZoomed());
  Press(Key::Tab);
  Press(Key::Tab);
  ASSERT_EQ(keys().Focus(), Stop::Board);
  const Platform::Rect shown = zoom.Viewport->Rect().ScreenBounds();
  const int rows = model().NumberOfRows, columns = model().NumberOfColumns;
  for (const auto& [r, c] : {std::pair{0, 0}, std::pair{rows - 1, columns - 1}, std::pair{0, 0}}) {
    FocusCell(r, c);
    EXPECT_TRUE(shown.Contains(CellCentre(r, c))) << r << "," << c;
    EXPECT_TRUE(RingAround(CellCentre(r, c)));
  }
  // A pointer press hides the ring.
  Tap(OffBoard());
  EXPECT_FALSE(keys().Ring->IsShown());
}

}  // namespace
