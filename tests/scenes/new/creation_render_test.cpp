#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/device/assets.h"
#include "platform/render/display.h"
#include "scenes/new/creation_fixture.h"

namespace {

class CreationRender : public TestSupport::CreationTest {
 protected:
  // The scene drawn on a headless display of the engine's screen size.
  std::shared_ptr<Platform::Texture> Draw() {
    const Platform::Vector2 size = engine().ScreenSize();
    if (!display_) {
      for (auto backend : {Platform::VideoBackend::Offscreen, Platform::VideoBackend::Software}) {
        try {
          display_ = Platform::Display::Open({.backend = backend,
                                              .width = static_cast<int>(size.x),
                                              .height = static_cast<int>(size.y),
                                              .vsync = false});
          break;
        } catch (const std::runtime_error&) {
        }
      }
    }
    if (!display_) return nullptr;
    Platform::Renderer& renderer = display_->GetRenderer();
    renderer.Clear(Platform::kBlack);
    engine().Render(renderer);
    auto frame = renderer.ReadPixels();
    renderer.Present();
    return frame;
  }
  std::unique_ptr<Platform::Display> display_;
};

TEST_F(CreationRender, ThePictureUnderTheFrameIsDrawnAtOnePixelPerPicturePixel) {
  Start("New");
  PickPicture(3000, 2000);
  Frames(2);
  const auto frame = Draw();
  if (!frame) GTEST_SKIP() << "no headless renderer on this machine";
  // The picture's centre pixel (1500, 1000) lies on the frame's centre, the screen's centre.
  const Platform::Vector2 centre = view().FrameScreenRect().Center();
  ASSERT_EQ(centre, (Platform::Vector2{960, 540}));
  for (auto [dx, dy] : {std::pair{0, 0}, {-301, 7}, {250, -200}, {-400, 250}}) {
    const Platform::Rgba drawn = frame->GetPixel(960 + dx, 540 + dy);
    const Platform::Rgba expected = LocatorPixel(1500 + dx, 1000 + dy);
    SCOPED_TRACE(testing::Message() << "offset " << dx << "," << dy);
    EXPECT_NEAR(drawn.r, expected.r, 2);
    EXPECT_NEAR(drawn.g, expected.g, 2);
    EXPECT_NEAR(drawn.b, expected.b, 2);
  }
}

// With TESSELLARY_SCREENSHOTS set to a folder, writes the three windows at the two screen
// shapes the game is judged on (a tall phone and a 4:3 tablet).
TEST_F(CreationRender, ScreenshotsOfTheThreeWindows) {
  const char* folder = std::getenv("TESSELLARY_SCREENSHOTS");
  if (folder == nullptr) GTEST_SKIP() << "set TESSELLARY_SCREENSHOTS to a folder to write them";
  std::filesystem::create_directories(folder);
  for (Platform::Vector2 size : {Platform::Vector2{2340, 1080}, Platform::Vector2{2048, 1536}}) {
    display_.reset();
    engine().SetScreenSize(size);
    const std::string suffix =
        std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    auto shoot = [&](const std::string& name) {
      Frames(3);
      const auto frame = Draw();
      if (!frame) GTEST_SKIP() << "no headless renderer on this machine";
      const auto png = Platform::EncodePng(*frame);
      std::ofstream(std::string(folder) + "/" + name + "_" + suffix + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    };
    engine().LoadSceneNow("New");
    Frame();
    shoot("creation_image_choice");
    Tap(view().SelectImage->SelectImageBtn);
    picker().Answer(WriteFile("notes.txt", {'n', 'o'}));
    shoot("creation_notice");
    Tap(view().SelectImage->SelectImageBtn);
    picker().Answer(Platform::AssetPath("presets/preset_4.png").string());
    Tap(view().CroppingGrid->ReduceButton);
    Drag(view().FrameScreenRect().Center(),
         view().FrameScreenRect().Center() + Platform::Vector2{-60, 40});
    shoot("creation_crop");
    Tap(view().CroppingGrid->ValidateButton);
    Tap(view().Parameters->TitleInput);
    Type("Evening lake");
    Tap(CentreOf(view().Parameters->ContentRT->Owner()));  // ends editing
    shoot("creation_parameters");
  }
}

}  // namespace
