// A piece dragged by a finger rides above it, so that the finger hides neither the piece nor its
// cell, and drops into the cell under the piece as drawn; under a mouse it stays on the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/device/screen_metrics.h"
#include "scenes/game/utilities/finger_ride.h"
#include "support/play_fixture.h"
#include "utilities/preferences/preferences_store.h"

namespace {

using Platform::FrameInput;
using Platform::PointerKind;
using Platform::Vector2;
using Scenes::Game::PuzzleSize;
using Scenes::Game::Utilities::FingerRide;
namespace Preferences = Utilities::Preferences;

class FingerDrag : public TestSupport::PlayTest {
 protected:
  void TearDown() override {
    Preferences::PreferencesStore::Change(
        [](Preferences::Preferences& p) { p.reduceMotion = false; });
    Platform::ScreenMetrics::SetPixelsPerPoint(1);
    TestSupport::PlayTest::TearDown();
  }
  void ReduceMotion() {
    Preferences::PreferencesStore::Change(
        [](Preferences::Preferences& p) { p.reduceMotion = true; });
  }
  Piece& Active() { return *controller().ActivePiece(); }
  Vector2 DrawnCentre() { return CentreOf(Active().Owner()); }
  float DrawnHeight() { return Active().Rect().ScreenBounds().height; }
  // Presses `piece` and carries it to `to` over a few frames, past the rise.
  void Carry(Piece& piece, Vector2 to, PointerKind kind) {
    ShowPageOf(piece);
    const Vector2 from = CentreOf(piece.Owner());
    Frame(FrameInput().Down(from, kind));
    for (int i = 1; i <= 10; ++i)
      Frame(FrameInput().Move(Platform::Lerp(from, to, static_cast<float>(i) / 10), kind));
    ASSERT_NE(controller().ActivePiece(), nullptr);
  }
};

struct DragCase {
  const char* name;
  PointerKind kind;
};

class FingerDragBy : public FingerDrag, public testing::WithParamInterface<DragCase> {};

TEST_P(FingerDragBy, DropsIntoTheCellUnderThePieceAsDrawn) {
  const PointerKind kind = GetParam().kind;
  StartPlay(PuzzleSize::XXS);
  // The finger under the bottom row's cell (1, 1): a piece above it is drawn over row 0.
  const Vector2 finger = CellCentre(1, 1);
  Carry(TrayPiece(0, 1), finger, kind);
  const Vector2 drawn = DrawnCentre();
  if (kind == PointerKind::Touch) {
    EXPECT_FLOAT_EQ(drawn.x, finger.x);
    EXPECT_GE(drawn.y - finger.y, DrawnHeight() - 0.5f) << "lifted by its own height";
    EXPECT_GE(drawn.y - finger.y, 30.0f) << "at least 8 mm";
  } else {
    EXPECT_NEAR((drawn - finger).Length(), 0.0f, 0.5f) << "a mouse keeps the piece on itself";
  }
  const auto [row, column] = view().GetPieceIDFromPosition(drawn);
  ASSERT_TRUE(view().IsPositionInPuzzleSpace(drawn));
  Frame(FrameInput().Up(finger, kind));
  Frame();
  ASSERT_NE(PlacedAt(row, column), nullptr) << row << "," << column;
  EXPECT_EQ(PlacedAt(row, column)->Position, (std::pair{0, 1}));
  if (kind == PointerKind::Touch) {
    EXPECT_EQ(PlacedAt(1, 1), nullptr) << "not the finger's cell";
  }
}

INSTANTIATE_TEST_SUITE_P(Pointer, FingerDragBy,
                         testing::Values(DragCase{"Finger", PointerKind::Touch},
                                         DragCase{"Mouse", PointerKind::Mouse}),
                         [](const auto& param) { return std::string(param.param.name); });

class FingerRise : public FingerDrag, public testing::WithParamInterface<bool> {};

TEST_P(FingerRise, RisesOverATenthOfASecondOrAtOnceWithLessMotion) {
  const bool reduce = GetParam();
  StartPlay(PuzzleSize::S);  // pieces small enough to rise in full on the screen
  if (reduce) ReduceMotion();
  Piece& piece = TrayPiece(0, 0);
  ShowPageOf(piece);
  const Vector2 at = CentreOf(piece.Owner());
  Frame(FrameInput().Down(at, PointerKind::Touch));
  float last = DrawnCentre().y - at.y;
  const float full = std::max(DrawnHeight(), 30.0f);
  if (reduce) {
    EXPECT_GE(last, full - 0.5f) << "at once";
  } else {
    EXPECT_LT(last, full * 0.8f) << "eased in, not jumped";
  }
  for (int i = 0; i < 6; ++i) {
    Frame();
    const float lift = DrawnCentre().y - at.y;
    EXPECT_GE(lift, last);
    last = lift;
  }
  EXPECT_GE(last, full - 0.5f) << "risen within 0.1 s";
}

INSTANTIATE_TEST_SUITE_P(Motion, FingerRise, testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Reduced" : "Full"; });

TEST_F(FingerDrag, ATapByAFingerStillTakesAPlacedPieceBack) {
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(1, 1), CellCentre(1, 1));
  ASSERT_NE(PlacedAt(1, 1), nullptr);
  // Row 0 above is free: a tap counts where it is made, not where the piece rose to.
  const Vector2 at = CellCentre(1, 1);
  Frame(FrameInput().Down(at, PointerKind::Touch));
  Frame(FrameInput().Up(at, PointerKind::Touch));
  Frame();
  EXPECT_EQ(PlacedAt(1, 1), nullptr);
  EXPECT_EQ(PlacedAt(0, 1), nullptr);
  EXPECT_FALSE(TrayPiece(1, 1).IsSelected) << "back in the tray";
}

TEST(FingerRide, LiftsByThePieceOrEightMillimetresAndStaysOnTheScreen) {
  struct Case {
    float pixelsPerPoint;
    float pieceHeight;
    float lift;
  };
  // 8 mm is 30.2 points, so 79.4 pixels at a phone's 2.625 pixels per point.
  for (const Case c :
       {Case{1, 50, 50}, Case{1, 20, 30.24f}, Case{2.625f, 50, 79.37f}, Case{2.625f, 131, 131}}) {
    Platform::ScreenMetrics::SetPixelsPerPoint(c.pixelsPerPoint);
    FingerRide ride;
    ride.Begin(true, c.pieceHeight, true);
    EXPECT_NEAR(ride.DrawnCentre({10, 100}, 2000).y - 100, c.lift, 0.05f)
        << c.pixelsPerPoint << " " << c.pieceHeight;
    // Near the top edge the piece rises only until it touches it.
    EXPECT_FLOAT_EQ(ride.DrawnCentre({10, 1990}, 2000).y, 1990);
    EXPECT_NEAR(ride.DrawnCentre({10, 1900}, 2000).y,
                std::max(1900.0f, std::min(1900 + c.lift, 2000 - c.pieceHeight / 2)), 0.05f);
    FingerRide mouse;
    mouse.Begin(false, c.pieceHeight, true);
    EXPECT_FLOAT_EQ(mouse.DrawnCentre({10, 100}, 2000).y, 100);
  }
  Platform::ScreenMetrics::SetPixelsPerPoint(1);
}

}  // namespace
