/*
 * Checks the quads an Image builds for its sprite and the points at which it can be hit. The mesh
 * tests change a box size, sprite or fill setting, call BuildMesh again and compare positions,
 * measured from the centre of the box, and texture coordinates. The hit test places a
 * half-transparent image over a full-screen button and sees where clicks end up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/button.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

class ImageTest : public TestSupport::WidgetTest {
 protected:
  // A 30x30 texture whose sprite has a 10-pixel border on every side.
  static std::shared_ptr<Sprite> Framed(float pixelsPerUnit) {
    auto sprite = Sprite::Whole(Texture::Create(30, 30));
    sprite->border = {10, 10, 10, 10};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
  }
  // Distinct x and y edges of the mesh, in order.
  static std::vector<float> Edges(const Image::Mesh& mesh, bool uv, bool vertical) {
    // Neighbouring quads share edges, so a value within 1e-4 of one already held is skipped. A
    // full three by three mesh thus comes down to four edges along either axis.
    std::vector<float> edges;
    for (int i = 0; i < mesh.count; ++i) {
      const Rect& r = uv ? mesh.quads[static_cast<std::size_t>(i)].uv
                         : mesh.quads[static_cast<std::size_t>(i)].position;
      for (float e : vertical ? std::vector<float>{r.y, r.y + r.height}
                              : std::vector<float>{r.x, r.x + r.width}) {
        bool seen = false;
        for (float s : edges)
          seen = seen || std::abs(s - e) < 1e-4f;
        if (!seen) edges.push_back(e);
      }
    }
    std::sort(edges.begin(), edges.end());
    return edges;
  }
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
  // Stops this helper before the loop could index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "edge " << i;
}

TEST_F(ImageTest, SlicedImageKeepsCornersAndStretchesTheMiddle) {
  SceneObject& box = AddBox(Root(), "box", {100, 60});
  Image& image = AddImage(box);
  image.type = Image::Type::Sliced;
  image.sprite = Framed(1);
  Image::Mesh mesh = image.BuildMesh();
  EXPECT_EQ(mesh.count, 9);
  // The box is 100 wide around its centre and the 10-pixel border is 10 units at one pixel per
  // unit, so the cuts fall at -50 + 10 and 50 - 10. The texture is cut at 10/30 and 20/30 whatever
  // the size of the box.
  ExpectNear(Edges(mesh, false, false), {-50, -40, 40, 50});
  ExpectNear(Edges(mesh, false, true), {-30, -20, 20, 30});
  ExpectNear(Edges(mesh, true, false), {0, 1 / 3.0f, 2 / 3.0f, 1});

  image.sprite = Framed(2);  // a double-resolution sprite has 5-unit corners
  ExpectNear(Edges(image.BuildMesh(), false, true), {-30, -25, 25, 30});

  image.sprite = Framed(1);
  // Narrower than both corners: every corner shrinks alike (they stay round) and the middle
  // column goes.
  box.Rect().sizeDelta = {12, 60};
  // Two 10-unit corners need 20 units but have 12, so they scale by 12 / 20 = 0.6 to 6 units. The
  // height of the corners shrinks with them, which moves the horizontal cuts to -24 and 24. Two
  // columns of three rows leave six quads.
  mesh = image.BuildMesh();
  EXPECT_EQ(mesh.count, 6);
  ExpectNear(Edges(mesh, false, false), {-6, 0, 6});
  ExpectNear(Edges(mesh, false, true), {-30, -24, 24, 30});
  ExpectNear(Edges(mesh, true, false), {0, 1 / 3.0f, 2 / 3.0f, 1});  // whole corners, smaller
}

TEST_F(ImageTest, FillAndAspectShapeTheDrawnQuad) {
  SceneObject& box = AddBox(Root(), "box", {100, 100});
  Image& image = AddImage(box);
  // The sprite is the left half of its texture, so its full width is 0.5 in texture coordinates. A
  // quarter fill keeps the left 25 units of the box and 0.5 * 0.25 = 0.125 of the texture.
  image.sprite = Sprite::Create(Texture::Create(400, 100), {0, 0, 200, 100});
  image.fillAmount = 0.25f;
  Image::Mesh mesh = image.BuildMesh();
  ASSERT_EQ(mesh.count, 1);
  EXPECT_EQ(mesh.quads[0].position, (Rect{-50, -50, 25, 100}));
  EXPECT_EQ(mesh.quads[0].uv, (Rect{0, 0, 0.125f, 1}));

  image.fillAmount = 1;
  image.preserveAspect = true;
  // A 2:1 sprite in a square box keeps the full width of 100 and takes half the height, centred
  // from -25 to 25.
  EXPECT_EQ(image.BuildMesh().quads[0].position, (Rect{-50, -25, 100, 50}));

  image.fillAmount = 0;
  // An empty fill yields no quad at all rather than one of zero width.
  EXPECT_EQ(image.BuildMesh().count, 0);
}

TEST_F(ImageTest, SpriteShapeDecidesWhereAPressHits) {
  // Left half transparent, right half opaque.
  auto texture = Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x)
      texture->SetPixel(x, y, {255, 255, 255, 255});
  SceneObject& back = AddBox(Root(), "back", {1920, 1080});
  AddImage(back);
  int backClicks = 0;
  back.AddComponent<Button>().AddListener([&] { ++backClicks; });
  SceneObject& shape = AddBox(Root(), "shape", {200, 200});
  Image& image = AddImage(shape);
  image.sprite = Sprite::Whole(texture);
  int shapeClicks = 0;
  shape.AddComponent<Button>().AddListener([&] { ++shapeClicks; });
  Frame();

  // The shape reaches 100 units to either side of the centre, so these points fall in the middle
  // of its transparent and opaque halves.
  const Vector2 left = kCentre - Vector2{50, 0}, right = kCentre + Vector2{50, 0};
  EXPECT_TRUE(image.HitTest(left)) << "without the sprite's shape the whole rectangle hits";
  image.useSpriteMesh = true;
  EXPECT_FALSE(image.HitTest(left));
  EXPECT_TRUE(image.HitTest(right));
  EXPECT_FALSE(image.HitTest(kCentre + Vector2{150, 0}));

  // The press on the transparent half passes through to the button behind, and the one on the
  // opaque half stays with the shape.
  Click(left);
  Click(right);
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(shapeClicks, 1);

  image.SetDrawEnabled(false);  // an image that is not drawn is not hit either
  Click(right);
  EXPECT_EQ(backClicks, 2);
}

}  // namespace
}  // namespace Platform
