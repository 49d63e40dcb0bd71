/*
 * Checks the atlas that packs the faces of puzzle pieces into a few shared texture pages. PlanFor
 * works out the grid of cells, each a face with a one-pixel border, and Face hands out a sprite on
 * one of the pages, making it on the caller if no worker has done so yet. Cut supplies the slices
 * and masks, and a separate PieceFaceMaker gives the pixels to compare with. The tests that build
 * an atlas run both on worker threads and on the main loop, through the shared work service that
 * the fixture swaps in.
 */
#include "utilities/pieces/piece_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/work/main_loop_work.h"
#include "platform/work/thread_pool.h"
#include "platform/work/work.h"
#include "utilities/pieces/pieces.h"

namespace Scenes::Game::Objects {
namespace {

// Side of a square slice in pixels; the sources and the maker must agree on it.
constexpr int kSlice = 40;

// A picture whose every pixel differs from its neighbours, and `count` slices of it with the
// shipped masks on every side, as a cut gives them.
struct Cut {
  std::shared_ptr<Platform::Texture> picture = Platform::Texture::Create(200, 160);
  std::vector<PieceAtlas::Source> sources;

  explicit Cut(int count) {
    auto data = picture->Data();
    for (std::size_t i = 0; i < data.size(); ++i)
      data[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 200),
                 static_cast<std::uint8_t>(i * 7), 255};
    picture->MarkChanged();
    const auto masks = Pieces::Load();
    for (int i = 0; i < count; ++i) {
      // The remainders keep each slice inside the 200 x 160 picture: x is at most 159 and y at
      // most 119, so with 40 more they end at 199 and 159.
      const float x = static_cast<float>(i * 13 % 160), y = static_cast<float>(i * 7 % 120);
      const auto tab = i % 2 ? masks->SquarePair.Out : masks->SquarePair.In;
      sources.push_back({Platform::Sprite::Create(picture, {x, y, kSlice, kSlice}),
                         {masks->Border, tab, masks->SquarePair.Out, masks->SquarePair.In}});
    }
  }
  std::shared_ptr<PieceFaceMaker> Maker() const {
    return std::make_shared<PieceFaceMaker>(kSlice, kSlice, 2);
  }
};

// A border widens the read by that many pixels on every side, so rows in the result are width + 2
// * border long. The sprite must lie at least that far from the page's edges.
std::vector<Platform::Rgba> PixelsOf(const Platform::Sprite& sprite, int border = 0) {
  return sprite.texture->GetPixels(static_cast<int>(sprite.rect.x) - border,
                                   static_cast<int>(sprite.rect.y) - border,
                                   static_cast<int>(sprite.rect.width) + 2 * border,
                                   static_cast<int>(sprite.rect.height) + 2 * border);
}

TEST(PieceAtlas, PlansPagesWithinTheLargestSide) {
  // Cells are two pixels larger than faces. In the first row 4096 / 128 gives 32 columns and 4096
  // / 144 gives 28 rows, 896 cells a page; the other 118 faces need 4 rows on a second page.
  const struct {
    int width, height, faces, side;
    int columns, rows, pages, lastPageRows;
  } cases[] = {
      {126, 142, 1014, 4096, 32, 28, 2, 4},  // the largest board: two pages
      {126, 142, 1014, 2048, 16, 14, 5, 8},  // a renderer that takes at most 2048
      {126, 142, 1014, 8192, 32, 28, 2, 4},  // never past 4096, whatever the renderer takes
      {50, 50, 10, 4096, 10, 78, 1, 1},      // a few faces: one short page
      {5000, 300, 3, 4096, 1, 13, 1, 3},     // wider than a page: one column (not drawn)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.faces) + " at " + std::to_string(c.side));
    const PieceAtlas::Plan plan =
        PieceAtlas::PlanFor(c.width, c.height, static_cast<std::size_t>(c.faces), c.side);
    EXPECT_EQ(plan.columns, c.columns);
    EXPECT_EQ(plan.rows, c.rows);
    EXPECT_EQ(plan.pages, c.pages);
    EXPECT_EQ(plan.lastPageRows, c.lastPageRows);
  }
}

class PieceAtlasOn : public testing::TestWithParam<bool> {
 protected:
  PieceAtlasOn() {
    // SetShared returns the service it replaces, which the destructor puts back. Atlases are
    // locals of the test bodies, so they are gone before that happens.
    previous_ =
        Platform::Work::SetShared(GetParam() ? std::shared_ptr<Platform::Work::WorkService>(
                                                   std::make_shared<Platform::Work::ThreadPool>(3))
                                             : std::make_shared<Platform::Work::MainLoopWork>());
  }
  ~PieceAtlasOn() override { Platform::Work::SetShared(previous_); }
  std::shared_ptr<Platform::Work::WorkService> previous_;
};

TEST_P(PieceAtlasOn, FacesAreTheMakersOwnInAFewPagesWithAClearBorder) {
  const Cut cut(23);
  // Pages of 3 x 3 cells: three pages, the last two rows high.
  PieceAtlas atlas(cut.Maker(), cut.sources, 3 * (kSlice + 2) + 1);
  ASSERT_EQ(atlas.Layout().pages, 3);
  // A maker apart from the atlas's own, so the expected pixels do not depend on the atlas.
  auto alone = cut.Maker();
  std::vector<const Platform::Texture*> pages;
  // Asked for from the last, so some are made on the caller while workers make others.
  for (int i = 22; i >= 0; --i) {
    SCOPED_TRACE("face " + std::to_string(i));
    const Platform::Sprite& face = *atlas.Face(static_cast<std::size_t>(i));
    const auto& source = cut.sources[static_cast<std::size_t>(i)];
    const auto want = alone->Make(*source.slice, {source.masks[0].get(), source.masks[1].get(),
                                                  source.masks[2].get(), source.masks[3].get()});
    EXPECT_EQ(PixelsOf(face), PixelsOf(*want));
    const auto framed = PixelsOf(face, 1);
    for (int y = 0; y < kSlice + 2; ++y)
      for (int x = 0; x < kSlice + 2; ++x) {
        // Only the outer ring is checked: it must be fully transparent, so that nothing of a
        // neighbouring face touches this one.
        if (x == 0 || y == 0 || x == kSlice + 1 || y == kSlice + 1) {
          ASSERT_EQ(framed[static_cast<std::size_t>(y * (kSlice + 2) + x)].a, 0);
        }
      }
    // Pages are listed in the order first met. Faces are asked for from the last, so the front is
    // the last page and the back is the first.
    if (std::find(pages.begin(), pages.end(), face.texture.get()) == pages.end())
      pages.push_back(face.texture.get());
    EXPECT_TRUE(face.texture->FilledByBlocks());
  }
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages.front()->Height(), 2 * (kSlice + 2));  // face 22's, the last page
  EXPECT_EQ(pages.back()->Height(), 3 * (kSlice + 2));   // face 0's, a whole one
  // Asking again must return the same sprite, not a second copy.
  EXPECT_EQ(atlas.Face(3).get(), atlas.Face(3).get());
}

TEST_P(PieceAtlasOn, GoesWhileItsWorkersAreMakingFaces) {
  const Cut cut(60);
  for (int round = 0; round < 5; ++round) {
    // With 60 faces to make and one asked for, the atlas is destroyed while work may still be
    // queued or running, and its destructor has to cope with that.
    auto atlas = std::make_unique<PieceAtlas>(cut.Maker(), cut.sources);
    const auto kept = atlas->Face(static_cast<std::size_t>(round));
    atlas.reset();
    // A face handed out keeps its page.
    EXPECT_EQ(PixelsOf(*kept).size(), static_cast<std::size_t>(kSlice * kSlice));
  }
  auto atlas = std::make_unique<PieceAtlas>(cut.Maker(), cut.sources);
  // After this no face may be missing, whichever thread made it.
  atlas->FinishAll();
  for (std::size_t i = 0; i < cut.sources.size(); ++i)
    EXPECT_NE(atlas->Face(i), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Work, PieceAtlasOn, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& work) {
                           // Names the two runs: true is the thread pool, false the main loop.
                           return work.param ? std::string("Workers") : std::string("MainLoop");
                         });

}  // namespace
}  // namespace Scenes::Game::Objects
