#include <gtest/gtest.h>

#include "scenes/new/creation_fixture.h"
#include "support/headless_display.h"

namespace {

class CreationRender : public TestSupport::CreationTest {
 protected:
  // The scene drawn on a headless display of the engine's screen size; null without one.
  std::shared_ptr<Platform::Texture> Draw() {
    if (!display_) display_ = TestSupport::OpenHeadlessDisplay(engine().ScreenSize());
    return display_ ? TestSupport::DrawFrame(engine(), *display_) : nullptr;
  }
  std::unique_ptr<Platform::Display> display_;
};

TEST_F(CreationRender, ThePictureUnderTheFrameIsDrawnAtOnePixelPerPicturePixel) {
  Start("New");
  PickPicture(3000, 2000);
  Frames(2);
  // A picture this large reaches the GPU a few stripes a frame.
  std::shared_ptr<Platform::Texture> frame;
  for (int i = 0; i < 6; ++i)
    frame = Draw();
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

}  // namespace
