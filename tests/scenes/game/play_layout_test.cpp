// Where the play screen's parts go on phones and tablets: clear of the screen's edges, with no
// wasted table beside the board, and controls large enough to hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenes/game/ui/play_layout.h"
#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;
using Scenes::Game::UI::PlayLayout;

class PlayScreenLayout : public TestSupport::PlayTest {
 protected:
  static bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  }
  // The board with the frame drawn around it, which reaches at most kFrame beyond it.
  Platform::Rect FrameBounds() {
    const Platform::Rect board = view().PuzzleRT().Rect().ScreenBounds();
    const float frame = PlayLayout::kFrame * engine().CanvasScale();
    return {board.x - frame, board.y - frame, board.width + 2 * frame, board.height + 2 * frame};
  }
};

TEST_F(PlayScreenLayout, BoardAndTrayKeepClearOfTheEdgesAndUseTheRoom) {
  struct Shape {
    float width, height;
    float leastBoardShare;  // of the screen's width, taken by the board's frame
  };
  for (const Shape shape : {Shape{2340, 1080, 0.55f}, Shape{1920, 1080, 0.7f},
                            Shape{1280, 720, 0.7f}, Shape{2048, 1536, 0.7f}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                 std::to_string(static_cast<int>(shape.height)));
    engine().SetScreenSize({shape.width, shape.height});
    StartPlay(PuzzleSize::XS);
    Frame();
    const float margin = PlayLayout::kSafeMargin * engine().CanvasScale() - 0.5f;
    const Platform::Rect board = FrameBounds();
    const Platform::Rect tray = view().Game->PiecesHolder->Owner().Rect().ScreenBounds();
    for (const Platform::Rect& part : {board, tray}) {
      EXPECT_GE(part.x, margin);
      EXPECT_GE(part.y, margin);
      EXPECT_LE(part.x + part.width, shape.width - margin);
      EXPECT_LE(part.y + part.height, shape.height - margin);
    }
    EXPECT_FALSE(Overlap(board, tray));
    EXPECT_GE(board.width, shape.width * shape.leastBoardShare);
    // Beside the board, the tray takes the rest of the long edge instead of leaving table.
    if (shape.width / shape.height >= 1.5f) {
      EXPECT_LE(shape.width - board.width - tray.width, 5 * margin);
    }
    // Every piece in the tray and every control is a comfortable target on a phone.
    const float least = 48;
    for (const auto& piece : model().PiecesAvailable)
      if (piece->Owner().ActiveInHierarchy()) {
        EXPECT_GE(piece->Rect().ScreenBounds().width, least);
        EXPECT_GE(piece->Rect().ScreenBounds().height, least);
      }
    for (const Platform::SceneObject* control :
         {&view().SettingsButton->Owner(), &view().Game->PiecesHolder->LeftButton->Owner(),
          &view().Game->PiecesHolder->RightButton->Owner()}) {
      EXPECT_GE(control->Rect().ScreenBounds().width, least);
      EXPECT_GE(control->Rect().ScreenBounds().height, least);
    }
    engine().LoadSceneNow("Menu");
    Frame();
  }
}

}  // namespace
