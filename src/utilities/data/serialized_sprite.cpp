#include "utilities/data/serialized_sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/image/image_codec.h"
#include "platform/image/png_encoder.h"

namespace Utilities::Data {

// Keeps the work service beside the job, since Await needs it to finish the job. The job and this
// struct share the result slot, so the job never touches a record that may be gone by then.
struct SerializedSprite::Encode {
  std::shared_ptr<Platform::Work::WorkService> work;
  Platform::Work::JobRef job;
  // Written by the job's last step, read once the job has finished.
  std::shared_ptr<std::shared_ptr<const PngBytes>> result;
};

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
  // Locks both mutexes without deadlock when two threads assign a pair of records in opposite
  // directions. The self-check above matters, as one mutex must not be locked twice.
  std::scoped_lock lock(mutex_, other.mutex_);
  bytes_ = other.bytes_;
  stored_ = other.stored_;
  // A copy made during an encode waits on the same job, and each record later swaps in the bytes
  // for itself.
  pending_ = other.pending_;
  t_width = other.t_width;
  t_height = other.t_height;
  s_width = other.s_width;
  s_height = other.s_height;
  return *this;
}

std::shared_ptr<SerializedSprite> SerializedSprite::EncodedInBackground(
    const Platform::Sprite& sprite, std::shared_ptr<Platform::Work::WorkService> work) {
  auto result = std::make_shared<SerializedSprite>();
  // The sprite's rectangle of its texture, in whole pixels.
  const Platform::Texture& texture = *sprite.texture;
  const int x0 = std::clamp(static_cast<int>(std::lround(sprite.rect.x)), 0, texture.Width() - 1);
  const int y0 = std::clamp(static_cast<int>(std::lround(sprite.rect.y)), 0, texture.Height() - 1);
  const int width =
      std::clamp(static_cast<int>(std::lround(sprite.rect.width)), 1, texture.Width() - x0);
  const int height =
      std::clamp(static_cast<int>(std::lround(sprite.rect.height)), 1, texture.Height() - y0);
  result->t_width = width;
  result->t_height = height;
  result->s_width = sprite.rect.width;
  result->s_height = sprite.rect.height;
  // The encoder reads the texture's own pixels, which nothing changes once a picture is made;
  // holding the texture keeps them alive, and a texture freed on the worker leaves its GPU copy
  // to the renderer's thread.
  struct State {
    std::shared_ptr<const Platform::Texture> texture;
    std::unique_ptr<Platform::PngEncoder> encoder;
  };
  auto state = std::make_shared<State>();
  state->texture = sprite.texture;
  const std::size_t top = static_cast<std::size_t>(texture.Height() - (y0 + height));
  const std::span<const Platform::Rgba> block = texture.Data().subspan(
      top * texture.Width() + x0, static_cast<std::size_t>(height - 1) * texture.Width() + width);
  state->encoder = std::make_unique<Platform::PngEncoder>(width, height, block, texture.Width());
  auto encode = std::make_shared<Encode>();
  encode->work = std::move(work);
  encode->result = std::make_shared<std::shared_ptr<const PngBytes>>();
  encode->job = encode->work->Submit(
      "picture encode",
      [state, out = encode->result](Platform::Work::SteadyClock::time_point until) mutable {
        if (!state->encoder->Advance(until)) return Platform::Work::Next::Again();
        *out = std::make_shared<const PngBytes>(state->encoder->Take());
        state.reset();
        return Platform::Work::Next::Done();
      });
  result->pending_ = std::move(encode);
  return result;
}

// The result slot is read only after Finish, when the job no longer writes it.
std::shared_ptr<const SerializedSprite::PngBytes> SerializedSprite::Await(const Encode& encode) {
  encode.work->Finish(encode.job);
  if (encode.job->GetState() != Platform::Work::Job::State::Done || !*encode.result)
    throw std::runtime_error("The picture could not be encoded: " + encode.job->Error());
  return *encode.result;
}

std::shared_ptr<const SerializedSprite::PngBytes> SerializedSprite::Bytes() const {
  std::optional<StoredRange> stored;
  std::shared_ptr<const Encode> pending;
  {
    std::lock_guard lock(mutex_);
    if (bytes_) return bytes_;
    stored = stored_;
    pending = pending_;
  }
  // Reads and waits happen outside the lock, so that other threads asking for the size or
  // rebinding the record are not held up by one slow read.
  if (pending) {
    auto bytes = Await(*pending);
    std::lock_guard lock(mutex_);
    // The record may have been given another source during the wait, and that newer one must stay.
    // This caller still gets the bytes it waited for. If Await throws, pending_ stays set, so
    // later calls throw too.
    if (pending_ == pending) {
      bytes_ = bytes;
      pending_.reset();
    }
    return bytes;
  }
  if (stored)
    return std::make_shared<const PngBytes>(stored->file->Read(stored->offset, stored->length));
  // A record with no source yields an empty vector, never null, so callers can dereference the
  // result.
  return std::make_shared<const PngBytes>();
}

std::size_t SerializedSprite::ByteCount() const {
  std::shared_ptr<const Encode> pending;
  {
    std::lock_guard lock(mutex_);
    if (bytes_) return bytes_->size();
    if (stored_) return stored_->length;
    pending = pending_;
  }
  // Leaves pending_ in place; only Bytes() moves the finished result into bytes_.
  return pending ? Await(*pending)->size() : 0;
}

bool SerializedSprite::IsReady() const {
  std::lock_guard lock(mutex_);
  return !pending_ || pending_->job->Finished();
}

void SerializedSprite::SetBytes(PngBytes png) {
  SetBytes(std::make_shared<const PngBytes>(std::move(png)));
}

void SerializedSprite::SetBytes(std::shared_ptr<const PngBytes> png) {
  std::lock_guard lock(mutex_);
  bytes_ = std::move(png);
  stored_.reset();
  pending_.reset();
}

void SerializedSprite::SetStored(StoredRange range) {
  std::lock_guard lock(mutex_);
  stored_ = std::move(range);
  bytes_.reset();
  pending_.reset();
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
  // The rectangle keeps its recorded size whatever the texture's: 300 x 200 over a 512 x 512
  // texture shows only that corner.
  return Platform::Sprite::Create(std::move(texture), {0.0f, 0.0f, s_width, s_height},
                                  {0.5f, 0.5f});
}

}  // namespace Utilities::Data
