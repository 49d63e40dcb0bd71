/*
 * Checks how a piece's face is reduced to one colour, a hue in degrees, a lightness from 0 to 1
 * and a grey flag, and how faces are sorted by it. MeasureFace reads an area of a texture, and
 * OrderByColour turns the measured faces into a list of their indices. StripOf paints the test
 * colours side by side, so the index of a face is the index of its colour.
 */
#include "utilities/pieces/face_colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Utilities::Pieces {
namespace {

// A strip of 10 x 10 faces, each filled with one colour, and the faces' areas in it.
struct Strip {
  std::shared_ptr<Platform::Texture> texture;
  std::vector<Platform::Rect> faces;
};
Strip StripOf(const std::vector<Platform::Rgba>& colours) {
  Strip strip{Platform::Texture::Create(10 * static_cast<int>(colours.size()), 10), {}};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int x0 = 10 * static_cast<int>(i);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        strip.texture->SetPixel(x0 + x, y, colours[i]);
    strip.faces.push_back({static_cast<float>(x0), 0, 10, 10});
  }
  return strip;
}

TEST(FaceColour, HueLightnessAndGreyOfKnownColours) {
  // For {40, 60, 120} the lightness is (120 + 40) / 2 / 255 = 0.31, and the hue is 60 * (4 + (40 -
  // 60) / 80) = 225.
  const struct {
    Platform::Rgba colour;
    bool grey;
    float hue, lightness;
  } cases[] = {
      {{255, 0, 0, 255}, false, 0, 0.5f},      {{0, 255, 0, 255}, false, 120, 0.5f},
      {{0, 0, 255, 255}, false, 240, 0.5f},    {{255, 255, 0, 255}, false, 60, 0.5f},
      {{40, 60, 120, 255}, false, 225, 0.31f}, {{128, 128, 128, 255}, true, 0, 0.5f},
      {{130, 125, 128, 255}, true, 0, 0.5f},   {{10, 10, 10, 255}, true, 0, 0.04f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.colour.r) + "," + std::to_string(c.colour.g) + "," +
                 std::to_string(c.colour.b));
    const Strip strip = StripOf({c.colour});
    const FaceColour face = MeasureFace(*strip.texture, strip.faces[0]);
    EXPECT_EQ(face.grey, c.grey);
    // A grey has no meaningful hue, so the 0 in its row is not compared.
    if (!c.grey) {
      EXPECT_NEAR(face.hue, c.hue, 1.0f);
    }
    EXPECT_NEAR(face.lightness, c.lightness, 0.01f);
  }
}

TEST(FaceColour, AFaceMostlyGreyWithAFewColouredPointsIsGrey) {
  auto texture = Platform::Texture::Create(20, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      texture->SetPixel(x, y,
                        x < 4 ? Platform::Rgba{200, 30, 30, 255} : Platform::Rgba{90, 90, 90, 255});
  // Columns 0 to 3 of 20 are red, a fifth of the face. The narrower area below has 4 red columns
  // of 8.
  EXPECT_TRUE(MeasureFace(*texture, {0, 0, 20, 20}).grey);
  // Half red, half grey: red.
  EXPECT_FALSE(MeasureFace(*texture, {0, 0, 8, 20}).grey);
}

TEST(FaceColour, TheOrderGoesRoundTheWheelDarkBeforeLightAndGreyLast) {
  // Given out of order: light red, grey, blue, dark red, green, black, a red just short of
  // 360 degrees (a red, not a magenta), yellow.
  const std::vector<Platform::Rgba> colours = {
      {255, 150, 150, 255}, {128, 128, 128, 255}, {0, 0, 255, 255},  {120, 0, 0, 255},
      {0, 200, 0, 255},     {10, 10, 10, 255},    {255, 0, 20, 255}, {255, 255, 0, 255}};
  const Strip strip = StripOf(colours);
  std::vector<FaceColour> faces;
  for (const Platform::Rect& area : strip.faces)
    faces.push_back(MeasureFace(*strip.texture, area));
  // The reds come first by lightness: dark 3, then 6 at about 355 degrees, then light 0. Yellow 7,
  // green 4 and blue 2 follow by hue, then the greys, black 5 before 1.
  EXPECT_EQ(OrderByColour(faces), (std::vector<int>{3, 6, 0, 7, 4, 2, 5, 1}));
}

}  // namespace
}  // namespace Utilities::Pieces
