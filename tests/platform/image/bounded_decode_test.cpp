// Crafted and oversized pictures: each class of file that once made a decoder allocate or
// work without bound, in a small generated copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/box_shrink.h"
#include "platform/image/picture_files.h"
#include "platform/image/picture_loader.h"

namespace Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Whatever the outcome, the bytes must not come out as the picture `other` describes.
void ExpectRefusedOrNot(const Bytes& bytes, int otherWidth, int otherHeight) {
  try {
    const DecodedImage image = LoadPicture(bytes);
    EXPECT_FALSE(image.width == otherWidth && image.height == otherHeight);
  } catch (const PictureTooLargeError& e) {
    ADD_FAILURE() << "decoded as something else and found too large: " << e.what();
  } catch (const ImageDecodeError&) {
  }
}

TEST(BoundedDecode, BytesAreDecodedOnlyAsTheFormatTheirHeaderNames) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
      "<rect width='40' height='30' fill='red'/></svg>";
  // A QOI header over an SVG document: a guessing loader takes it for SVG.
  Bytes qoiOverSvg{'q', 'o', 'i', 'f', 0, 0, 0, 2, 0, 0, 0, 2, 4, 0};
  const Bytes svgBytes = Text(svg);
  qoiOverSvg.insert(qoiOverSvg.end(), svgBytes.begin(), svgBytes.end());
  ExpectRefusedOrNot(qoiOverSvg, 40, 30);
  // A vector format on its own is no picture the game reads.
  EXPECT_THROW(LoadPicture(svgBytes), ImageDecodeError);
  EXPECT_THROW(LoadPicture(Text("<?xml version='1.0'?>" + svg)), ImageDecodeError);
}

TEST(BoundedDecode, AGifIsMeasuredByTheFrameThatWillBeDecoded) {
  // A 1 x 1 screen, one stray byte the decoder skips, then a 30000 x 30000 frame.
  const Bytes gif{'G', 'I', 'F', '8', '9',  'a',  1,    0,    1, 0, 0, 0,    0,    0x00, 0x2C,
                  0,   0,   0,   0,   0x30, 0x75, 0x30, 0x75, 0, 2, 2, 0x44, 0x01, 0,    0x3B};
  const auto header = ReadImageHeader(gif);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->width, 30000u);
  EXPECT_EQ(header->height, 30000u);
  EXPECT_THROW(LoadPicture(gif), PictureTooLargeError);
  // The end of the stream before any frame: nothing to decode.
  const Bytes noFrame{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
  EXPECT_FALSE(ReadImageHeader(noFrame));
}

TEST(BoundedDecode, AProgressiveJpegMayHoldOnlySoManyScans) {
  const auto texture = TestSupport::Quadrants(64, 48);
  const struct {
    int extraScans;
    bool opens;
  } cases[] = {{0, true}, {kMaxJpegScans - 20, true}, {kMaxJpegScans + 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extraScans);
    const Bytes jpeg = TestSupport::ProgressiveJpegBytes(*texture, c.extraScans);
    if (c.opens) {
      const DecodedImage image = LoadPicture(jpeg);
      EXPECT_EQ(image.width, 64);
      EXPECT_NEAR(image.pixels[0].b, 255, 12);  // the top-left quadrant is blue
    } else {
      try {
        LoadPicture(jpeg);
        ADD_FAILURE() << "decoded";
      } catch (const PictureTooLargeError& e) {
        ADD_FAILURE() << e.what();
      } catch (const ImageDecodeError& e) {
        EXPECT_NE(std::string(e.what()).find("scans"), std::string::npos) << e.what();
      }
    }
  }
}

TEST(BoundedDecode, ALargeJpegIsDecodedReducedWithinTheBounds) {
  const Bytes jpeg = TestSupport::JpegBytes(*TestSupport::Quadrants(2000, 1000), 80);
  // Reduced (to 1/4, 500 x 250) while it stays above the largest side, then fitted to it.
  PictureLimits fit;
  fit.maxSide = 300;
  fit.maxPixels = 600'000;  // the full picture has 2 000 000
  const DecodedImage fitted = LoadPicture(jpeg, fit);
  EXPECT_EQ(fitted.width, 300);
  EXPECT_EQ(fitted.height, 150);
  EXPECT_NEAR(fitted.pixels.back().g, 255, 12);  // bottom-right stays green
  // A memory bound below the full picture's 8 MB reduces it further than the side asks.
  PictureLimits memory;
  memory.maxSide = 4096;
  memory.maxDecodeBytes = 1'000'000;
  const DecodedImage reduced = LoadPicture(jpeg, memory);
  EXPECT_EQ(reduced.width, 500);
  EXPECT_EQ(reduced.height, 250);
  // Even an eighth over the bound: refused, as a PNG over it is.
  memory.maxDecodeBytes = 100'000;
  EXPECT_THROW(LoadPicture(jpeg, memory), PictureTooLargeError);
  PictureLimits png;
  png.maxDecodeBytes = 100'000;
  EXPECT_THROW(LoadPicture(EncodePng(*TestSupport::Quadrants(200, 200)), png),
               PictureTooLargeError);
}

TEST(BoundedDecode, StoredPicturesArePngOrJpegOnly) {
  PictureLimits stored;
  stored.pngOrJpegOnly = true;
  const auto texture = TestSupport::Quadrants(8, 8);
  EXPECT_NO_THROW(LoadPicture(EncodePng(*texture), stored));
  EXPECT_NO_THROW(LoadPicture(TestSupport::JpegBytes(*texture), stored));
  EXPECT_THROW(LoadPicture(TestSupport::TgaBytes(*texture), stored, ".tga"), ImageDecodeError);
  EXPECT_TRUE(DecodesOnAnyThread(EncodePng(*texture)));
  EXPECT_FALSE(DecodesOnAnyThread(TestSupport::TgaBytes(*texture), ".TGA"));
}

TEST(BoundedDecode, ATgaFileIsKnownByItsExtension) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tessellary-tga-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Bytes tga = TestSupport::TgaBytes(*TestSupport::Quadrants(30, 20));
  for (const char* name : {"picture.tga", "PICTURE.TGA", "picture.bin"}) {
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(tga.data()), static_cast<std::streamsize>(tga.size()));
  }
  for (const char* name : {"picture.tga", "PICTURE.TGA"}) {
    SCOPED_TRACE(name);
    auto texture = ToTexture(LoadPictureFile(folder / name));
    EXPECT_EQ(texture->Width(), 30);
    EXPECT_EQ(texture->GetPixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(29, 19), (Rgba{255, 255, 255, 255}));
  }
  EXPECT_THROW(LoadPictureFile(folder / "picture.bin"), ImageDecodeError);
  std::filesystem::remove_all(folder);
}

TEST(BoundedDecode, APngShrunkRowByRowMatchesTheShrunkWholePicture) {
  const int w = 97, h = 61;
  auto texture = Texture::Create(w, h);
  std::uint32_t noise = 12345;
  for (Rgba& p : texture->Data()) {
    noise = noise * 1664525u + 1013904223u;
    p = {static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
         static_cast<std::uint8_t>(noise >> 8), static_cast<std::uint8_t>(128 + (noise >> 25))};
  }
  const Bytes png = EncodePng(*texture);
  const DecodedImage whole = LoadPicture(png);
  const struct {
    Rect region;
    int maxWidth, maxHeight;
  } cases[] = {
      {{0, 0, 97, 61}, 20, 20},   {{0, 0, 60, 40}, 7, 30},   {{10, 5, 50, 50}, 50, 50},
      {{0, 0, 97, 61}, 200, 200}, {{0, 0, 500, 500}, 13, 9},  // a region beyond the picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.region.x << "," << c.region.y << " " << c.region.width << "x"
                 << c.region.height << " in " << c.maxWidth << "x" << c.maxHeight);
    const DecodedImage expected =
        ShrinkRegion(whole.pixels, whole.width, whole.height, c.region, c.maxWidth, c.maxHeight);
    const DecodedImage shrunk = LoadPictureShrunk(png, {}, c.region, c.maxWidth, c.maxHeight);
    EXPECT_EQ(shrunk.width, expected.width);
    EXPECT_EQ(shrunk.height, expected.height);
    EXPECT_EQ(shrunk.pixels, expected.pixels);
  }
  EXPECT_THROW(LoadPictureShrunk(TestSupport::PngClaiming(20000, 20000), {}, {0, 0, 10, 10}, 5, 5),
               PictureTooLargeError);
  Bytes cut = png;
  cut.resize(cut.size() / 2);
  EXPECT_THROW(LoadPictureShrunk(cut, {}, {0, 0, 10, 10}, 5, 5), ImageDecodeError);
}

}  // namespace
}  // namespace Platform
