// With less motion asked for, nothing on the play screen moves or scales to show a change: the
// lifted piece keeps its size and the notice fades in where it stays. Off, both animate.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/motion.h"
#include "support/play_fixture.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Scenes::Game::PuzzleSize;
namespace Preferences = Utilities::Preferences;

class ReducedMotion : public TestSupport::PlayTest, public testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    Preferences::PreferencesStore::Change(
        [](Preferences::Preferences& p) { p.reduceMotion = false; });
    TestSupport::PlayTest::TearDown();
  }
};

TEST_P(ReducedMotion, LiftsAndNoticesStandStillOnlyWhenAsked) {
  const bool reduce = GetParam();
  StartPlay(PuzzleSize::XXS);
  Preferences::PreferencesStore::Change(
      [&](Preferences::Preferences& p) { p.reduceMotion = reduce; });
  ASSERT_EQ(Platform::Motion::Reduced(), reduce);

  // A piece picked up, held and dropped: the sizes its face takes on the way.
  Piece& piece = TrayPiece(0, 0);
  ShowPageOf(piece);
  std::set<float> scales;
  Platform::FrameInput down;
  down.Down(CentreOf(piece.Owner()));
  Frame(down);
  for (int i = 0; i < 5; ++i) {
    Platform::FrameInput move;
    move.Move(CellCentre(0, 0));
    Frame(move);
    if (auto* held = controller().ActivePiece()) scales.insert(held->LiftScale());
  }
  Platform::FrameInput up;
  up.Up(CellCentre(0, 0));
  Frame(up);
  for (int i = 0; i < 30; ++i) {
    Frame();
    if (Piece* placed = PlacedAt(0, 0)) scales.insert(placed->LiftScale());
  }
  if (reduce)
    EXPECT_EQ(scales, std::set<float>{1.0f});
  else
    EXPECT_GT(scales.size(), 2u);

  // A notice: the heights its card takes while it appears.
  Utilities::UI::Notice::S->Show("Board cleared");
  std::set<float> heights;
  for (int i = 0; i < 30; ++i) {
    heights.insert(Utilities::UI::Notice::S->Card->Rect().anchoredPosition.y);
    Frame();
  }
  EXPECT_EQ(heights.size() == 1, reduce);
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotion, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Reduced" : "Full";
                         });

}  // namespace
