// Where the play screen's parts go on phones and tablets: clear of the screen's edges, with no
// wasted table beside the board, and controls large enough to hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/game/ui/play_layout.h"
#include "support/play_fixture.h"
#include "utilities/preferences/preferences_store.h"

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
  void ExpectClearAndTouchable(Platform::Vector2 shape);
};

// The board and the tray clear of the screen's edges and of each other, every shown tray piece
// and control large enough to hit, and the finders clear of everything else.
void PlayScreenLayout::ExpectClearAndTouchable(Platform::Vector2 shape) {
  const float margin = PlayLayout::kSafeMargin * engine().CanvasScale() - 0.5f;
  const Platform::Rect board = FrameBounds();
  const Platform::Rect tray = view().Game->PiecesHolder->Owner().Rect().ScreenBounds();
  for (const Platform::Rect& part : {board, tray}) {
    EXPECT_GE(part.x, margin);
    EXPECT_GE(part.y, margin);
    EXPECT_LE(part.x + part.width, shape.x - margin);
    EXPECT_LE(part.y + part.height, shape.y - margin);
  }
  EXPECT_FALSE(Overlap(board, tray));
  // Every piece in the tray and every control is a comfortable target on a phone.
  const float least = 48;
  for (const auto& piece : model().PiecesAvailable)
    if (piece->Owner().ActiveInHierarchy()) {
      EXPECT_GE(piece->Rect().ScreenBounds().width, least);
      EXPECT_GE(piece->Rect().ScreenBounds().height, least);
    }
  const auto& holder = *view().Game->PiecesHolder;
  std::vector<const Platform::SceneObject*> controls = {
      &view().SettingsButton->Owner(), &holder.LeftButton->Owner(), &holder.RightButton->Owner()};
  // The chips are touch targets on phones and tablets; a 1280x720 window is aimed at by mouse.
  if (std::min(shape.x, shape.y) >= 1080)
    for (const auto& chip :
         {holder.AllChip, holder.EdgesChip, holder.InsideChip, holder.ColourChip})
      controls.push_back(&chip->Owner());
  for (const Platform::SceneObject* control : controls) {
    EXPECT_GE(control->Rect().ScreenBounds().width, least);
    EXPECT_GE(control->Rect().ScreenBounds().height, least);
  }
  // The filter chips and the page count lie clear of the board, the tray's pieces and the
  // top bar's pills and buttons, wherever the screen's shape puts them.
  const Platform::Rect finders[] = {holder.AllChip->Owner().Rect().ScreenBounds(),
                                    holder.EdgesChip->Owner().Rect().ScreenBounds(),
                                    holder.InsideChip->Owner().Rect().ScreenBounds(),
                                    holder.ColourChip->Owner().Rect().ScreenBounds(),
                                    holder.PageTMP->Owner().Rect().ScreenBounds()};
  std::vector<Platform::Rect> others = {board, view().SettingsButton->Owner().Rect().ScreenBounds(),
                                        view().Timer->Owner().Rect().ScreenBounds(),
                                        view().Progress->Owner().Rect().ScreenBounds(),
                                        view().BoxLook->Owner().Rect().ScreenBounds()};
  for (const auto& piece : model().PiecesAvailable)
    if (piece->Owner().ActiveInHierarchy()) others.push_back(piece->Rect().ScreenBounds());
  for (const Platform::Rect& finder : finders) {
    EXPECT_GE(finder.x, 0);
    EXPECT_LE(finder.x + finder.width, shape.x);
    for (const Platform::Rect& other : others)
      EXPECT_FALSE(Overlap(finder, other)) << "a finder at " << finder.x << "," << finder.y
                                           << " overlaps " << other.x << "," << other.y;
  }
  // The tray's pieces lie apart from each other.
  std::vector<Platform::Rect> shown;
  for (const auto& piece : model().PiecesAvailable)
    if (piece->Owner().ActiveInHierarchy()) shown.push_back(piece->Rect().ScreenBounds());
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(shown[i], shown[j])) << "tray pieces " << i << " and " << j;
}

TEST_F(PlayScreenLayout, BoardAndTrayKeepClearOfTheEdgesAndUseTheRoom) {
  struct Shape {
    float width, height;
    float leastBoardShare;  // of the screen's width, taken by the board's frame
  };
  // Phones and tablets lying down, and held upright, with the tray on either side.
  for (const bool trayOnLeft : {false, true})
    for (const Shape shape :
         {Shape{2340, 1080, 0.55f}, Shape{1920, 1080, 0.7f}, Shape{1280, 720, 0.7f},
          Shape{2048, 1536, 0.7f}, Shape{1080, 2400, 0.85f}, Shape{1536, 2048, 0.85f}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                   std::to_string(static_cast<int>(shape.height)) +
                   (trayOnLeft ? ", tray on the left" : ", tray on the right"));
      ::Utilities::Preferences::PreferencesStore::Change(
          [&](::Utilities::Preferences::Preferences& p) { p.trayOnLeft = trayOnLeft; });
      engine().SetScreenSize({shape.width, shape.height});
      StartPlay(PuzzleSize::XS);
      Frame();
      ExpectClearAndTouchable({shape.width, shape.height});
      const Platform::Rect board = FrameBounds();
      const Platform::Rect tray = view().Game->PiecesHolder->Owner().Rect().ScreenBounds();
      EXPECT_GE(board.width, shape.width * shape.leastBoardShare);
      if (shape.width / shape.height >= 1.5f) {
        // Beside the board, the tray takes the rest of the long edge instead of leaving table,
        // on the side the player chose.
        const float margin = PlayLayout::kSafeMargin * engine().CanvasScale();
        EXPECT_LE(shape.width - board.width - tray.width, 5 * margin);
        EXPECT_EQ(tray.x < board.x, trayOnLeft);
      } else {
        // Below the board the choice of side changes nothing.
        EXPECT_LT(tray.y, board.y);
      }
      EXPECT_EQ(view().Game->PiecesHolder->PiecesPerPage(), 6);
      engine().LoadSceneNow("Menu");
      Frame();
    }
}

// The large tray fills the room the board leaves with touch-sized pieces, on phones and tablets
// either way up, and the pages follow; the board stays as large as with the six-piece tray.
TEST_F(PlayScreenLayout, TheLargeTrayFillsTheRoomWithTouchSizedPieces) {
  struct Shape {
    float width, height;
    int leastPerPage;
  };
  // A 1280x720 window has room beside the board for two columns of three touch-sized pieces.
  for (const Shape shape : {Shape{2340, 1080, 21}, Shape{1080, 2400, 20}, Shape{2048, 1536, 8},
                            Shape{1536, 2048, 16}, Shape{1280, 720, 6}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                 std::to_string(static_cast<int>(shape.height)));
    engine().SetScreenSize({shape.width, shape.height});
    ::Utilities::Preferences::PreferencesStore::Change(
        [](::Utilities::Preferences::Preferences& p) { p.largeTray = false; });
    StartPlay(PuzzleSize::X5L);
    Frame();
    const Platform::Rect standardBoard = FrameBounds();
    auto& holder = *view().Game->PiecesHolder;
    EXPECT_EQ(holder.PiecesPerPage(), 6);
    // Unset, the choice is the size's: a 1,014-piece puzzle has the large tray by itself.
    ::Utilities::Preferences::PreferencesStore::Change(
        [](::Utilities::Preferences::Preferences& p) { p.largeTray.reset(); });
    Frame();
    Frame();
    ExpectClearAndTouchable({shape.width, shape.height});
    EXPECT_EQ(FrameBounds().width, standardBoard.width);
    const int perPage = holder.PiecesPerPage();
    EXPECT_GE(perPage, shape.leastPerPage);
    int shown = 0;
    for (const auto& piece : model().PiecesAvailable)
      if (piece->Owner().ActiveInHierarchy()) ++shown;
    EXPECT_EQ(shown, perPage);
    EXPECT_EQ(holder.TotalPages(), (1014 + perPage - 1) / perPage);
    if (shape.width == 2340) {
      // The border's 126 pieces in at most six pages.
      holder.SetFilter(Scenes::Game::UI::GamePiecesHolder::TrayFilter::Edges);
      EXPECT_LE(holder.TotalPages(), 6);
      holder.SetFilter(Scenes::Game::UI::GamePiecesHolder::TrayFilter::All);
    }
    engine().LoadSceneNow("Menu");
    Frame();
  }
}

}  // namespace
