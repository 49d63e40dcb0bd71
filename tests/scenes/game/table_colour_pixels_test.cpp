// Every table colour keeps the play screen readable: a lifted piece's shadow and the ghost of
// the picture stand apart from the felt, on a dark picture and on a light one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "support/headless_display.h"
#include "support/play_fixture.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/palette.h"

namespace {

using Scenes::Game::PuzzleSize;
using Utilities::Preferences::Preferences;
using Utilities::Preferences::TableColour;
namespace PreferencesStore = Utilities::Preferences::PreferencesStore;

// Relative luminance of a screen pixel, as contrast ratios are measured.
double Luminance(Platform::Rgba p) {
  auto linear = [](std::uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
}

double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class TablePixels : public TestSupport::PlayTest {
 protected:
  static constexpr int kWidth = 1920, kHeight = 1080;

  bool OpenDisplay() {
    display_ = TestSupport::OpenHeadlessDisplay({kWidth, kHeight});
    engine().SetScreenSize({kWidth, kHeight});
    return display_ != nullptr;
  }
  std::shared_ptr<Platform::Texture> Render() {
    return TestSupport::DrawFrame(engine(), *display_);
  }
  // The mean luminance over a grid of points in `area` (screen pixels, y up).
  static double MeanLuminance(const Platform::Texture& frame, Platform::Rect area) {
    double sum = 0;
    int n = 0;
    for (int j = 0; j <= 10; ++j)
      for (int i = 0; i <= 10; ++i) {
        const int x = static_cast<int>(area.x + area.width * i / 10.0f);
        const int y = static_cast<int>(area.y + area.height * j / 10.0f);
        if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) continue;
        sum += Luminance(frame.GetPixel(x, y));
        ++n;
      }
    return n > 0 ? sum / n : 0;
  }
  static void SavePicture(const Platform::Sprite& picture) {
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Table", PuzzleSize::XXS, picture, true);
    data.CreatePuzzle(puzzle);
  }
  static std::shared_ptr<Platform::Sprite> Preset(int number) {
    return Platform::Sprite::Whole(Platform::DecodeTextureFile(
        Platform::AssetPath("presets/preset_" + std::to_string(number) + ".png")));
  }

  void ExpectShadowAndGhostReadOnEveryTable(int preset, bool dark);

  std::unique_ptr<Platform::Display> display_;
};

// Every table in turn under one puzzle of the preset: the felt where it lies bare, the ghost
// against it, and the shadow of a piece held over it against the felt it falls on.
void TablePixels::ExpectShadowAndGhostReadOnEveryTable(int preset, bool dark) {
  if (!OpenDisplay()) GTEST_SKIP() << "no headless renderer on this machine";
  const auto picture = Preset(preset);
  const Platform::Texture& pixels = *picture->texture;
  const double brightness =
      MeanLuminance(pixels, {0, 0, pixels.Width() - 1.0f, pixels.Height() - 1.0f});
  EXPECT_EQ(brightness < 0.15, dark) << "the picture's mean luminance is " << brightness;
  SavePicture(*picture);
  for (int t = 0; t < Utilities::Preferences::kTableColours; ++t) {
    SCOPED_TRACE("table " + std::to_string(t));
    PreferencesStore::Change(
        [t](Preferences& prefs) { prefs.tableColour = static_cast<TableColour>(t); });
    Start("Game");
    Frames(2);
    const auto before = Render();
    ASSERT_TRUE(before);
    // The felt: the strip under the board's frame.
    const Platform::Rect board = view().PuzzleRT().Rect().ScreenBounds();
    const double felt = MeanLuminance(*before, {board.x, 6, board.width, 16});
    const Utilities::UI::Kit::Palette::Table& table = Utilities::UI::Kit::Palette::Tables[t];
    EXPECT_EQ(felt > 0.4, table.light) << felt;
    // The ghost, in the board clear of its rim.
    const double ghost =
        MeanLuminance(*before, {board.x + board.width * 0.1f, board.y + board.height * 0.1f,
                                board.width * 0.8f, board.height * 0.8f});
    EXPECT_GE(Contrast(ghost, felt), 2.5) << "ghost " << ghost << ", felt " << felt;

    // A piece held over the bare table at the top, its face hidden so that only its shadow is
    // drawn.
    const Platform::Vector2 over{kWidth * 0.6f, kHeight - 40.0f};
    const Platform::Vector2 from = CentreOf(TrayPiece(0, 0).Owner());
    Frame(Platform::FrameInput().Down(from));
    for (int i = 1; i <= 4; ++i)
      Frame(Platform::FrameInput().Move(Platform::Lerp(from, over, i / 4.0f)));
    Frames(30);  // the lift eases in
    ASSERT_NE(controller().ActivePiece(), nullptr);
    Piece& piece = *controller().ActivePiece();
    piece.Image->SetDrawEnabled(false);
    ASSERT_TRUE(piece.Shadow->DrawEnabled());
    const auto held = Render();
    ASSERT_TRUE(held);
    const Platform::Rect shadow = piece.Shadow->Rect().ScreenBounds();
    const Platform::Rect core{shadow.Center().x - shadow.width * 0.15f,
                              shadow.Center().y - shadow.height * 0.1f, shadow.width * 0.3f,
                              shadow.height * 0.2f};
    ASSERT_GT(core.y, board.y + board.height) << "the shadow's middle lies over the table";
    const double under = MeanLuminance(*before, core);
    const double shaded = MeanLuminance(*held, core);
    // As plain on every dark table as on the evening one, and plainer on the light one.
    EXPECT_GE(Contrast(shaded, under), table.light ? 2.0 : 1.25)
        << "shadow " << shaded << ", under it " << under;
    Frame(Platform::FrameInput().Up(over));
    engine().LoadSceneNow("Menu");
    Frame();
  }
}

TEST_F(TablePixels, ShadowsAndTheGhostReadOnEveryTableUnderADarkPicture) {
  ExpectShadowAndGhostReadOnEveryTable(2, true);  // the city at dusk
}

TEST_F(TablePixels, ShadowsAndTheGhostReadOnEveryTableUnderALightPicture) {
  ExpectShadowAndGhostReadOnEveryTable(6, false);  // balloons in a bright sky
}

}  // namespace
