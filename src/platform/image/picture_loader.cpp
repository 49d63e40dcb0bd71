#include "platform/image/picture_loader.h"

#include <fstream>
#include <string>
#include <vector>

#include "platform/image/image_header.h"
#include "platform/image/image_transform.h"

namespace Platform {
namespace {

int largestTextureSize = 4096;

std::string Size(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

int LargestTextureSize() {
  return largestTextureSize;
}

void SetLargestTextureSize(int pixels) {
  if (pixels > 0) largestTextureSize = pixels;
}

DecodedImage LoadPicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
  if (bytes.empty()) throw ImageDecodeError("The picture is empty");
  const std::optional<ImageHeader> header = ReadImageHeader(bytes);
  if (!header) throw ImageDecodeError("Not a picture in a format the game reads");
  const std::uint64_t pixels = std::uint64_t{header->width} * header->height;
  if (pixels > limits.maxPixels)
    throw PictureTooLargeError("The " + std::string(FormatName(header->format)) + " picture is " +
                               Size(header->width, header->height) + ", more than " +
                               std::to_string(limits.maxPixels) + " pixels");
  DecodedImage image = DecodeImage(bytes);
  // A decoder that made more than the header said still must not pass the bound on.
  if (std::uint64_t{static_cast<std::uint32_t>(image.width)} *
          static_cast<std::uint32_t>(image.height) >
      limits.maxPixels)
    throw PictureTooLargeError("The decoded picture is " + Size(image.width, image.height));
  if (header->format == ImageFormat::Jpeg)
    image = ApplyExifOrientation(std::move(image), header->orientation);
  return ScaleToFit(std::move(image), limits.maxSide > 0 ? limits.maxSide : LargestTextureSize());
}

DecodedImage LoadPictureFile(const std::filesystem::path& path, const PictureLimits& limits) {
  if (path.empty()) throw PictureFileError("The picture's path is empty");
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw PictureFileError("Could not find file \"" + path.string() + "\"");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error)
    throw PictureFileError("Could not read file \"" + path.string() + "\": " + error.message());
  if (size > limits.maxFileBytes)
    throw PictureTooLargeError("The file \"" + path.string() + "\" holds " + std::to_string(size) +
                               " bytes, more than " + std::to_string(limits.maxFileBytes));
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!file ||
      !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    throw PictureFileError("Could not read file \"" + path.string() + "\"");
  return LoadPicture(bytes, limits);
}

}  // namespace Platform
