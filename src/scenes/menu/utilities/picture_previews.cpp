/*
 * Turns requests for puzzle pictures into small sprites through a queue shared with background
 * jobs. Request gives each new entry a ticket, queues the work and submits one job; Decode::Step
 * takes a request, decodes it and pushes the result, which TakeFinished turns into a sprite on a
 * later update. A result counts only while its ticket matches the entry's, so dropped or replaced
 * requests need no further bookkeeping. The queue's mutex is held for list changes, not for
 * decoding.
 */
#include "scenes/menu/utilities/picture_previews.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "platform/image/box_shrink.h"
#include "platform/image/picture_loader.h"
#include "platform/log/log.h"
#include "utilities/pictures/stored_picture.h"

namespace Scenes::Menu::Utilities {

using Platform::Work::Next;
using ::Utilities::Data::PuzzleData;

// One job: at its first step it takes the most urgent request waiting, then decodes it a few rows
// at a time, and leaves the preview for the main thread.
class PicturePreviews::Decode {
 public:
  explicit Decode(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}

  // Again keeps request_ and decoder_, so the next call goes on with the same picture instead of
  // choosing anew.
  Next Step(Platform::Work::SteadyClock::time_point until) {
    if (!request_) {
      std::lock_guard lock(queue_->mutex);
      // A job can find no request, because KeepOnly removes requests but leaves their jobs.
      if (queue_->stopping || queue_->waiting.empty()) return Next::Done();
      // The most urgent request, and of those the oldest.
      const auto next = std::min_element(
          queue_->waiting.begin(), queue_->waiting.end(), [](const Wanted& a, const Wanted& b) {
            // With (priority 2, ticket 5), (0, 9) and (0, 7) waiting, ticket 7 wins.
            return a.priority != b.priority ? a.priority < b.priority : a.ticket < b.ticket;
          });
      request_ = std::move(*next);
      queue_->waiting.erase(next);
    }
    Finished done{request_->guid, request_->ticket, {}, {}};
    try {
      if (!Advance(until)) return Next::Again();
      done.preview = std::move(preview_);
    } catch (const std::exception& e) {
      done.error = e.what();
    }
    // The decoder reads bytes_, so it goes first.
    decoder_.reset();
    bytes_.reset();
    request_.reset();  // frees the picture's bytes before the lock is taken
    std::lock_guard lock(queue_->mutex);
    queue_->finished.push_back(std::move(done));
    return Next::Done();
  }

 private:
  bool Advance(Platform::Work::SteadyClock::time_point until) {
    const Wanted& r = *request_;
    // A sprite the record already holds decoded is shrunk in one go, without regard to `until`.
    if (r.held) {
      const Platform::Texture& t = *r.held->texture;
      preview_ = Shrink(t.Data(), t.Width(), t.Height(), r.held->rect, r.width, r.height);
      return true;
    }
    if (!decoder_) {
      bytes_ = ::Utilities::Pictures::StoredBytes(r.stored);
      const Platform::Rect region{0, 0, r.stored->s_width, r.stored->s_height};
      decoder_ = std::make_unique<Platform::PictureDecoder>(
          *bytes_, ::Utilities::Pictures::StoredPictureLimits(),
          Platform::PictureDecoder::Shrink{region, r.width, r.height});
    }
    if (!decoder_->Advance(until)) return false;
    preview_ = decoder_->Take();
    return true;
  }

  std::shared_ptr<Queue> queue_;
  std::optional<Wanted> request_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::unique_ptr<Platform::PictureDecoder> decoder_;  // reads bytes_
  Platform::DecodedImage preview_;
};

PicturePreviews::~PicturePreviews() {
  Stop();
}

void PicturePreviews::OnDestroy() {
  Stop();
}

void PicturePreviews::OnUpdate() {
  TakeFinished();
}

void PicturePreviews::Request(const PuzzleData& puzzle, int width, int height, int priority) {
  if (puzzle.serializedSprite == nullptr) return;
  Entry& entry = entries_[puzzle.guid];
  // A failed picture also returns here, so it is not tried again until its entry is dropped or the
  // record gets another stored picture.
  if (entry.source == puzzle.serializedSprite.get() && entry.state != State::Missing) {
    if (entry.state != State::Decoding) return;
    std::lock_guard lock(queue_->mutex);
    // A waiting priority only falls: 3 asked again with 1 becomes 1, with 5 it stays 3. A request
    // already taken by a job is no longer in the list.
    for (Wanted& waiting : queue_->waiting)
      if (waiting.ticket == entry.ticket) waiting.priority = std::min(waiting.priority, priority);
    return;
  }
  // The new ticket makes any result still due for the old picture count for nothing.
  entry = {puzzle.serializedSprite.get(), nextTicket_++, State::Decoding, nullptr};
  Wanted request;
  request.guid = puzzle.guid;
  request.ticket = entry.ticket;
  request.stored = puzzle.serializedSprite;
  if (puzzle.HasSprite()) request.held = puzzle.Sprite();
  request.width = std::max(1, width);
  request.height = std::max(1, height);
  request.priority = priority;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = false;
    // Queued before the job is submitted, or a job starting at once would find nothing and end.
    queue_->waiting.push_back(std::move(request));
  }
  auto decode = std::make_shared<Decode>(queue_);
  jobs_.push_back(work->Submit("preview", [decode](Platform::Work::SteadyClock::time_point until) {
    return decode->Step(until);
  }));
}

PicturePreviews::Preview PicturePreviews::Get(const PuzzleData& puzzle) const {
  const auto it = entries_.find(puzzle.guid);
  // Once the record has another stored picture, the old preview reads as Missing.
  if (it == entries_.end() || it->second.source != puzzle.serializedSprite.get()) return {};
  return {it->second.state, it->second.sprite};
}

void PicturePreviews::KeepOnly(std::span<const PuzzleData* const> keep) {
  std::unordered_map<std::string, Entry> kept;
  for (const PuzzleData* puzzle : keep) {
    if (puzzle == nullptr) continue;
    const auto it = entries_.find(puzzle->guid);
    if (it != entries_.end()) kept.insert(*it);
  }
  // Replaced before the queue is filtered, since the filter looks requests up in the kept entries.
  entries_ = std::move(kept);
  std::lock_guard lock(queue_->mutex);
  std::erase_if(queue_->waiting, [&](const Wanted& request) {
    const auto it = entries_.find(request.guid);
    return it == entries_.end() || it->second.ticket != request.ticket;
  });
}

void PicturePreviews::WaitForAll() {
  for (const Platform::Work::JobRef& job : jobs_)
    work->Finish(job);
  TakeFinished();
}

void PicturePreviews::Stop() {
  {
    std::lock_guard lock(queue_->mutex);
    // While this holds, a job at its first step ends at once; one already decoding may still push
    // its result, into a queue it keeps alive itself.
    queue_->stopping = true;
    queue_->waiting.clear();
  }
  for (const Platform::Work::JobRef& job : jobs_)
    job->Cancel();
  jobs_.clear();
}

void PicturePreviews::TakeFinished() {
  std::erase_if(jobs_, [](const Platform::Work::JobRef& job) { return job->Finished(); });
  std::vector<Finished> finished;
  {
    std::lock_guard lock(queue_->mutex);
    // Swapped out so that textures are made without the lock and the workers need not wait.
    finished.swap(queue_->finished);
  }
  for (Finished& done : finished) {
    const auto it = entries_.find(done.guid);
    if (it == entries_.end() || it->second.ticket != done.ticket) continue;  // dropped since
    Entry& entry = it->second;
    if (!done.error.empty()) {
      Platform::Log::Warning("Unable to show the picture of puzzle " + done.guid + ": " +
                             done.error);
      entry.state = State::Failed;
      continue;
    }
    entry.state = State::Ready;
    entry.sprite = Platform::Sprite::Whole(Platform::ToTexture(std::move(done.preview)));
  }
}

Platform::DecodedImage PicturePreviews::Shrink(std::span<const Platform::Rgba> pixels, int width,
                                               int height, Platform::Rect region, int maxWidth,
                                               int maxHeight) {
  return Platform::ShrinkRegion(pixels, width, height, region, maxWidth, maxHeight);
}

}  // namespace Scenes::Menu::Utilities
