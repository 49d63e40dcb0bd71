#include "utilities/data/serialized_sprite.h"

#include "platform/image/image_codec.h"

namespace Utilities::Data {

SerializedSprite::SerializedSprite(const Platform::Sprite& sprite)
    : t_width(sprite.texture->Width()),
      t_height(sprite.texture->Height()),
      s_width(sprite.rect.width),
      s_height(sprite.rect.height) {
  bytes_ = std::make_shared<const PngBytes>(Platform::EncodePng(*sprite.texture));
}

SerializedSprite::SerializedSprite(const SerializedSprite& other) {
  *this = other;
}

SerializedSprite& SerializedSprite::operator=(const SerializedSprite& other) {
  if (this == &other) return *this;
  std::scoped_lock lock(mutex_, other.mutex_);
  bytes_ = other.bytes_;
  stored_ = other.stored_;
  pending_ = other.pending_;
  t_width = other.t_width;
  t_height = other.t_height;
  s_width = other.s_width;
  s_height = other.s_height;
  return *this;
}

std::shared_ptr<SerializedSprite> SerializedSprite::EncodedInBackground(
    const Platform::Sprite& sprite) {
  auto result = std::make_shared<SerializedSprite>();
  const Platform::Texture& texture = *sprite.texture;
  result->t_width = texture.Width();
  result->t_height = texture.Height();
  result->s_width = sprite.rect.width;
  result->s_height = sprite.rect.height;
  // A copy of the pixels: the texture itself belongs to the main thread (it may be uploaded,
  // changed or freed there while the encode runs).
  std::vector<Platform::Rgba> pixels(texture.Data().begin(), texture.Data().end());
  const int width = texture.Width();
  const int height = texture.Height();
  result->pending_ =
      std::async(std::launch::async, [width, height, pixels = std::move(pixels)] {
        return std::make_shared<const PngBytes>(Platform::EncodePng(width, height, pixels));
      }).share();
  return result;
}

void SerializedSprite::SettlePendingLocked() const {
  if (!pending_.valid()) return;
  bytes_ = pending_.get();
  pending_ = {};
}

std::shared_ptr<const SerializedSprite::PngBytes> SerializedSprite::Bytes() const {
  std::optional<StoredRange> stored;
  std::shared_future<std::shared_ptr<const PngBytes>> pending;
  {
    std::lock_guard lock(mutex_);
    if (bytes_) return bytes_;
    stored = stored_;
    pending = pending_;
  }
  // Reads and waits happen outside the lock, so that other threads asking for the size or
  // rebinding the record are not held up by one slow read.
  if (pending.valid()) {
    auto bytes = pending.get();
    std::lock_guard lock(mutex_);
    if (pending_.valid()) SettlePendingLocked();
    return bytes;
  }
  if (stored)
    return std::make_shared<const PngBytes>(stored->file->Read(stored->offset, stored->length));
  return std::make_shared<const PngBytes>();
}

std::size_t SerializedSprite::ByteCount() const {
  std::shared_future<std::shared_ptr<const PngBytes>> pending;
  {
    std::lock_guard lock(mutex_);
    if (bytes_) return bytes_->size();
    if (stored_) return stored_->length;
    pending = pending_;
  }
  return pending.valid() ? pending.get()->size() : 0;
}

bool SerializedSprite::IsReady() const {
  std::lock_guard lock(mutex_);
  return !pending_.valid() ||
         pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void SerializedSprite::SetBytes(PngBytes png) {
  SetBytes(std::make_shared<const PngBytes>(std::move(png)));
}

void SerializedSprite::SetBytes(std::shared_ptr<const PngBytes> png) {
  std::lock_guard lock(mutex_);
  bytes_ = std::move(png);
  stored_.reset();
  pending_ = {};
}

void SerializedSprite::SetStored(StoredRange range) {
  std::lock_guard lock(mutex_);
  stored_ = std::move(range);
  bytes_.reset();
  pending_ = {};
}

std::optional<SerializedSprite::StoredRange> SerializedSprite::Stored() const {
  std::lock_guard lock(mutex_);
  return stored_;
}

std::shared_ptr<Platform::Sprite> SerializedSprite::Get() const {
  return Get(Platform::DecodeImage(*Bytes()));
}

std::shared_ptr<Platform::Sprite> SerializedSprite::Get(Platform::DecodedImage decoded) const {
  // The texture is made at the decoded size directly rather than at t_width x t_height first:
  // the stored size could be anything, and the decoded one replaces it anyway.
  auto texture = Platform::ToTexture(std::move(decoded));
  return Platform::Sprite::Create(std::move(texture), {0.0f, 0.0f, s_width, s_height},
                                  {0.5f, 0.5f});
}

}  // namespace Utilities::Data
