// The decoders and the encoder give the same result a few rows at a time as in one go: a picture
// cut into the main loop's slices must not come out different, or broken at the cuts.
#include <gtest/gtest.h>

#include <spng.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/image/jpeg_decoder.h"
#include "platform/image/picture_files.h"
#include "platform/image/picture_loader.h"
#include "platform/image/png_decoder.h"
#include "platform/image/png_encoder.h"

namespace Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
using SteadyClock = std::chrono::steady_clock;

// Smooth gradients with a little noise, as a photo has; translucent in places when asked.
std::shared_ptr<Texture> Photo(int width, int height, bool translucent = false) {
  auto texture = Texture::Create(width, height);
  // A fixed seed gives the same picture on each run, so a failure can be repeated.
  unsigned noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. The noise, 0 to 15,
      // is taken from bit 16 upwards because the low bits of such a generator repeat after short
      // periods.
      noise = noise * 1103515245u + 12345u;
      const auto n = static_cast<int>((noise >> 16) % 16);
      const auto channel = [&](int v) { return static_cast<std::uint8_t>(std::min(255, v + n)); };
      // In the left third alpha follows the row, so row 0 is fully transparent yet still has
      // colour. A codec that drops colour under zero alpha would be noticed.
      const std::uint8_t alpha =
          translucent && x < width / 3 ? static_cast<std::uint8_t>(y % 256) : 255;
      texture->SetPixel(x, y,
                        {channel(x * 200 / width), channel(y * 200 / height),
                         channel((x + y) * 100 / (width + height)), alpha});
    }
  return texture;
}

// Calls `advance` with a moment already past, so each call does the least it can, and counts the
// calls it took.
int InSlices(const std::function<bool(SteadyClock::time_point)>& advance) {
  // Starts at 1 to count the call that returns true: false, false, true gives 3. The loop ends
  // only if `advance` makes progress even when its deadline has passed.
  int calls = 1;
  while (!advance(SteadyClock::now() - std::chrono::seconds(1)))
    ++calls;
  return calls;
}

// The pixel counts are compared first, because std::equal takes no end for the second range and
// would run past a shorter one. Colour has to match even where alpha is 0.
bool SamePixels(const DecodedImage& a, const DecodedImage& b) {
  return a.width == b.width && a.height == b.height && a.pixels.size() == b.pixels.size() &&
         std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(),
                    [](const Rgba& p, const Rgba& q) {
                      return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
                    });
}

// libspng's own encode in one call, interlaced when asked.
Bytes SpngEncode(const Texture& texture, bool interlaced) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  // Makes libspng collect the output in a buffer of its own, which is fetched after the encode.
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(texture.Width());
  ihdr.height = static_cast<std::uint32_t>(texture.Height());
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  ihdr.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
  spng_set_ihdr(ctx, &ihdr);
  // SPNG_FMT_PNG says the pixels are already laid out as the header describes, here 8-bit RGBA,
  // and SPNG_ENCODE_FINALIZE writes the closing chunk as well.
  const int error = spng_encode_image(ctx, texture.Data().data(), texture.Data().size_bytes(),
                                      SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  std::size_t length = 0;
  int ignored = 0;
  auto* png = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &length, &ignored));
  // After a failed encode the length counts as 0, so the result is empty and the caller's check
  // for an empty file catches it.
  Bytes out(png, png + (error == 0 ? length : 0));
  // Fetching the buffer passes its ownership to the caller, so freeing the context would not
  // release it.
  std::free(png);
  spng_ctx_free(ctx);
  return out;
}

TEST(SlicedCodecs, APngEncodedInSlicesIsTheFileOfOneGoAndDecodesToThePixels) {
  for (bool translucent : {false, true}) {
    SCOPED_TRACE(translucent);
    const auto picture = Photo(173, 61, translucent);
    const Bytes whole = EncodePng(*picture);
    PngEncoder encoder(picture->Width(), picture->Height(), picture->Data());
    // With the deadline already past, a call may handle no more than one row, so 61 rows need at
    // least 61 calls. Fewer would mean that a slice overruns its time.
    EXPECT_GE(InSlices([&](auto until) { return encoder.Advance(until); }), picture->Height());
    EXPECT_EQ(encoder.Take(), whole);
    const DecodedImage back = DecodePng(whole, 1u << 30);
    EXPECT_TRUE(
        SamePixels(back, {picture->Width(), picture->Height(),
                          std::vector<Rgba>(picture->Data().begin(), picture->Data().end())}));
  }
}

TEST(SlicedCodecs, APngDecodedInSlicesMatchesOneGoInterlacedOrNot) {
  const auto picture = Photo(97, 45, true);
  // PNG is lossless, so both ways of decoding are held against the source pixels and not merely
  // against each other.
  const DecodedImage expected{picture->Width(), picture->Height(),
                              std::vector<Rgba>(picture->Data().begin(), picture->Data().end())};
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced);
    const Bytes png = SpngEncode(*picture, interlaced);
    ASSERT_FALSE(png.empty());
    PngDecoder decoder(png, 1u << 30);
    // Asked before the first Advance, so the answer has to be known as soon as the decoder is
    // constructed.
    EXPECT_EQ(decoder.Interlaced(), interlaced);
    EXPECT_GE(InSlices([&](auto until) { return decoder.Advance(until); }), picture->Height());
    EXPECT_TRUE(SamePixels(decoder.Take(), expected));
    EXPECT_TRUE(SamePixels(DecodePng(png, 1u << 30), expected));
  }
}

TEST(SlicedCodecs, AJpegDecodedInSlicesMatchesOneGoEvenCutShortOrInTinyPieces) {
  const auto picture = Photo(320, 200);
  Bytes progressive = TestSupport::ProgressiveJpegBytes(*picture);
  Bytes cut = progressive;
  // Two thirds of a progressive file lose later scans, which refine the picture, so both decoders
  // have to accept missing data and settle on the same pixels.
  cut.resize(cut.size() * 2 / 3);  // a file cut short still shows what it holds
  const struct {
    const char* name;
    Bytes bytes;
    // Handed to the decoder as its third argument. Pieces of 1024 bytes make the input run out in
    // many more places than the default size does.
    std::size_t piece;
  } cases[] = {{"baseline", TestSupport::JpegBytes(*picture, 90), JpegDecoder::kInputPiece},
               {"progressive", progressive, JpegDecoder::kInputPiece},
               {"progressive in 1 KB pieces", progressive, 1024},
               {"progressive cut short, in 1 KB pieces", cut, 1024}};
  const JpegLimits limits;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // JPEG is lossy, so the reference is the decode in one go and not the source picture.
    const DecodedImage whole = DecodeJpeg(c.bytes, limits);
    JpegDecoder decoder(c.bytes, limits, c.piece);
    const int calls = InSlices([&](auto until) { return decoder.Advance(until); });
    // Shows that the work really was split; a decoder that did everything in its first call would
    // pass the pixel comparison too.
    EXPECT_GT(calls, 1);
    EXPECT_TRUE(SamePixels(decoder.Take(), whole));
  }
}

TEST(SlicedCodecs, APictureLoadedInSlicesIsTurnedUprightAndShrunkAsInOneGo) {
  const auto picture = Photo(240, 160);
  // Orientation 6 turns the stored 240 x 160 into 160 x 240, which then has to shrink to a longer
  // side of 100. The PNG goes through the same steps without a turn.
  const Bytes sideways =
      TestSupport::WithExifOrientation(TestSupport::ProgressiveJpegBytes(*picture), 6);
  const Bytes png = EncodePng(*picture);
  PictureLimits limits;
  limits.maxSide = 100;
  for (const Bytes* bytes : {&sideways, &png}) {
    PictureDecoder decoder(*bytes, limits);
    InSlices([&](auto until) { return decoder.Advance(until); });
    EXPECT_TRUE(SamePixels(decoder.Take(), LoadPicture(*bytes, limits)));

    // The same region and bounds go to LoadPictureShrunk below, so the sliced and the direct way
    // have to agree on the cut and on the final size.
    const PictureDecoder::Shrink shrink{{10, 10, 200, 120}, 50, 40};
    PictureDecoder small(*bytes, limits, shrink);
    InSlices([&](auto until) { return small.Advance(until); });
    EXPECT_TRUE(SamePixels(small.Take(), LoadPictureShrunk(*bytes, limits, shrink.region,
                                                           shrink.maxWidth, shrink.maxHeight)));
  }
  // The comparisons above would still hold if both ways ignored the orientation. A result taller
  // than it is wide shows that the turn took place.
  const DecodedImage upright = LoadPicture(sideways, limits);
  EXPECT_LT(upright.width, upright.height);
}

}  // namespace
}  // namespace Platform
