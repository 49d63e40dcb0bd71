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

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The 4 x 2 picture every format below holds, rows top-down: lime, then red, with one blue
// pixel at the bottom right.
constexpr Rgba kLime{0, 255, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
std::vector<Rgba> MarkedPixels() {
  std::vector<Rgba> pixels(8, kRed);
  pixels[0] = kLime;
  pixels[7] = kBlue;
  return pixels;
}

Bytes MarkedQoi() {
  Bytes qoi{'q', 'o', 'i', 'f', 0, 0, 0, 4, 0, 0, 0, 2, 4, 0};
  for (const Rgba p : MarkedPixels())
    qoi = qoi + Bytes{0xFF, p.r, p.g, p.b, p.a};  // one QOI_OP_RGBA a pixel
  return qoi + Bytes{0, 0, 0, 0, 0, 0, 0, 1};
}

std::shared_ptr<Texture> MarkedTexture() {
  auto texture = Texture::Create(4, 2);
  const std::vector<Rgba> pixels = MarkedPixels();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x)
      texture->SetPixel(x, 1 - y, pixels[static_cast<std::size_t>(y) * 4 + x]);  // y up
  return texture;
}

Bytes MarkedBmp() {
  std::vector<Rgba> pixels = MarkedPixels();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 4, 2, 32, 16, SDL_PIXELFORMAT_RGBA32);
  Bytes buffer(4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  SDL_SaveBMP_RW(surface, rw, 0);
  buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return buffer;
}

// Written by an image editor: a four-colour global table, a graphic control extension and one
// 4 x 2 frame.
const Bytes kMarkedGif{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x02, 0x00, 0xf1, 0x00, 0x00,
                       0x00, 0xff, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x21,
                       0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04,
                       0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x8e, 0x52, 0x00, 0x3b};
const Bytes kMarkedLosslessWebP{0x52, 0x49, 0x46, 0x46, 0x2a, 0x00, 0x00, 0x00, 0x57, 0x45,
                                0x42, 0x50, 0x56, 0x50, 0x38, 0x4c, 0x1e, 0x00, 0x00, 0x00,
                                0x2f, 0x03, 0x40, 0x00, 0x00, 0x17, 0x20, 0x10, 0x48, 0xda,
                                0x1f, 0x7a, 0x8d, 0xf9, 0x17, 0x10, 0x14, 0xf9, 0x3f, 0xda,
                                0xfc, 0x07, 0x5f, 0x0a, 0xae, 0x92, 0x1a, 0xd1, 0xff, 0x08};

TEST(BoundedDecode, EachFormatSdlImageReadsComesOutWithItsPixels) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* extension;
  } cases[] = {
      {"gif", kMarkedGif, ""},
      {"webp", kMarkedLosslessWebP, ""},
      {"qoi", MarkedQoi(), ""},
      {"bmp", MarkedBmp(), ""},
      {"tga", TestSupport::TgaBytes(*MarkedTexture()), ".tga"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodedImage image = LoadPicture(c.bytes, {}, c.extension);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, MarkedPixels());
  }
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
  // SDL_image tries every format's signature test before the type it is asked for, and SVG's
  // looks for "<svg" in the first kilobytes up to the first zero byte: a header without one,
  // followed by an SVG document, is drawn as that document, at the size it names, unless the
  // header's own loader is called.
  const Bytes svg = Text(
      "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
      "<rect width='40' height='30' fill='red'/></svg>");
  const struct {
    const char* name;
    Bytes header;
  } cases[] = {
      // A 1 x 1 key frame (the top bits of each side are its scale).
      {"webp lossy", Text("RIFF\x95\x01\x01\x01WEBPVP8 "
                          "\x12\x01\x01\x01\x01\x01\x01\x9D\x01\x2A\x01\x40\x01\x40 ")},
      {"webp lossless", Text("RIFF\x95\x01\x01\x01WEBPVP8L\x05\x01\x01\x01\x2F\x01\x40\x01\x01 ")},
      {"qoi 2 x 2", {'q', 'o', 'i', 'f', 0, 0, 0, 2, 0, 0, 0, 2, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ReadImageHeader(c.header + svg));
    ExpectRefusedOrNot(c.header + svg, 40, 30);
  }
  // A vector format on its own is no picture the game reads.
  EXPECT_THROW(LoadPicture(svg), ImageDecodeError);
  EXPECT_THROW(LoadPicture(Text("<?xml version='1.0'?>") + svg), ImageDecodeError);
}

// A GIF without a colour table, with the given frames (each its descriptor, LZW code size and
// data, a 1 x 1 frame's unless given) and the trailer.
struct GifFrame {
  std::uint16_t left = 0, top = 0, width = 1, height = 1;
  std::uint8_t codeSize = 2;
  Bytes data{2, 0x44, 0x01, 0};
};
Bytes Le16(std::uint16_t v) {
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}
Bytes GifFrameBytes(const GifFrame& f) {
  return Bytes{0x2C} + Le16(f.left) + Le16(f.top) + Le16(f.width) + Le16(f.height) +
         Bytes{0, f.codeSize} + f.data;
}
Bytes GifBytes(std::uint16_t screenWidth, std::uint16_t screenHeight,
               std::initializer_list<GifFrame> frames) {
  Bytes gif = Text("GIF89a") + Le16(screenWidth) + Le16(screenHeight) + Bytes{0, 0, 0};
  for (const GifFrame& f : frames)
    gif = gif + GifFrameBytes(f);
  return gif + Bytes{0x3B};
}

TEST(BoundedDecode, EveryGifFrameAndItsPlaceOnTheScreenIsCheckedBeforeAnyDecode) {
  // SDL_image decodes the first frame that starts well; a frame that does not start (an LZW
  // code size over 12, no size) is passed over and the bytes after it are read as blocks.
  const Bytes hidden = GifFrameBytes({.width = 51041, .height = 48385});
  const struct {
    const char* name;
    Bytes gif;
    bool tooLarge;  // else unreadable
  } cases[] = {
      {"a frame the decoder passes over hides a huge one",
       GifBytes(1136, 28529, {{.width = 1136, .height = 28529, .codeSize = 13, .data = hidden}}),
       false},
      {"an empty frame hides a huge one", GifBytes(4, 2, {{.width = 0, .data = hidden}}), false},
      // The decoder reads a graphic control extension's first sub-block even when it is the
      // empty one that ends them, and so reads the next frame's separator (44) as a length.
      {"an empty graphic control block hides a huge frame",
       Text("GIF89a") + Le16(4) + Le16(2) + Bytes{0, 0, 0, 0x21, 0xF9, 0} +
           GifFrameBytes({.data = Bytes{33} + Bytes(33, 0)}) + Bytes{0} + hidden + Bytes{0x3B},
       true},
      {"a later frame over the bound", GifBytes(4, 2, {{}, {.width = 51041, .height = 48385}}),
       true},
      {"a frame placed far off the screen", GifBytes(4, 2, {{.left = 60000, .top = 60000}}), true},
      {"a screen over the bound", GifBytes(65535, 65535, {{}}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Refused from the header alone: the decoder is never given these bytes.
    const auto header = ReadImageHeader(c.gif);
    EXPECT_EQ(header.has_value(), c.tooLarge);
    if (header && std::uint64_t{header->width} * header->height <= kMaxPicturePixels) {
      ADD_FAILURE() << "measured as " << header->width << "x" << header->height;
      continue;
    }
    if (c.tooLarge) {
      EXPECT_THROW(LoadPicture(c.gif), PictureTooLargeError);
    } else {
      EXPECT_THROW(LoadPicture(c.gif), ImageDecodeError);
    }
  }
  // Codes that name table entries not yet made, chained into a loop the decoder would expand
  // past the end of its stack (code size 2: 7, then 6 for the entry not made yet, then 0, then
  // 6 again, which now leads 6 -> 7 -> 6 ...), and a frame whose data is cut short.
  const Bytes loop = GifBytes(4, 4, {{.width = 16, .height = 16, .data = {3, 0x37, 0x0C, 0, 0}}});
  ASSERT_TRUE(ReadImageHeader(loop));
  EXPECT_THROW(LoadPicture(loop), ImageDecodeError);
  const Bytes cut(kMarkedGif.begin(), kMarkedGif.end() - 2);
  ASSERT_TRUE(ReadImageHeader(cut));
  EXPECT_THROW(LoadPicture(cut), ImageDecodeError);
  // Frames that keep to the screen: the first is the picture.
  const DecodedImage two = LoadPicture(GifBytes(4, 2, {{.width = 4, .height = 2}, {.left = 3}}));
  EXPECT_EQ(two.width, 4);
  EXPECT_EQ(two.height, 2);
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
