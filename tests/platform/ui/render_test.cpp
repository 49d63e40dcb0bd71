/*
 * Draws widget trees with real renderers and reads single pixels back to check the result. One
 * test builds a tree of overlapping, faded and textured boxes and draws it on two backends; the
 * other puts a graphic that throws in front of a normal one in drawing order. Boxes are placed
 * from the centre of a 160 x 120 screen with y upwards, so an offset of (40, 20) centres a box on
 * pixel (120, 80).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/core/panel_group.h"
#include "platform/log/log.h"
#include "platform/render/display.h"
#include "support/headless_display.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

class RenderTest : public TestSupport::WidgetTest {
 protected:
  RenderTest() {
    engine().SetScreenSize({160, 120});
    engine().SetReferenceShortSide(0);  // one layout unit per pixel
  }

  // Blue covers x 10 to 70 and green x 40 to 80, so they overlap with green on top because it is
  // added later. The textured box covers x 100 to 140 and y 10 to 50, clear of the faded one.
  void BuildTree() {
    SceneObject& background = AddBox(Root(), "background", {160, 120});
    AddImage(background, Color::Hex(0x17313D));
    AddImage(AddBox(Root(), "blue", {60, 60}, {-40, 0}), Color{0, 0, 1, 1});
    AddImage(AddBox(Root(), "green", {40, 40}, {-20, 0}), Color{0, 1, 0, 1});
    SceneObject& panel = AddBox(Root(), "panel", {160, 120});
    panel.AddComponent<PanelGroup>().alpha = 0.5f;
    AddImage(AddBox(panel, "faded", {30, 30}, {40, 20}));
    // Quarters: bottom red and green, top blue and white. (SDL's software renderer draws a
    // 2x2 texture as one texel, so the quarters are 2x2 blocks.)
    auto texture = Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        // Row 0 of a texture is its bottom row, so the top half starts at y = 2.
        const bool right = x >= 2, top = y >= 2;
        texture->SetPixel(x, y,
                          top ? (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255})
                              : (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255}));
      }
    AddImage(AddBox(Root(), "textured", {40, 40}, {40, -30})).sprite = Sprite::Whole(texture);
    Frame();
  }
};

// A difference of 2 per channel leaves room for rounding in blending. Alpha is not compared.
void ExpectPixel(const Texture& frame, int x, int y, Rgba expected) {
  const Rgba p = frame.GetPixel(x, y);
  SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ") is " << int(p.r) << ","
                                  << int(p.g) << "," << int(p.b));
  EXPECT_NEAR(p.r, expected.r, 2);
  EXPECT_NEAR(p.g, expected.g, 2);
  EXPECT_NEAR(p.b, expected.b, 2);
}

TEST_F(RenderTest, TreeDrawsInOrderWithColoursTexturesAndGroupAlpha) {
  BuildTree();
  int rendered = 0;
  // Either backend may be absent, but the count after the loop fails the test if both are, so it
  // cannot pass without drawing.
  for (VideoBackend backend : {VideoBackend::Offscreen, VideoBackend::Software}) {
    std::unique_ptr<Display> display;
    try {
      display = Display::Open({.backend = backend, .width = 160, .height = 120, .vsync = false});
    } catch (const std::runtime_error&) {
      continue;  // this machine lacks the backend; the other one must draw
    }
    SCOPED_TRACE(display->GetRenderer().Name());
    Renderer& renderer = display->GetRenderer();
    renderer.Clear(kBlack);
    engine().Render(renderer);
    const std::shared_ptr<Texture> frame = renderer.ReadPixels();
    ASSERT_TRUE(frame);
    ++rendered;

    ExpectPixel(*frame, 5, 5, {0x17, 0x31, 0x3D, 255});  // background
    ExpectPixel(*frame, 25, 60, {0, 0, 255, 255});       // blue, left of green
    ExpectPixel(*frame, 60, 60, {0, 255, 0, 255});       // green drawn over blue
    // Half of white plus half of the background 0x17313D: (255 + 23) / 2 = 139, (255 + 49) / 2 =
    // 152, (255 + 61) / 2 = 158.
    ExpectPixel(*frame, 120, 80, {139, 152, 158, 255});  // white at half alpha
    ExpectPixel(*frame, 102, 12, {255, 0, 0, 255});      // texture: bottom-left
    ExpectPixel(*frame, 137, 12, {0, 255, 0, 255});      // bottom-right
    ExpectPixel(*frame, 102, 47, {0, 0, 255, 255});      // top-left
    ExpectPixel(*frame, 137, 47, {255, 255, 255, 255});  // top-right
  }
  EXPECT_GT(rendered, 0) << "neither the offscreen nor the software backend opened";
}

// A graphic whose drawing fails, with anything at all.
class Failing : public Graphic {
 public:
  // An int is not a std::exception, so a handler for that type alone would let it through.
  void Draw(DrawContext&) override { throw 42; }
};

TEST_F(RenderTest, AFailingDrawIsLoggedAndTheRestOfTheTreeIsDrawn) {
  // The failing graphic is added first, so the green box can appear only if drawing goes on after
  // the throw.
  AddBox(Root(), "broken", {160, 120}).AddComponent<Failing>();
  AddImage(AddBox(Root(), "after", {40, 40}), Color{0, 1, 0, 1});
  Frame();
  const auto display = TestSupport::OpenHeadlessDisplay({160, 120});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  LogCapture log;
  const auto frame = TestSupport::DrawFrame(engine(), *display);
  ExpectPixel(*frame, 80, 60, {0, 255, 0, 255});
  // The failure is reported once, and the message names the object so that the broken graphic can
  // be found.
  ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Messages(LogLevel::Error)[0].find("draw of broken"), std::string::npos);
}

}  // namespace
}  // namespace Platform
