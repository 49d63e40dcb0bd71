#include "scenes/menu/utilities/picture_previews.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/image/box_shrink.h"
#include "platform/image/picture_loader.h"
#include "platform/log/log.h"
#include "utilities/pictures/stored_picture.h"

namespace Scenes::Menu::Utilities {
namespace {

using ::Utilities::Data::PuzzleData;

// Enough to keep a page's six previews coming while the frame goes on; more would only compete
// with the frame loop for the cores.
unsigned WorkerCount() {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1u, 4u);
}

}  // namespace

PicturePreviews::~PicturePreviews() {
  StopWorkers();
}

void PicturePreviews::OnDestroy() {
  StopWorkers();
}

void PicturePreviews::OnUpdate() {
  TakeFinished();
}

void PicturePreviews::Request(const PuzzleData& puzzle, int width, int height, int priority) {
  if (puzzle.serializedSprite == nullptr) return;
  Entry& entry = entries_[puzzle.guid];
  if (entry.source == puzzle.serializedSprite.get() && entry.state != State::Missing) {
    if (entry.state != State::Decoding) return;
    std::lock_guard lock(queue_->mutex);
    for (Job& job : queue_->waiting)
      if (job.ticket == entry.ticket) job.priority = std::min(job.priority, priority);
    return;
  }
  entry = {puzzle.serializedSprite.get(), nextTicket_++, State::Decoding, nullptr};
  Job job;
  job.guid = puzzle.guid;
  job.ticket = entry.ticket;
  job.stored = puzzle.serializedSprite;
  if (puzzle.HasSprite()) job.held = puzzle.Sprite();
  job.width = std::max(1, width);
  job.height = std::max(1, height);
  job.priority = priority;
  if (workers_.empty()) StartWorkers();
  {
    std::lock_guard lock(queue_->mutex);
    queue_->waiting.push_back(std::move(job));
  }
  queue_->wake.notify_one();
}

PicturePreviews::Preview PicturePreviews::Get(const PuzzleData& puzzle) const {
  const auto it = entries_.find(puzzle.guid);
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
  entries_ = std::move(kept);
  std::lock_guard lock(queue_->mutex);
  std::erase_if(queue_->waiting, [&](const Job& job) {
    const auto it = entries_.find(job.guid);
    return it == entries_.end() || it->second.ticket != job.ticket;
  });
}

void PicturePreviews::WaitForAll() {
  {
    std::unique_lock lock(queue_->mutex);
    queue_->idle.wait(lock, [&] { return queue_->waiting.empty() && queue_->running == 0; });
  }
  TakeFinished();
}

void PicturePreviews::StartWorkers() {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = false;
  }
  for (unsigned i = 0; i < WorkerCount(); ++i)
    workers_.emplace_back([queue = queue_] { Work(*queue); });
}

void PicturePreviews::StopWorkers() {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = true;
    queue_->waiting.clear();
  }
  queue_->wake.notify_all();
  for (std::thread& worker : workers_)
    worker.join();
  workers_.clear();
}

void PicturePreviews::Work(Queue& queue) {
  std::unique_lock lock(queue.mutex);
  for (;;) {
    queue.wake.wait(lock, [&] { return queue.stopping || !queue.waiting.empty(); });
    if (queue.stopping) return;
    // The most urgent request, and of those the oldest.
    const auto next = std::min_element(
        queue.waiting.begin(), queue.waiting.end(), [](const Job& a, const Job& b) {
          return a.priority != b.priority ? a.priority < b.priority : a.ticket < b.ticket;
        });
    Job job = std::move(*next);
    queue.waiting.erase(next);
    ++queue.running;
    lock.unlock();
    Finished done = Make(job);
    job = {};  // frees the picture's bytes before the lock is taken again
    lock.lock();
    --queue.running;
    queue.finished.push_back(std::move(done));
    if (queue.waiting.empty() && queue.running == 0) queue.idle.notify_all();
  }
}

PicturePreviews::Finished PicturePreviews::Make(const Job& job) {
  Finished done{job.guid, job.ticket, {}, {}};
  try {
    const Platform::Rect region{0, 0, job.stored->s_width, job.stored->s_height};
    if (job.held) {
      const Platform::Texture& t = *job.held->texture;
      done.preview = Shrink(t.Data(), t.Width(), t.Height(), job.held->rect, job.width, job.height);
    } else {
      const auto bytes = ::Utilities::Pictures::StoredBytes(job.stored);
      done.preview = Platform::LoadPictureShrunk(
          *bytes, ::Utilities::Pictures::StoredPictureLimits(), region, job.width, job.height);
    }
  } catch (const std::exception& e) {
    done.error = e.what();
    done.preview = {};
  }
  return done;
}

void PicturePreviews::TakeFinished() {
  std::vector<Finished> finished;
  {
    std::lock_guard lock(queue_->mutex);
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
