#include "scenes/menu/utilities/picture_previews.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>

#include "platform/log/log.h"

namespace Scenes::Menu::Utilities {
namespace {

using ::Utilities::Data::PuzzleData;

struct Job {
  PuzzleData* record = nullptr;
  // Either the record's picture, already decoded, or the stored bytes to decode.
  std::shared_ptr<Platform::Sprite> picture;
  std::span<const std::uint8_t> bytes;
  Platform::Vector2 size;  // the picture's rectangle within the decoded texture
  // Results.
  std::optional<Platform::DecodedImage> decoded;
  Platform::DecodedImage preview;
  std::string error;
};

// Whether the bytes open and close as a PNG does. SDL keeps a failed decode's error message in
// a per-thread buffer that it frees only for threads of its own, so bytes that are plainly cut
// short or not a PNG are left for the main thread rather than decoded on a worker.
bool LooksWhole(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t kEnd[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  return bytes.size() > 16 &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) &&
         std::equal(std::begin(kEnd), std::end(kEnd), bytes.end() - 8);
}

void Run(Job& job) {
  try {
    if (job.picture) {
      const Platform::Texture& t = *job.picture->texture;
      job.preview =
          PicturePreviews::Shrink(t.Data(), t.Width(), t.Height(), job.picture->rect,
                                  PicturePreviews::kMaxWidth, PicturePreviews::kMaxHeight);
      return;
    }
    Platform::DecodedImage image = Platform::DecodeImage(job.bytes);
    job.preview = PicturePreviews::Shrink(image.pixels, image.width, image.height,
                                          {0, 0, job.size.x, job.size.y},
                                          PicturePreviews::kMaxWidth, PicturePreviews::kMaxHeight);
    job.decoded = std::move(image);
  } catch (const std::exception& e) {
    job.error = e.what();
  }
}

// SDL_image sets its PNG loader up on first use, and that set-up is not safe to race; once it
// has run, decoding from memory is (each call has its own libpng state and surfaces). A one-pixel
// PNG decoded on this thread makes sure it has run before any worker starts.
void PrepareDecoderOnThisThread() {
  const Platform::Rgba pixel{0, 0, 0, 255};
  Platform::DecodeImage(Platform::EncodePng(1, 1, std::span<const Platform::Rgba>(&pixel, 1)));
}

void RunAll(std::vector<Job>& jobs) {
  std::vector<Job*> parallel;
  std::vector<Job*> here;
  for (Job& job : jobs)
    (job.picture || LooksWhole(job.bytes) ? parallel : here).push_back(&job);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(cores, parallel.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < parallel.size(); i = next++)
      Run(*parallel[i]);
  };
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 1; i < workers; ++i)
      threads.emplace_back(work);
    work();
  }  // the threads join here
  for (Job* job : here)
    Run(*job);
}

}  // namespace

void PicturePreviews::Prepare(std::span<const std::shared_ptr<PuzzleData>> puzzles) {
  std::vector<Job> jobs;
  bool decoding = false;
  for (const auto& puzzle : puzzles) {
    if (!puzzle || puzzle->serializedSprite == nullptr || Get(*puzzle)) continue;
    Job job;
    job.record = puzzle.get();
    if (puzzle->HasSprite()) {
      job.picture = puzzle->Sprite();
    } else {
      job.bytes = puzzle->serializedSprite->bytes;
      job.size = {puzzle->serializedSprite->s_width, puzzle->serializedSprite->s_height};
      decoding = true;
    }
    jobs.push_back(std::move(job));
  }
  if (jobs.empty()) return;
  if (decoding) PrepareDecoderOnThisThread();
  RunAll(jobs);
  for (Job& job : jobs) {
    if (!job.error.empty()) {
      Platform::Log::Warning("Unable to show the picture of puzzle " + job.record->guid + ": " +
                             job.error);
      continue;
    }
    if (job.decoded) job.record->AdoptDecodedSprite(std::move(*job.decoded));
    previews_[job.record->guid] = {
        job.record->Sprite(), Platform::Sprite::Whole(Platform::ToTexture(std::move(job.preview)))};
  }
}

std::shared_ptr<Platform::Sprite> PicturePreviews::Get(const PuzzleData& puzzle) const {
  if (!puzzle.HasSprite()) return nullptr;
  const auto it = previews_.find(puzzle.guid);
  if (it == previews_.end() || it->second.source.lock() != puzzle.Sprite()) return nullptr;
  return it->second.sprite;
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
