// A picture in storable form: the PNG of its whole texture, the texture's size and the size of
// the picture's rectangle. The rectangle's position is not kept: a rebuilt picture starts at the
// texture's bottom-left corner.
//
// The PNG bytes live in one of three places: in memory (shared, never changed once set), in a
// save file kept open (read on each call, so a collection costs what is on screen, not what is
// stored), or still being encoded in the background (a new puzzle; callers wait for it, which on
// the main loop runs what is left of the encode at once). Bytes() and
// ByteCount() are safe from any thread; the four sizes are set once, before the record is shared.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "platform/work/work.h"
#include "utilities/data/stored_file.h"

namespace Utilities::Data {

class SerializedSprite {
 public:
  using PngBytes = std::vector<std::uint8_t>;

  // Where a picture's bytes are in a stored file.
  struct StoredRange {
    std::shared_ptr<const StoredFile> file;
    std::uint64_t offset = 0;
    std::size_t length = 0;
  };

  SerializedSprite() = default;
  // Encodes the sprite's whole texture as PNG now (fast settings: level 1, Sub filter).
  explicit SerializedSprite(const Platform::Sprite& sprite);
  SerializedSprite(const SerializedSprite& other);
  SerializedSprite& operator=(const SerializedSprite& other);

  // The sprite's rectangle of its texture, its PNG encoded by a job of the work service that
  // shares the texture's pixels (no copy; the texture must not change while it runs): the
  // caller goes on at once, and the first Bytes() or ByteCount() waits for it. An encode that
  // fails makes Bytes() throw its error.
  static std::shared_ptr<SerializedSprite> EncodedInBackground(
      const Platform::Sprite& sprite,
      std::shared_ptr<Platform::Work::WorkService> work = Platform::Work::Shared());

  // The PNG bytes. From a stored file they are read now, into a buffer of their own that the
  // caller may keep; a read failure is a Platform::SystemError.
  std::shared_ptr<const PngBytes> Bytes() const;
  // The number of PNG bytes, without reading them.
  std::size_t ByteCount() const;
  // Whether the bytes are known without waiting for an encode (one that failed counts).
  bool IsReady() const;

  void SetBytes(PngBytes png);
  void SetBytes(std::shared_ptr<const PngBytes> png);
  // From now on the bytes are read from `range` (the same bytes, in the file last written).
  void SetStored(StoredRange range);
  // The stored range the bytes are read from, if they are in a file.
  std::optional<StoredRange> Stored() const;

  // Decodes the PNG into a new texture (its decoded size wins over t_width and t_height) and
  // returns a picture over (0, 0, s_width, s_height) with its pivot at the centre. Bytes that
  // do not decode are a Platform::ImageDecodeError.
  std::shared_ptr<Platform::Sprite> Get() const;
  // The same picture over pixels already decoded from the bytes (screens that show many pictures
  // decode them on worker threads and build the pictures here, on the main thread).
  std::shared_ptr<Platform::Sprite> Get(Platform::DecodedImage decoded) const;

  int t_width = 0;
  int t_height = 0;
  float s_width = 0.0f;
  float s_height = 0.0f;

 private:
  // An encode under way, shared by the copies of the record.
  struct Encode;
  // Waits for the encode and returns its bytes; throws its failure.
  static std::shared_ptr<const PngBytes> Await(const Encode& encode);

  mutable std::mutex mutex_;
  mutable std::shared_ptr<const PngBytes> bytes_;
  std::optional<StoredRange> stored_;
  mutable std::shared_ptr<const Encode> pending_;
};

}  // namespace Utilities::Data
