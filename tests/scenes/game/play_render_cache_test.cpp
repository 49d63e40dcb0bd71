// The board's placed pieces are drawn through a render cache: a frame drawn through it shows
// exactly what drawing every piece does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/core/render_cache.h"
#include "support/headless_display.h"
#include "support/play_fixture.h"

namespace {

using Scenes::Game::PuzzleSize;

// Draws the same play scene in two ways and compares the results, either pixel by pixel or by the
// renderer's draw calls. Both tests put pieces on the board first, then turn the board's render
// cache off through Cache(), which needs a started scene. The first compares a cached drag frame
// with a direct one, and the second bounds the calls the board adds by the number of atlas
// textures.
class PlayRenderCache : public TestSupport::PlayTest {
 protected:
  Platform::RenderCache& Cache() {
    return *view().PuzzleRT().GetComponent<Platform::RenderCache>();
  }
  // Walks the pixels by the first frame's size, so both frames must have the same dimensions;
  // alpha is not compared.
  static int LargestDifference(const Platform::Texture& a, const Platform::Texture& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.Data().size(); ++i) {
      const Platform::Rgba p = a.Data()[i], q = b.Data()[i];
      worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
    return worst;
  }
};

TEST_F(PlayRenderCache, ADragFrameThroughTheCacheEqualsThePieceByPieceFrame) {
  const auto display = TestSupport::OpenHeadlessDisplay({1920, 1080});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  if (!display->GetRenderer().SupportsTargets()) GTEST_SKIP() << "the cache draws directly here";
  StartPlay(PuzzleSize::XS);
  for (int c = 0; c < 6; ++c)
    Drag(TrayPiece(0, c), CellCentre(0, c));
  Drag(TrayPiece(1, 1), CellCentre(1, 1));
  Frames(120);  // the drops settle and their seams' light passes
  // A board piece held over another cell, mid-drag.
  Piece& held = *PlacedAt(0, 2);
  Frame(Platform::FrameInput().Down(CentreOf(held.Owner())));
  Frame(Platform::FrameInput().Move(CellCentre(2, 3)));
  // These drawn frames let the cache take in the lifted piece before the count is read, so that
  // only the move to the next cell lies between the two readings.
  for (int i = 0; i < 3; ++i) {
    Frame(Platform::FrameInput().Move(CellCentre(2, 3) + Platform::Vector2{7.0f * i, 3}));
    TestSupport::DrawFrame(engine(), *display);
  }
  const long redraws = Cache().Redraws();
  Frame(Platform::FrameInput().Move(CellCentre(2, 4)));
  const auto cached = TestSupport::DrawFrame(engine(), *display);
  EXPECT_EQ(Cache().Redraws(), redraws) << "a drag frame redrew the cache";
  EXPECT_GE(Cache().CachedChildren(), 7u);
  // No engine step comes between the two drawings, so nothing has moved and a difference can come
  // only from the cache.
  Cache().caching = false;
  const auto direct = TestSupport::DrawFrame(engine(), *display);
  // Premultiplied 8-bit pixels round a faint edge by at most 2 per channel.
  EXPECT_LE(LargestDifference(*cached, *direct), 2);
}

TEST_F(PlayRenderCache, PlacedPiecesDrawFromTheirAtlasInOneCallPerPage) {
  const auto display = TestSupport::OpenHeadlessDisplay({1920, 1080});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  StartPlay(PuzzleSize::L);
  // A set holds a texture shared by many pieces once, so its size is the number of distinct pages.
  std::set<const Platform::Texture*> pages;
  for (auto& ref : model().PiecesAvailable) {
    ref->Select();
    auto& copy = view().CreateActivePiece(*ref);
    copy.Rect().anchoredPosition =
        Scenes::Game::Model::GetPieceLocalPosition(ref->Position.first, ref->Position.second);
    model().Puzzle[ref->Position.first][ref->Position.second] = &copy;
    pages.insert(copy.Image->Face()->texture.get());
  }
  Frames(2);
  Cache().caching = false;
  Platform::Renderer& renderer = display->GetRenderer();
  auto drawCalls = [&] {
    renderer.Clear(Platform::kBlack);
    engine().Render(renderer);
    // Flushing first puts draws still queued into the count.
    renderer.Flush();
    const long calls = renderer.DrawCalls();
    renderer.Present();
    return calls;
  };
  const long withBoard = drawCalls();
  // Hiding the board leaves the rest of the frame as the baseline: 40 calls with it and 37 without
  // would charge 3 to the board, which needs at least 3 pages.
  view().PuzzleRT().SetActive(false);
  const long withoutBoard = drawCalls();
  EXPECT_LE(withBoard - withoutBoard, static_cast<long>(pages.size()))
      << model().PiecesAvailable.size() << " pieces";
}

}  // namespace
