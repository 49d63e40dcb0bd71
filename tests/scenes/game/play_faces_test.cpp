// A board's pieces take their faces from the cut's atlas when they are first shown: the tray
// page on screen and what is placed; the workers make the rest.
#include <gtest/gtest.h>

#include "support/headless_display.h"
#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayFaces : public TestSupport::PlayTest {
 protected:
  int PiecesWithFaces() {
    int made = 0;
    for (const auto& ref : model().PiecesAvailable)
      made += ref->Image->face != nullptr ? 1 : 0;
    return made;
  }
};

TEST_F(PlayFaces, OnlyTheShownPiecesAreShaped) {
  const auto display = TestSupport::OpenHeadlessDisplay({1920, 1080});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  StartPlay(PuzzleSize::L);
  EXPECT_EQ(PiecesWithFaces(), 0) << "faces were made before anything was drawn";
  TestSupport::DrawFrame(engine(), *display);
  EXPECT_EQ(PiecesWithFaces(), 6) << "one tray page";
  Piece& next = TrayPiece(5, 5);
  Drag(next, CellCentre(5, 5));
  TestSupport::DrawFrame(engine(), *display);
  EXPECT_NE(PlacedAt(5, 5)->Image->face, nullptr);
  EXPECT_LE(PiecesWithFaces(), 13) << "two tray pages and the piece placed";
  auto& atlas = TrayPiece(0, 0).Image->lazyFace->Atlas();
  atlas.FinishAll();
  EXPECT_EQ(atlas.Size(), model().PiecesAvailable.size());
}

}  // namespace
