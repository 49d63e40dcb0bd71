#include "scenes/menu/utilities/picture_previews.h"

#include <algorithm>
#include <cmath>
#include <exception>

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
      const Platform::DecodedImage full = ::Utilities::Pictures::DecodeStoredPicture(*bytes);
      done.preview = Shrink(full.pixels, full.width, full.height, region, job.width, job.height);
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
  // The region in memory rows (top-down), clipped to the image.
  const int x0 = std::clamp(static_cast<int>(std::lround(region.x)), 0, width - 1);
  const int w = std::clamp(static_cast<int>(std::lround(region.width)), 1, width - x0);
  const int bottom = std::clamp(static_cast<int>(std::lround(region.y)), 0, height - 1);
  const int h = std::clamp(static_cast<int>(std::lround(region.height)), 1, height - bottom);
  const int y0 = height - bottom - h;
  const double scale =
      std::min({1.0, static_cast<double>(maxWidth) / w, static_cast<double>(maxHeight) / h});
  Platform::DecodedImage out;
  out.width = std::max(1, static_cast<int>(std::lround(w * scale)));
  out.height = std::max(1, static_cast<int>(std::lround(h * scale)));
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  // Each output pixel is the mean of the block of source pixels it covers.
  std::vector<int> xs(out.width + 1);
  for (int i = 0; i <= out.width; ++i)
    xs[i] = x0 + static_cast<int>(static_cast<long long>(i) * w / out.width);
  for (int oy = 0; oy < out.height; ++oy) {
    const int sy0 = y0 + static_cast<int>(static_cast<long long>(oy) * h / out.height);
    const int sy1 =
        std::max(sy0 + 1, y0 + static_cast<int>(static_cast<long long>(oy + 1) * h / out.height));
    for (int ox = 0; ox < out.width; ++ox) {
      const int sx0 = xs[ox];
      const int sx1 = std::max(sx0 + 1, xs[ox + 1]);
      std::uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int y = sy0; y < sy1; ++y) {
        const Platform::Rgba* row = &pixels[static_cast<std::size_t>(y) * width];
        for (int x = sx0; x < sx1; ++x) {
          r += row[x].r;
          g += row[x].g;
          b += row[x].b;
          a += row[x].a;
        }
      }
      const auto n = static_cast<std::uint64_t>(sy1 - sy0) * static_cast<std::uint64_t>(sx1 - sx0);
      out.pixels[static_cast<std::size_t>(oy) * out.width + ox] = {
          static_cast<std::uint8_t>((r + n / 2) / n), static_cast<std::uint8_t>((g + n / 2) / n),
          static_cast<std::uint8_t>((b + n / 2) / n), static_cast<std::uint8_t>((a + n / 2) / n)};
    }
  }
  return out;
}

}  // namespace Scenes::Menu::Utilities
