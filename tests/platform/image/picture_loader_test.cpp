/*
 * Tests the path from encoded bytes to an upright picture within limits: reading format, size and
 * orientation from a header, turning and scaling decoded pixels, and loading the whole from memory
 * or from a file. The inputs are written out by hand or encoded from small generated pictures, so
 * no sample files are needed. Failures are told apart by type: a file that cannot be read, data
 * that cannot be decoded, and a picture over a limit. The loader tests share a fixture with a
 * temporary folder, and one of them changes a global texture limit that it must put back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/image/image_header.h"
#include "platform/image/image_transform.h"
#include "platform/image/picture_files.h"
#include "platform/image/picture_loader.h"

namespace Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Has SDL write a 24-bit BMP into memory. Four bytes per pixel cover the three colour bytes and
// the padding of rows to a multiple of four, and 1024 more leave room for the headers. At 30
// pixels a row takes 92 of the 120 bytes set aside.
Bytes BmpBytes(int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  Bytes buffer(static_cast<std::size_t>(width) * height * 4 + 1024);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The last argument, 0, keeps the stream open, so its position can still be read as the length
  // of the file.
  SDL_SaveBMP_RW(surface, rw, 0);
  buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return buffer;
}

// A GIF whose logical screen is 30 x 20 but whose first frame, after an extension, is larger.
Bytes GifWithLargerFrame() {
  // Sizes are little-endian: 0xF4, 0x01 is 500 and 0x90, 0x01 is 400. The bytes stop after the
  // frame descriptor, so only the header can be read from them.
  return {'G',  'I',  'F', '8', '9', 'a',  30,   0,    20,   0,
          0x80, 0,    0,   0,   0,   0,    255,  255,  255,       // a two-colour global table
          0x21, 0xF9, 4,   0,   0,   0,    0,    0,               // graphic control extension
          0x2C, 0,    0,   0,   0,   0xF4, 0x01, 0x90, 0x01, 0};  // a 500 x 400 frame
}

TEST(ImageHeader, ReadsFormatAndSizeOfEveryFormatTheLoaderTakes) {
  const auto quadrants = TestSupport::Quadrants(30, 20);
  // Lossless WebP packs width - 1 and height - 1 into 14 bits each after the 0x2F byte: 0x0004C01D
  // has 29 in its low bits and 19 above them, so 30 x 20. Extended WebP gives each 24 bits:
  // 0x004E1F is 19999 and 0x009C3F is 39999. QOI stores its sizes big-endian.
  const struct {
    const char* name;
    Bytes bytes;
    ImageFormat format;
    std::uint32_t width, height;
  } cases[] = {
      {"png", EncodePng(*quadrants), ImageFormat::Png, 30, 20},
      {"jpeg", TestSupport::JpegBytes(*quadrants), ImageFormat::Jpeg, 30, 20},
      {"bmp", BmpBytes(30, 20), ImageFormat::Bmp, 30, 20},
      {"gif", GifWithLargerFrame(), ImageFormat::Gif, 500, 400},
      {"webp lossless",
       {'R', 'I', 'F', 'F', 0, 0,    0,    0,    'W',  'E', 'B', 'P', 'V', 'P', '8',
        'L', 0,   0,   0,   0, 0x2F, 0x1D, 0xC0, 0x04, 0,   0,   0,   0,   0,   0},
       ImageFormat::WebP,
       30,
       20},
      {"webp extended",
       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E',  'B',  'P', 'V',  'P',  '8',
        'X', 10,  0,   0,   0, 0, 0, 0, 0,   0x1F, 0x4E, 0,   0x3F, 0x9C, 0},
       ImageFormat::WebP,
       20000,
       40000},
      {"qoi", {'q', 'o', 'i', 'f', 0, 0, 0, 30, 0, 0, 0, 20, 4, 0}, ImageFormat::Qoi, 30, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto header = ReadImageHeader(c.bytes);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->format, c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
    // Orientation 1 means stored upright, and is also what is expected when no tag is present.
    EXPECT_EQ(header->orientation, 1);
  }
  const std::string text = "just some words, not a picture";
  EXPECT_FALSE(ReadImageHeader({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
  EXPECT_FALSE(ReadImageHeader({}));
}

TEST(ImageHeader, EveryCutOfAHeaderReadsAsUnknownOrAsItsTrueSize) {
  const auto quadrants = TestSupport::Quadrants(30, 20);
  for (const Bytes& whole :
       {TestSupport::WithExifOrientation(TestSupport::JpegBytes(*quadrants), 6),
        EncodePng(*quadrants), GifWithLargerFrame(), BmpBytes(30, 20)}) {
    const auto full = ReadImageHeader(whole);
    ASSERT_TRUE(full);
    // Runs from the empty input to one byte short of the whole, or to 699 bytes for a longer file.
    for (std::size_t n = 0; n < std::min<std::size_t>(whole.size(), 700); ++n) {
      // The copy is exactly n bytes long, so a read past its end is caught by the sanitizer.
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      const auto header = ReadImageHeader(cut);
      // A cut GIF is read but not compared: before its frame descriptor at byte 27 it holds just
      // the 30 x 20 screen, while the whole reads as 500 x 400.
      if (header && header->format != ImageFormat::Gif) {
        EXPECT_EQ(header->width, full->width) << n;
        EXPECT_EQ(header->height, full->height) << n;
      }
    }
  }
}

TEST(ImageHeader, ExifOrientationInEitherByteOrder) {
  for (bool bigEndian : {true, false})
    for (int orientation = 0; orientation <= 9; ++orientation) {
      const Bytes segment = TestSupport::ExifSegment(orientation, bigEndian);
      // EXIF defines 1 to 8 only, so the loop's 0 and 9 have to fall back to 1.
      const int expected = orientation >= 1 && orientation <= 8 ? orientation : 1;
      // The four bytes skipped are the segment's marker and its length, two bytes each.
      EXPECT_EQ(ReadExifOrientation(std::span(segment).subspan(4)), expected)
          << orientation << (bigEndian ? " MM" : " II");
    }
  Bytes noTag = TestSupport::ExifSegment(6);
  // The tag sits at bytes 20 and 21, after 4 bytes of marker and length, 6 of identifier, 8 of
  // TIFF header and 2 of entry count. Both bytes become 0x01, so the result is the same in either
  // byte order.
  noTag[20] = 0x01;  // the tag becomes 0x0101
  noTag[21] = 0x01;
  EXPECT_EQ(ReadExifOrientation(std::span(noTag).subspan(4)), 1);
  const auto jpeg =
      TestSupport::WithExifOrientation(TestSupport::JpegBytes(*TestSupport::Quadrants(30, 20)), 8);
  EXPECT_EQ(ReadImageHeader(jpeg)->orientation, 8);
}

// A 3 x 2 picture, rows top-down: a b c / d e f.
DecodedImage Letters() {
  DecodedImage image{3, 2, {}};
  // The red value stands for the letter: a is 1 and f is 6.
  for (std::uint8_t v = 1; v <= 6; ++v)
    image.pixels.push_back({v, 0, 0, 255});
  return image;
}

// Size and top row together tell all eight orientations apart. Orientations 5 to 8 swap the sides,
// so 3 x 2 becomes 2 x 3. For 6, a quarter turn clockwise, the left column read upwards becomes
// the top row: d, a, which is 4, 1.
TEST(ImageTransform, EachExifOrientationTurnsThePictureUpright) {
  // The displayed top row, by the letters of the stored picture.
  const struct {
    int orientation;
    int width;
    std::vector<int> topRow;
  } cases[] = {
      {1, 3, {1, 2, 3}}, {2, 3, {3, 2, 1}}, {3, 3, {6, 5, 4}}, {4, 3, {4, 5, 6}},
      {5, 2, {1, 4}},    {6, 2, {4, 1}},    {7, 2, {6, 3}},    {8, 2, {3, 6}},
  };
  for (const auto& c : cases) {
    const DecodedImage out = ApplyExifOrientation(Letters(), c.orientation);
    EXPECT_EQ(out.width, c.width) << c.orientation;
    EXPECT_EQ(out.height, 6 / c.width) << c.orientation;
    for (int x = 0; x < out.width; ++x)
      EXPECT_EQ(out.pixels[x].r, c.topRow[x]) << c.orientation << " at " << x;
  }
}

TEST(ImageTransform, ScalingDownKeepsProportionsAndAveragesByCoverage) {
  // The longer side is brought down to maxSide and the other follows: 100 * 64 / 400 = 16. A
  // picture that already fits keeps its size, and 3 * 1000 / 5000 = 0.6 must still leave one row.
  const struct {
    int width, height, maxSide, outWidth, outHeight;
  } cases[] = {{400, 100, 64, 64, 16},
               {100, 400, 64, 16, 64},
               {64, 10, 64, 64, 10},
               {5000, 3, 1000, 1000, 1}};
  for (const auto& c : cases) {
    DecodedImage image{
        c.width, c.height,
        std::vector<Rgba>(static_cast<std::size_t>(c.width) * c.height, {9, 9, 9, 255})};
    const DecodedImage out = ScaleToFit(std::move(image), c.maxSide);
    EXPECT_EQ(out.width, c.outWidth) << c.width << "x" << c.height;
    EXPECT_EQ(out.height, c.outHeight) << c.width << "x" << c.height;
    EXPECT_EQ(out.pixels.at(0), (Rgba{9, 9, 9, 255}));
  }
  // Halves: black | white, and a transparent red pixel beside an opaque blue one.
  DecodedImage halves{
      4, 1, {{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}};
  const DecodedImage two = ScaleToFit(std::move(halves), 2);
  EXPECT_EQ(two.pixels[0], (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(two.pixels[1], (Rgba{255, 255, 255, 255}));
  // Colour is weighted by alpha, so the transparent red adds nothing and the blue stays at 255.
  // Alpha itself is the plain mean, 127.5, rounded up to 128. Without the weighting, red would
  // bleed into the edge.
  DecodedImage edge{2, 1, {{255, 0, 0, 0}, {0, 0, 255, 255}}};
  EXPECT_EQ(ScaleToFit(std::move(edge), 1).pixels[0], (Rgba{0, 0, 255, 128}));
}

// Gives each test a folder that is created before its body and removed with its contents
// afterwards.
class PictureLoader : public testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                  ("tessellary-pictures-" + std::to_string(::getpid()));
  PictureLoader() { std::filesystem::create_directories(folder_); }
  ~PictureLoader() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
    const auto path = folder_ / name;
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be opened from the returned path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(PictureLoader, ABombIsRefusedFromItsHeaderAndBadDataIsADecodeError) {
  EXPECT_THROW(LoadPicture(TestSupport::PngClaiming(20000, 20000)), PictureTooLargeError);
  PictureLimits tight;
  // The limit is inclusive: 11 x 10 = 110 pixels are refused, 10 x 10 = 100 are accepted.
  tight.maxPixels = 100;
  EXPECT_THROW(LoadPicture(EncodePng(*Texture::Create(11, 10)), tight), PictureTooLargeError);
  EXPECT_NO_THROW(LoadPicture(EncodePng(*Texture::Create(10, 10)), tight));
  EXPECT_THROW(LoadPicture(Bytes{}), ImageDecodeError);
  EXPECT_THROW(LoadPicture(Bytes{'h', 'e', 'l', 'l', 'o'}), ImageDecodeError);
  Bytes truncated = EncodePng(*TestSupport::Quadrants(30, 20));
  // Forty bytes keep the 8-byte signature and the 25-byte header chunk and end inside the next
  // chunk, so the size can be read but the pixels cannot.
  truncated.resize(40);
  EXPECT_THROW(LoadPicture(truncated), ImageDecodeError);
}

TEST_F(PictureLoader, AJpegTakenSidewaysComesOutUpright) {
  const auto jpeg =
      TestSupport::WithExifOrientation(TestSupport::JpegBytes(*TestSupport::Quadrants(60, 40)), 6);
  auto texture = ToTexture(LoadPicture(jpeg));
  ASSERT_EQ(texture->Width(), 40);
  ASSERT_EQ(texture->Height(), 60);
  // Turned a quarter clockwise: red top-left, blue top-right, white bottom-right, green
  // bottom-left.
  auto expectNear = [&](int x, int y, Rgba expected) {
    const Rgba p = texture->GetPixel(x, y);
    EXPECT_NEAR(p.r, expected.r, 12) << x << "," << y;
    EXPECT_NEAR(p.g, expected.g, 12) << x << "," << y;
    EXPECT_NEAR(p.b, expected.b, 12) << x << "," << y;
  };
  // Texture rows count from the bottom, so y = 52 lies near the top of the 60 rows. Each point is
  // at least 12 pixels from a colour boundary, and the tolerance of 12 allows for JPEG loss.
  expectNear(8, 52, {255, 0, 0, 255});
  expectNear(32, 52, {0, 0, 255, 255});
  expectNear(32, 8, {255, 255, 255, 255});
  expectNear(8, 8, {0, 255, 0, 255});
}

TEST_F(PictureLoader, APictureLargerThanTheLargestTextureIsScaledToFit) {
  PictureLimits limits;
  limits.maxSide = 64;
  const DecodedImage image = LoadPicture(EncodePng(*TestSupport::Quadrants(200, 100)), limits);
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 32);
  // The largest texture size is shared by the whole process and caps loads made with default
  // limits. It is restored below so that later tests do not shrink their pictures to 50.
  const int before = LargestTextureSize();
  SetLargestTextureSize(50);
  EXPECT_EQ(LoadPicture(EncodePng(*TestSupport::Quadrants(200, 100))).width, 50);
  SetLargestTextureSize(before);
}

TEST_F(PictureLoader, FilesThatAreMissingEmptyOrTooBigFailClearly) {
  EXPECT_THROW(LoadPictureFile(""), PictureFileError);
  EXPECT_THROW(LoadPictureFile(folder_ / "nothing here.png"), PictureFileError);
  EXPECT_THROW(LoadPictureFile(folder_), PictureFileError);
  // An empty file can be opened and read, so the fault lies in its content and the error is the
  // decoder's.
  EXPECT_THROW(LoadPictureFile(Write("empty.png", {})), ImageDecodeError);
  const auto png = Write("small.png", EncodePng(*TestSupport::Quadrants(30, 20)));
  PictureLimits limits;
  // Ten bytes are fewer than the signature and header chunk of a PNG, so the same file fails here
  // and loads under the default limits.
  limits.maxFileBytes = 10;
  EXPECT_THROW(LoadPictureFile(png, limits), PictureTooLargeError);
  EXPECT_EQ(LoadPictureFile(png).width, 30);
}

}  // namespace
}  // namespace Platform
