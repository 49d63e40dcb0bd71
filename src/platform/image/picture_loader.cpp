/*
 * Turns the bytes of a picture into RGBA pixels that fit the caller's bounds. CheckedHeader
 * refuses bad or oversized input first, and a PictureDecoder then walks through its stages:
 * decode, scale to the largest side, turn a JPEG upright, and shrink when asked. image_ carries
 * the picture from stage to stage, moved into a transform and taken back when that is finished. A
 * PNG that is not interlaced can be shrunk row by row and then skips the middle stages. The Load
 * functions at the end drive a decoder to completion in one call.
 */
#include "platform/image/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/box_shrink.h"
#include "platform/image/gif_layout.h"
#include "platform/image/image_transform.h"
#include "platform/image/jpeg_decoder.h"
#include "platform/image/png_decoder.h"
#include "platform/image/sdl_surface.h"

namespace Platform {
namespace {

// Atomic because decoders may be constructed on worker threads while another thread sets it. A
// decoder copies the value when it is constructed, so a later change does not reach one already
// open.
std::atomic<int> largestTextureSize = 4096;

std::string Size(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// SDL_image keeps the decoded surface and its RGBA copy at once: up to eight bytes a pixel.
constexpr std::uint64_t kSdlBytesPerPixel = 8;

// SDL_image's loader for one format. Its typed loader does not keep to the type it is given:
// it still runs every format's signature test, in its own order, first (SVG's finds "<svg"
// anywhere in the first kilobytes, so a WebP header over an SVG document is drawn as the
// document).
SDL_Surface* LoadWithSdl(SDL_RWops* rw, ImageFormat format) {
  switch (format) {
    case ImageFormat::Gif:
      return IMG_LoadGIF_RW(rw);
    case ImageFormat::Bmp:
      return IMG_LoadBMP_RW(rw);
    case ImageFormat::WebP:
      return IMG_LoadWEBP_RW(rw);
    case ImageFormat::Qoi:
      return IMG_LoadQOI_RW(rw);
    case ImageFormat::Tga:
      return IMG_LoadTGA_RW(rw);
    case ImageFormat::Png:
    // These two have decoders of their own. If one did arrive here, the null surface would become
    // an ImageDecodeError in DecodeWithSdl.
    case ImageFormat::Jpeg:
      break;
  }
  return nullptr;
}

// Formats without a decoder of our own go to SDL_image's loader for the format their header
// names, never to one that guesses, which would try every loader it has, vector ones included.
DecodedImage DecodeWithSdl(std::span<const std::uint8_t> bytes, ImageFormat format) {
  // A GIF is checked against its own layout before SDL_image sees it; one whose layout cannot be
  // read, or whose codes fail the check, ends here.
  if (format == ImageFormat::Gif) {
    const std::optional<GifLayout> layout = ReadGifLayout(bytes);
    if (!layout || !GifCodesExpandSafely(bytes, *layout))
      throw ImageDecodeError("The GIF picture's data is broken or cut short");
  }
  // The cast to int holds because CheckedHeader has refused anything above INT32_MAX bytes. The
  // stream reads the caller's bytes in place.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr)
    throw ImageDecodeError(std::string("Unable to decode the picture: ") + SDL_GetError());
  SurfacePtr surface(LoadWithSdl(rw, format));
  // SDL_image's typed loaders leave the stream open, so it is closed here, ahead of the throw
  // below, for success and failure alike.
  SDL_RWclose(rw);
  if (!surface)
    throw ImageDecodeError("Unable to decode the " + std::string(FormatName(format)) +
                           " picture: " + SDL_GetError());
  return SurfaceToImage(std::move(surface), "the picture");
}

// The estimate behind the memory bound. At the default 400,000,000 bytes an 8000x8000 BMP is
// refused although its 64 million pixels are within the pixel bound: at 8 bytes each they would
// need 512,000,000.
std::uint64_t BytesPerPixel(ImageFormat format) {
  return format == ImageFormat::Png ? sizeof(Rgba) : kSdlBytesPerPixel;
}

}  // namespace

int LargestTextureSize() {
  return largestTextureSize;
}

void SetLargestTextureSize(int pixels) {
  // Zero and negative sizes are ignored, so the stored size stays positive, as PictureDecoder
  // needs when it falls back on it.
  if (pixels > 0) largestTextureSize = pixels;
}

bool DecodesOnAnyThread(std::span<const std::uint8_t> bytes, std::string_view extension) {
  // Pass the same extension the decoder will get: a file known only by its extension looks unknown
  // without it, and would be reported as fit for a worker although it goes to SDL_image.
  const std::optional<ImageHeader> header = ReadImageHeader(bytes, extension);
  return !header || header->format == ImageFormat::Png || header->format == ImageFormat::Jpeg;
}

namespace {

// The picture's header, checked against the bounds that apply before any decoder runs.
ImageHeader CheckedHeader(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                          std::string_view extension) {
  if (bytes.empty()) throw ImageDecodeError("The picture is empty");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
    throw PictureTooLargeError("The picture's data is too large");
  const std::optional<ImageHeader> header = ReadImageHeader(bytes, extension);
  if (!header) throw ImageDecodeError("Not a picture in a format the game reads");
  const ImageFormat format = header->format;
  if (limits.pngOrJpegOnly && format != ImageFormat::Png && format != ImageFormat::Jpeg)
    throw ImageDecodeError("A stored picture must be PNG or JPEG, not " +
                           std::string(FormatName(format)));
  if (format == ImageFormat::Jpeg) return *header;  // reduced while decoding instead
  // Widened before multiplying: a claimed 65536x65536 would wrap to 0 in 32 bits and pass both
  // bounds.
  const std::uint64_t pixels = std::uint64_t{header->width} * header->height;
  if (pixels > limits.maxPixels)
    throw PictureTooLargeError("The " + std::string(FormatName(format)) + " picture is " +
                               Size(header->width, header->height) + ", more than " +
                               std::to_string(limits.maxPixels) + " pixels");
  if (pixels * BytesPerPixel(format) > limits.maxDecodeBytes)
    throw PictureTooLargeError("The " + std::string(FormatName(format)) + " picture is " +
                               Size(header->width, header->height) + ", too large to open");
  return *header;
}

}  // namespace

// Leaves both pointers null for the other formats, which Advance takes as the sign to use
// SDL_image. A JPEG is told to keep at least maxSide_: with 4096, a 9000x6000 photo is decoded at
// 1/2 as 4500x3000, since 1/4 would fall short, and the Scale stage does the rest.
void PictureDecoder::OpenWholeDecoder() {
  if (header_.format == ImageFormat::Jpeg) {
    jpeg_ = std::make_unique<JpegDecoder>(bytes_, JpegLimits{.keepSide = maxSide_,
                                                             .maxPixels = limits_.maxPixels,
                                                             .maxBytes = limits_.maxDecodeBytes,
                                                             .maxScans = limits_.maxJpegScans});
  } else if (header_.format == ImageFormat::Png) {
    png_ = std::make_unique<PngDecoder>(bytes_, limits_.maxDecodeBytes);
  }
}

PictureDecoder::PictureDecoder(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                               std::string_view extension)
    : bytes_(bytes),
      limits_(limits),
      header_(CheckedHeader(bytes, limits, extension)),
      maxSide_(limits.maxSide > 0 ? limits.maxSide : LargestTextureSize()) {
  OpenWholeDecoder();
}

PictureDecoder::PictureDecoder(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                               Shrink shrink)
    : bytes_(bytes),
      limits_(limits),
      header_(CheckedHeader(bytes, limits, {})),
      maxSide_(limits.maxSide > 0 ? limits.maxSide : LargestTextureSize()),
      shrink_(shrink) {
  // A PNG's rows go straight into rows_, so the full picture is not stored. Leaving early with
  // both rows_ and png_ set is what tells Advance that the shrinking happens during the decode.
  if (header_.format == ImageFormat::Png) {
    rows_ = std::make_unique<BoxShrink>(static_cast<int>(header_.width),
                                        static_cast<int>(header_.height), shrink.region,
                                        shrink.maxWidth, shrink.maxHeight);
    png_ = std::make_unique<PngDecoder>(bytes, *rows_);
    if (!png_->Interlaced()) return;
    rows_.reset();  // its rows come in passes: decoded whole, then shrunk
  }
  OpenWholeDecoder();
}

PictureDecoder::~PictureDecoder() = default;

// Returns false when time runs out, with stage_, shrinkRow_ and the open decoder or transform
// holding the place for the next call. The clock here is read only after a step, so SDL_image's
// decode and each row run to their end even if `until` has passed.
bool PictureDecoder::Advance(std::chrono::steady_clock::time_point until) {
  const auto late = [&] { return std::chrono::steady_clock::now() >= until; };
  while (stage_ != Stage::Done) {
    switch (stage_) {
      case Stage::Decode:
        if (jpeg_) {
          if (!jpeg_->Advance(until)) return false;
          image_ = jpeg_->Take();
          jpeg_.reset();
        } else if (png_) {
          if (!png_->Advance(until)) return false;
          image_ = png_->Take();
          png_.reset();
        } else if (!rows_) {
          image_ = DecodeWithSdl(bytes_, header_.format);
        }
        // In this stage rows_ is set only for a PNG shrunk as it was decoded. Its result replaces
        // image_ and is final, so scaling and turning are skipped.
        if (rows_) {
          image_ = rows_->Take();
          stage_ = Stage::Done;
          break;
        }
        // A decoder that made more than the header said still must not pass the bound on.
        if (std::uint64_t{static_cast<std::uint32_t>(image_.width)} *
                static_cast<std::uint32_t>(image_.height) >
            limits_.maxPixels)
          throw PictureTooLargeError("The decoded picture is " + Size(image_.width, image_.height));
        // Scaled before it is turned, so the turn copies the small picture.
        stage_ = Stage::Scale;
        // Without a transform the Scale stage passes straight through. With one, image_ has been
        // moved away and holds no picture until the transform is taken.
        if (NeedsScale(image_, maxSide_))
          transform_ = std::make_unique<FitScale>(std::move(image_), maxSide_);
        break;
      case Stage::Scale:
      case Stage::Turn:
        // Both stages finish a pending transform the same way; what differs is the step each
        // prepares next.
        if (transform_) {
          if (!transform_->Advance(until)) return false;
          image_ = transform_->Take();
          transform_.reset();
        }
        if (stage_ == Stage::Scale) {
          stage_ = Stage::Turn;
          if (header_.format == ImageFormat::Jpeg && NeedsTurn(header_.orientation))
            transform_ = std::make_unique<ExifTurn>(std::move(image_), header_.orientation);
        } else {
          stage_ = Stage::Shrink;
          // Built only now because it needs the size after scaling and turning: the region is
          // applied to that picture, whereas a PNG shrunk during decoding uses the header's size.
          if (shrink_)
            rows_ = std::make_unique<BoxShrink>(image_.width, image_.height, shrink_->region,
                                                shrink_->maxWidth, shrink_->maxHeight);
        }
        break;
      case Stage::Shrink:
        if (rows_) {
          const auto width = static_cast<std::size_t>(image_.width);
          while (shrinkRow_ < image_.height) {
            rows_->AddRow(shrinkRow_,
                          std::span<const Rgba>(image_.pixels)
                              .subspan(static_cast<std::size_t>(shrinkRow_) * width, width));
            // The row is counted before the pause, so the next call does not add it twice. After
            // the last row the clock is not asked, and the result is taken in the same call.
            if (++shrinkRow_ < image_.height && late()) return false;
          }
          image_ = rows_->Take();
          rows_.reset();
        }
        stage_ = Stage::Done;
        break;
      case Stage::Done:
        break;
    }
    if (stage_ != Stage::Done && late()) return false;
  }
  return true;
}

// Moves the picture out, so it can be taken once. Before Advance returns true, image_ may be
// empty, unfinished or moved into a transform.
DecodedImage PictureDecoder::Take() {
  return std::move(image_);
}

namespace {

DecodedImage DecodeWhole(PictureDecoder& decoder) {
  // The latest possible time point does not pass, so no stage pauses for the clock.
  while (!decoder.Advance(std::chrono::steady_clock::time_point::max())) {
  }
  return decoder.Take();
}

}  // namespace

DecodedImage LoadPicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                         std::string_view extension) {
  PictureDecoder decoder(bytes, limits, extension);
  return DecodeWhole(decoder);
}

DecodedImage LoadPictureShrunk(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                               Rect region, int maxWidth, int maxHeight) {
  PictureDecoder decoder(bytes, limits, PictureDecoder::Shrink{region, maxWidth, maxHeight});
  return DecodeWhole(decoder);
}

DecodedImage LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits) {
  if (path.empty()) throw PictureFileError("The picture's path is empty");
  std::error_code error;
  // With an error code this overload does not throw: a missing path, a directory and a failed
  // query all end as PictureFileError.
  if (!std::filesystem::is_regular_file(path, error))
    throw PictureFileError("Could not find file \"" + path.string() + "\"");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error)
    throw PictureFileError("Could not read file \"" + path.string() + "\": " + error.message());
  // Compared before the buffer below is allocated, so an oversized file costs no memory.
  if (size > limits.maxFileBytes)
    throw PictureTooLargeError("The file \"" + path.string() + "\" holds " + std::to_string(size) +
                               " bytes, more than " + std::to_string(limits.maxFileBytes));
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that became shorter since its size was read fails here, because read needs every byte.
  // An empty file passes and is refused by LoadPicture with ImageDecodeError.
  if (!file ||
      !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    throw PictureFileError("Could not read file \"" + path.string() + "\"");
  return LoadPicture(bytes, limits, path.extension().string());
}

}  // namespace Platform
