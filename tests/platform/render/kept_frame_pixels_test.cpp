// A frame drawn through the kept frame (only its damaged rectangles redrawn) shows what drawing
// it whole does, through a game: a drag, a drop and its settle, a tray page turn, a zoom, a
// timer tick, a notice and the finish, on the OpenGL and the software renderer; and with the
// pieces' faces spread over many atlas pages, with a piece turned part of the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/app/frame_step.h"
#include "platform/image/picture_loader.h"
#include "platform/render/display.h"
#include "platform/render/render_target.h"
#include "support/play_fixture.h"
#include "utilities/ui_kit/notice.h"
#include "utilities/ui_kit/palette.h"

namespace {

using Platform::VideoBackend;
using Scenes::Game::PuzzleSize;

class KeptFramePixels : public TestSupport::PlayTest,
                        public testing::WithParamInterface<VideoBackend> {
 protected:
  static constexpr Platform::Vector2 kScreen{960, 540};

  KeptFramePixels() { engine().SetScreenSize(kScreen); }
  ~KeptFramePixels() override {
    step_.keptFrame.Release();
    reference_.Release();
  }

  bool OpenDisplay() {
    try {
      display_ = Platform::Display::Open({.backend = GetParam(),
                                          .width = static_cast<int>(kScreen.x),
                                          .height = static_cast<int>(kScreen.y),
                                          .vsync = false});
    } catch (const std::runtime_error&) {
      return false;
    }
    return true;
  }

  static int LargestDifference(const Platform::Texture& a, const Platform::Texture& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.Data().size(); ++i) {
      const Platform::Rgba p = a.Data()[i], q = b.Data()[i];
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return worst;
  }

  // Draws the frame the kept way, then whole into a target of the same kind, and compares
  // the two. (The reference is not drawn on the screen: a target is drawn upside down, so an
  // edge lying exactly on a pixel's centre may fill the row on its other side.)
  void Check(const std::string& moment) {
    SCOPED_TRACE(moment);
    Platform::Renderer& renderer = display_->GetRenderer();
    Platform::DrawFrame(engine(), renderer, step_, false, false);
    const auto kept = renderer.ReadPixels(step_.keptFrame);
    ASSERT_TRUE(kept) << "no kept frame";
    ASSERT_NE(renderer.BeginKeptFrame(reference_), Platform::Renderer::KeptFrameState::Unavailable);
    renderer.Clear(step_.table);
    engine().Render(renderer);
    const auto whole = renderer.ReadPixels(reference_);
    renderer.PresentKeptFrame(reference_);
    ASSERT_TRUE(whole);
    EXPECT_LE(LargestDifference(*kept, *whole), 2);
  }
  // Runs `frames` frames, checking every `every`th.
  void CheckFrames(const std::string& moment, int frames, int every = 1) {
    for (int i = 1; i <= frames; ++i) {
      Frame();
      if (i % every == 0) Check(moment + ", frame " + std::to_string(i));
    }
  }

  std::unique_ptr<Platform::Display> display_;
  Platform::FrameStep step_{.table = Utilities::UI::Kit::Palette::TableBottom};
  Platform::RenderTarget reference_;
};

TEST_P(KeptFramePixels, EqualsAWholeRedrawThroughAGame) {
  if (!OpenDisplay()) GTEST_SKIP() << "this machine lacks the backend";
  SCOPED_TRACE(display_->GetRenderer().Name());
  StartPlay(PuzzleSize::XS);
  Check("the first frame");
  CheckFrames("the board appears", 30, 5);

  // A drag, frame by frame: only the piece's old and new places are drawn again.
  Piece& piece = TrayPiece(0, 0);
  ShowPageOf(piece);
  Check("the tray page of the piece");
  const Platform::Vector2 from = CentreOf(piece.Owner()), to = CellCentre(0, 0);
  Frame(Platform::FrameInput().Down(from));
  Check("the press");
  double smallest = 1;
  for (int i = 1; i <= 6; ++i) {
    Frame(Platform::FrameInput().Move(from + (to - from) * (static_cast<float>(i) / 6.0f)));
    Check("a drag, step " + std::to_string(i));
    smallest = std::min(smallest, step_.drawnShare);
  }
  EXPECT_LT(smallest, 0.25) << "a drag frame drew the whole screen";
  Frame(Platform::FrameInput().Up(to));
  Check("the drop");
  CheckFrames("the drop settles", 90, 6);

  auto& tray = *view().Game->PiecesHolder;
  ASSERT_GT(tray.TotalPages(), 1);
  tray.SetCurrentPage(1);
  Frame();
  Check("a tray page turn");
  CheckFrames("the new page", 20, 5);

  Platform::FrameInput wheel;
  wheel.Wheel(CellCentre(1, 1), 2);
  Frame(wheel);
  Check("a zoom");
  CheckFrames("the zoom's animation", 30, 5);
  Platform::FrameInput back;
  back.Wheel(CellCentre(1, 1), -2);
  Frame(back);
  CheckFrames("the zoom out", 30, 10);

  Frames(60);
  Check("a timer tick");
  Frames(60);
  Check("another timer tick");
  EXPECT_LT(step_.drawnShare, 0.1) << "a tick drew more than the timer";

  Utilities::UI::Notice::S->Show("Saved", 1.0);
  Frame();
  Check("a notice");
  CheckFrames("the notice shown and going", 80, 8);

  for (std::size_t r = 0; r < model().Puzzle.size(); ++r)
    for (std::size_t c = 0; c < model().Puzzle[r].size(); ++c)
      if (PlacedAt(static_cast<int>(r), static_cast<int>(c)) == nullptr)
        Drag(TrayPiece(static_cast<int>(r), static_cast<int>(c)),
             CellCentre(static_cast<int>(r), static_cast<int>(c)));
  Check("the last drop");
  for (int second = 0; second < 6; ++second) {
    Frames(50);
    CheckFrames("the finish, second " + std::to_string(second), 10, 5);
  }
  EXPECT_FALSE(view().GameComplete->IsClosed()) << "the finish was not reached";
}

TEST_P(KeptFramePixels, EqualsAWholeRedrawWithFacesOnSeveralAtlasPages) {
  if (!OpenDisplay()) GTEST_SKIP() << "this machine lacks the backend";
  SCOPED_TRACE(display_->GetRenderer().Name());
  StartPlay(PuzzleSize::S);
  // The faces again, on pages of a few cells each, so neighbours on the board and in the tray
  // come from different pages.
  const int largest = Platform::LargestTextureSize();
  Platform::SetLargestTextureSize(150);
  Scenes::Game::Objects::JigsawPiece::SetFaces(model().PiecesAvailable);
  Platform::SetLargestTextureSize(largest);
  ASSERT_GT(TrayPiece(0, 0).Image->lazyFace->Atlas().Layout().pages, 3);
  CheckFrames("the board appears", 10, 5);

  for (const auto& [r, c] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
    Piece& piece = TrayPiece(r, c);
    ShowPageOf(piece);
    Frame();
    const Platform::Vector2 from = CentreOf(piece.Owner()), to = CellCentre(r, c);
    Frame(Platform::FrameInput().Down(from));
    for (int i = 1; i <= 3; ++i) {
      Frame(Platform::FrameInput().Move(from + (to - from) * (static_cast<float>(i) / 3.0f)));
      Check("a drag, step " + std::to_string(i));
    }
    Frame(Platform::FrameInput().Up(to));
    Check("the drop");
    CheckFrames("the drop settles", 30, 10);
  }

  // A piece drawn turned by an angle that is no quarter turn, as during a turn's ease.
  PlacedAt(0, 1)->Image->Rect().localRotation = -30;
  Frame();
  Check("a piece turned by 30 degrees");
  PlacedAt(0, 1)->Image->Rect().localRotation = 0;
  Frame();
  Check("turned back");

  auto& tray = *view().Game->PiecesHolder;
  tray.SetCurrentPage(tray.TotalPages() - 1);
  Frame();
  Check("a tray page turn");
  Platform::FrameInput wheel;
  wheel.Wheel(CellCentre(0, 0), 3);
  Frame(wheel);
  CheckFrames("a zoom into the corner", 30, 10);
}

INSTANTIATE_TEST_SUITE_P(Backends, KeptFramePixels,
                         testing::Values(VideoBackend::Offscreen, VideoBackend::Software),
                         [](const testing::TestParamInfo<VideoBackend>& backend) {
                           return backend.param == VideoBackend::Offscreen ? "Offscreen"
                                                                           : "Software";
                         });

}  // namespace
