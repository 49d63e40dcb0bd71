// What the player sees: the picture closing without seams, and tabs showing their neighbour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "support/headless_display.h"
#include "support/play_fixture.h"
#include "utilities/preferences/preferences_store.h"

namespace {

using Scenes::Game::PuzzleSize;

class PlayPixels : public TestSupport::PlayTest {
 protected:
  // A headless display of the given size, with the engine's screen set to match; false on a
  // machine where no renderer opens.
  bool OpenDisplay(int width, int height) {
    display_ =
        TestSupport::OpenHeadlessDisplay({static_cast<float>(width), static_cast<float>(height)});
    engine().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    return display_ != nullptr;
  }
  std::shared_ptr<Platform::Texture> Render() {
    return TestSupport::DrawFrame(engine(), *display_);
  }
  void Solve(int rows, int columns) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        Drag(TrayPiece(r, c), CellCentre(r, c));
  }
  // The largest channel difference between the frame over the board and the picture, on a grid
  // that stays clear of the board's rim, where no piece lies.
  int WorstDifferenceFromPicture(const Platform::Texture& frame) {
    const Platform::Rect board = view().PuzzleRT().Rect().ScreenBounds();
    const auto picture = Picture();
    int worst = 0;
    for (int j = 3; j <= 37; ++j)
      for (int i = 3; i <= 57; ++i) {
        const float u = i / 60.0f, v = j / 40.0f;
        const Platform::Rgba seen = frame.GetPixel(static_cast<int>(board.x + u * board.width),
                                                   static_cast<int>(board.y + v * board.height));
        const Platform::Rgba want =
            picture->texture->GetPixel(static_cast<int>(u * 300), static_cast<int>(v * 200));
        worst = std::max({worst, std::abs(seen.r - want.r), std::abs(seen.g - want.g),
                          std::abs(seen.b - want.b)});
      }
    return worst;
  }

  std::unique_ptr<Platform::Display> display_;
};

TEST_F(PlayPixels, TabOfATrayPieceShowsItsNeighboursPartOfThePicture) {
  StartPlay(PuzzleSize::XXS);
  Piece& piece = TrayPiece(0, 0);
  const Platform::Sprite& slice = *piece.Image->sprite;
  const Platform::Sprite& face = *piece.Image->Face();
  // Pixel (x, y) of a sprite's rectangle.
  auto at = [](const Platform::Sprite& sprite, int x, int y) {
    return sprite.texture->GetPixel(static_cast<int>(sprite.rect.x) + x,
                                    static_cast<int>(sprite.rect.y) + y);
  };
  const bool tabOnRight = piece.RightMask->sprite == model().Pieces->SquarePair.Out;
  // The middle of the knob's head, just inside the right edge of the piece rectangle, lies in
  // the neighbouring cell (the rectangle's last 0.195 is the neighbour's).
  const int x = static_cast<int>(slice.rect.width * 0.955f);
  const int y = static_cast<int>(slice.rect.height) / 2;
  EXPECT_EQ(at(face, x, y).a > 128, tabOnRight);
  if (tabOnRight) {
    EXPECT_EQ(at(face, x, y).r, at(slice, x, y).r);
    EXPECT_EQ(at(face, x, y).g, at(slice, x, y).g);
    EXPECT_GT(static_cast<float>(x), slice.rect.width * 0.805f);
  }
}

TEST_F(PlayPixels, CompletedBoardShowsThePictureWithoutSeams) {
  if (!OpenDisplay(1920, 1080)) GTEST_SKIP() << "no headless renderer on this machine";
  StartPlay(PuzzleSize::XXS);
  Solve(2, 3);
  Frames(4 * 60);  // past the 3 s fade
  auto frame = Render();
  ASSERT_TRUE(frame);
  EXPECT_LE(WorstDifferenceFromPicture(*frame), 4);
}

TEST_F(PlayPixels, FinishedPictureStaysInFullViewBesideOrBelowTheCard) {
  struct Shape {
    int width, height;
    bool cardBeside;
  };
  for (const Shape shape : {Shape{2340, 1080, true}, Shape{2048, 1536, false}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    if (!OpenDisplay(shape.width, shape.height)) GTEST_SKIP() << "no headless renderer";
    StartPlay(PuzzleSize::XXS);
    Solve(2, 3);
    Frames(6 * 60);  // the fade, the pause, and the window
    ASSERT_FALSE(view().GameComplete->IsClosed());
    auto frame = Render();
    ASSERT_TRUE(frame);
    // No veil or card over the picture.
    EXPECT_LE(WorstDifferenceFromPicture(*frame), 4);
    const Platform::Rect board = view().PuzzleRT().Rect().ScreenBounds();
    const Platform::Rect card = view().GameComplete->MainRT->ScreenBounds();
    if (shape.cardBeside)
      EXPECT_GT(card.x, board.x + board.width);
    else
      EXPECT_LT(card.y + card.height, board.y);
    EXPECT_GE(card.x, 0);
    EXPECT_LE(card.x + card.width, shape.width);
    // The card is drawn: its face colour just inside its left edge, halfway up.
    const Platform::Rgba face =
        frame->GetPixel(static_cast<int>(card.x + 12), static_cast<int>(card.y + card.height / 2));
    EXPECT_NEAR(face.r, 0xF6, 6);
    EXPECT_NEAR(face.g, 0xEF, 6);
    EXPECT_NEAR(face.b, 0xE3, 6);
    engine().LoadSceneNow("Menu");
    Frame();
  }
}

TEST_F(PlayPixels, DropSettlesThePieceAndFlashesTheSeamItCloses) {
  if (!OpenDisplay(1920, 1080)) GTEST_SKIP() << "no headless renderer on this machine";
  StartPlay(PuzzleSize::XXS);
  Drag(TrayPiece(0, 0), CellCentre(0, 0));
  Frames(60);
  Piece& second = TrayPiece(0, 1);
  ShowPageOf(second);
  const Platform::Vector2 from = CentreOf(second.Owner()), to = CellCentre(0, 1);
  Platform::FrameInput down;
  down.Down(from);
  Frame(down);
  Platform::FrameInput move;
  move.Move(to);
  Frame(move);
  Platform::FrameInput up;
  up.Up(to);
  Frame(up);
  Piece* placed = PlacedAt(0, 1);
  ASSERT_NE(placed, nullptr);

  // Luminance along the seam between the two cells, and the whole frame, at a time after the
  // release.
  const float seamX = (CellCentre(0, 0).x + CellCentre(0, 1).x) / 2;
  const float cellHeight = std::abs(CellCentre(1, 0).y - CellCentre(0, 0).y);
  auto seamLight = [&](const Platform::Texture& frame) {
    double sum = 0;
    int count = 0;
    for (float dy = -0.3f * cellHeight; dy <= 0.3f * cellHeight; dy += 3, ++count) {
      const Platform::Rgba p =
          frame.GetPixel(static_cast<int>(seamX), static_cast<int>(CellCentre(0, 0).y + dy));
      sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
    }
    return sum / count;
  };
  // Over the board only: the timer beside it counts on.
  const Platform::Rect board = view().PuzzleRT().Rect().ScreenBounds();
  auto maxDifference = [&](const Platform::Texture& a, const Platform::Texture& b) {
    int worst = 0;
    for (int y = static_cast<int>(board.y); y < board.y + board.height; y += 5)
      for (int x = static_cast<int>(board.x); x < board.x + board.width; x += 5) {
        const Platform::Rgba p = a.GetPixel(x, y), q = b.GetPixel(x, y);
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      }
    return worst;
  };
  Frames(4);  // about 80 ms after the release
  EXPECT_TRUE(placed->IsSettling());
  EXPECT_GT(placed->LiftScale(), 1.0f);
  EXPECT_LT(placed->LiftScale(), Piece::kLiftScale);
  const auto early = Render();
  Frames(8);  // about 220 ms: the seam's light at its brightest
  const auto bright = Render();
  Frames(36);  // 800 ms
  EXPECT_FALSE(placed->IsSettling());
  EXPECT_EQ(placed->LiftScale(), 1.0f);
  const auto settled = Render();
  Frames(12);
  const auto later = Render();
  ASSERT_TRUE(early && bright && settled && later);
  EXPECT_GT(maxDifference(*early, *settled), 20);
  EXPECT_LE(maxDifference(*settled, *later), 2);
  EXPECT_GT(seamLight(*bright), seamLight(*settled) + 15);
}

// Placed pieces stand out from the picture behind the board on a dark picture and on a bright
// one: how much a placed piece changes the look of its cell, against the bare board.
TEST_F(PlayPixels, PlacedPiecesStandOutFromTheGhostOnDarkAndBrightPictures) {
  struct Preset {
    const char* file;
    const char* name;
  };
  OpenDisplay(2340, 1080);
  for (const Preset preset :
       {Preset{"presets/preset_1.png", "lake"}, Preset{"presets/preset_5.png", "reef"}}) {
    SCOPED_TRACE(preset.name);
    {
      // The services hub outlives a scene, so a later round hands its puzzle to the hub's own
      // data manager.
      Utilities::Data::DataManager local;
      Utilities::Data::DataManager& data =
          Utilities::Manager::Manager::S ? *Utilities::Manager::Manager::S->DataManager : local;
      if (&data == &local) data.Initialize();
      auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
      puzzle->Set(
          "Test", PuzzleSize::XS,
          *Platform::Sprite::Whole(Platform::DecodeTextureFile(Platform::AssetPath(preset.file))),
          true);
      data.CreatePuzzle(puzzle);
    }
    Start("Game");
    Frame();
    const auto bare = Render();
    for (int r = 2; r < 4; ++r)
      for (int c = 0; c < 6; ++c)
        Drag(TrayPiece(r, c), CellCentre(r, c));
    Frames(30);
    const auto placed = Render();
    ASSERT_TRUE(bare && placed);
    // How far apart two colours look: the RGB distance, scaled so a step of n on every channel
    // counts n.
    auto distance = [](Platform::Rgba a, Platform::Rgba b) {
      const double r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
      return std::sqrt((r * r + g * g + bl * bl) / 3);
    };
    const Platform::Vector2 scale = view().PuzzleRT().Rect().LocalToScreen().ApplyVector({1, 1});
    const Platform::Vector2 half = model().PieceSize * 0.3f;
    double sum = 0;
    int count = 0;
    for (int r = 2; r < 4; ++r)
      for (int c = 0; c < 6; ++c) {
        const Platform::Vector2 centre = CellCentre(r, c);
        for (float dy = -half.y; dy <= half.y; dy += 4)
          for (float dx = -half.x; dx <= half.x; dx += 4) {
            const int x = static_cast<int>(centre.x + dx * scale.x);
            const int y = static_cast<int>(centre.y + dy * std::abs(scale.y));
            sum += distance(placed->GetPixel(x, y), bare->GetPixel(x, y));
            ++count;
          }
      }
    const double contrast = sum / count;
    RecordProperty(std::string("contrast_") + preset.name, std::to_string(contrast));

    EXPECT_GE(contrast, 36);
    engine().LoadSceneNow("Menu");
    Frame();
  }
}

// The home glow shows on a dark piece as clearly as on a light one: a light rim along the outline
// and a halo past it, while the middle of the piece keeps its picture.
TEST_F(PlayPixels, TheHomeGlowReadsOnDarkAndLightPieces) {
  if (!OpenDisplay(1920, 1080)) GTEST_SKIP() << "no headless renderer on this machine";
  StartPlay(PuzzleSize::XXS);
  Utilities::Preferences::PreferencesStore::Change(
      [](Utilities::Preferences::Preferences& p) { p.showWhenHome = true; });
  auto luminance = [](Platform::Rgba p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; };
  const struct {
    int row, column;
    const char* kind;
  } pieces[] = {{1, 0, "dark"}, {0, 2, "light"}};
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece.kind);
    Drag(TrayPiece(piece.row, piece.column), CellCentre(piece.row, piece.column));
    Frames(6);  // near the glow's height
    const auto glowing = Render();
    Frames(60);
    const auto rested = Render();
    ASSERT_TRUE(glowing && rested);
    const Piece* placed = PlacedAt(piece.row, piece.column);
    ASSERT_NE(placed, nullptr);
    ASSERT_FALSE(placed->Light->DrawEnabled());
    // Over the piece's rectangle and a little around it: the share of points lit up clearly.
    const Platform::Rect bounds = placed->Owner().Rect().ScreenBounds();
    int lit = 0, count = 0;
    for (float y = bounds.y - 0.1f * bounds.height; y < bounds.y + 1.1f * bounds.height; y += 3)
      for (float x = bounds.x - 0.1f * bounds.width; x < bounds.x + 1.1f * bounds.width; x += 3) {
        const int px = std::clamp(static_cast<int>(x), 0, 1919);
        const int py = std::clamp(static_cast<int>(y), 0, 1079);
        lit += luminance(glowing->GetPixel(px, py)) - luminance(rested->GetPixel(px, py)) >= 50;
        ++count;
      }
    EXPECT_GE(lit, count / 20) << lit << " of " << count;
    // Inside the face, off the tick in its middle: the glow is no tint over the picture.
    const float side = std::min(bounds.width, bounds.height);
    const Platform::Vector2 middle =
        bounds.Center() + Platform::Vector2{-0.22f * side, 0.2f * side};
    const int mx = static_cast<int>(middle.x), my = static_cast<int>(middle.y);
    EXPECT_LE(std::abs(luminance(glowing->GetPixel(mx, my)) - luminance(rested->GetPixel(mx, my))),
              40);
  }
}

// The check's mark shows on a dark piece as on a light one: both lie in wrong cells.
TEST_F(PlayPixels, TheCheckMarkReadsOnDarkAndLightPieces) {
  if (!OpenDisplay(1920, 1080)) GTEST_SKIP() << "no headless renderer on this machine";
  Utilities::Data::StateGrid grid(2, 3);
  grid.At(1, 0) = {0, 2};  // the light piece in the dark one's cell
  grid.At(0, 2) = {1, 0};  // and the other way round
  Save(PuzzleSize::XXS, grid);
  Start("Game");
  controller().CheckPieces();
  Frames(30);
  const auto marked = Render();
  Frames(150);
  const auto rested = Render();
  ASSERT_TRUE(marked && rested);
  auto distance = [](Platform::Rgba a, Platform::Rgba b) {
    const double r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return std::sqrt((r * r + g * g + bl * bl) / 3);
  };
  for (auto [row, column] : {std::pair{1, 0}, std::pair{0, 2}}) {
    SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
    const Piece* piece = PlacedAt(row, column);
    ASSERT_NE(piece, nullptr);
    const Platform::Rect bounds = piece->Owner().Rect().ScreenBounds();
    int seen = 0, count = 0;
    for (float y = bounds.y; y < bounds.y + bounds.height; y += 3)
      for (float x = bounds.x; x < bounds.x + bounds.width; x += 3) {
        const int px = std::clamp(static_cast<int>(x), 0, 1919);
        const int py = std::clamp(static_cast<int>(y), 0, 1079);
        seen += distance(marked->GetPixel(px, py), rested->GetPixel(px, py)) >= 40;
        ++count;
      }
    EXPECT_GE(seen, count / 10) << seen << " of " << count;
  }
}

}  // namespace

namespace {

// What the marks look like without their colours: a screen shown to a player with
// deuteranopia, or in grey. In both, the home cue and the check's mark each show a symbol of
// their own in the middle of the piece, so they cannot be told apart only by hue.
TEST_F(PlayPixels, TheHomeCueAndTheCheckMarkReadApartWithoutColour) {
  if (!OpenDisplay(1920, 1080)) GTEST_SKIP() << "no headless renderer on this machine";
  Utilities::Data::StateGrid grid(2, 3);
  grid.At(0, 2) = {1, 0};  // the dark piece in a wrong cell
  Save(PuzzleSize::XXS, grid);
  Start("Game");
  Utilities::Preferences::PreferencesStore::Change(
      [](Utilities::Preferences::Preferences& p) { p.showWhenHome = true; });

  controller().CheckPieces();
  Frames(30);
  const auto wrong = Render();
  const Platform::Rect wrongBounds = PlacedAt(0, 2)->Owner().Rect().ScreenBounds();
  Frames(150);
  const auto wrongRested = Render();
  Drag(*PlacedAt(0, 2), CellCentre(1, 0));
  Frames(6);
  const auto home = Render();
  const Platform::Rect homeBounds = PlacedAt(1, 0)->Owner().Rect().ScreenBounds();
  Frames(60);
  const auto homeRested = Render();
  ASSERT_TRUE(wrong && wrongRested && home && homeRested);

  using Matrix = std::array<std::array<double, 3>, 3>;
  constexpr Matrix kGrey{{{0.299, 0.587, 0.114}, {0.299, 0.587, 0.114}, {0.299, 0.587, 0.114}}};
  // Machado, Oliveira and Fernandes' deuteranopia at full strength.
  constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};
  const auto grey = [](const Matrix& m, Platform::Rgba p) {
    double out[3];
    for (int i = 0; i < 3; ++i)
      out[i] = m[i][0] * p.r + m[i][1] * p.g + m[i][2] * p.b;
    return 0.299 * out[0] + 0.587 * out[1] + 0.114 * out[2];
  };
  // The points of the piece's middle that the mark lifts clearly, on a grid over the piece's
  // face in its own proportions.
  constexpr int kSteps = 24;
  const auto lifted = [&](const Matrix& m, const Platform::Texture& shown,
                          const Platform::Texture& rested, const Platform::Rect& bounds) {
    std::vector<bool> map(kSteps * kSteps);
    for (int j = 0; j < kSteps; ++j)
      for (int i = 0; i < kSteps; ++i) {
        const int x = static_cast<int>(bounds.x + bounds.width * (0.2 + 0.6 * (i + 0.5) / kSteps));
        const int y = static_cast<int>(bounds.y + bounds.height * (0.2 + 0.6 * (j + 0.5) / kSteps));
        map[j * kSteps + i] = grey(m, shown.GetPixel(x, y)) - grey(m, rested.GetPixel(x, y)) >= 90;
      }
    return map;
  };
  for (const auto& [name, matrix] : {std::pair{"grey", kGrey}, {"deuteranopia", kDeuteranopia}}) {
    SCOPED_TRACE(name);
    const auto a = lifted(matrix, *home, *homeRested, homeBounds);
    const auto b = lifted(matrix, *wrong, *wrongRested, wrongBounds);
    int inA = 0, inB = 0, both = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
      inA += a[k];
      inB += b[k];
      both += a[k] && b[k];
    }
    EXPECT_GE(inA, 12) << "the home cue shows no symbol";
    EXPECT_GE(inB, 12) << "the check's mark shows no symbol";
    const int either = inA + inB - both;
    EXPECT_LT(both, either / 2) << "the two marks overlap in " << both << " of " << either;
  }
}

}  // namespace
