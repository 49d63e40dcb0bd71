#include "utilities/pieces/pieces.h"

#include <array>
#include <string>

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "platform/random/random.h"
#include "platform/work/work.h"

namespace Scenes::Game::Objects {
namespace {

constexpr std::array<const char*, 3> kFiles = {"border.png", "in.png", "out.png"};

std::shared_ptr<Platform::Sprite> Decode(const char* name) {
  return Platform::Sprite::Whole(
      Platform::DecodeTextureFile(Platform::AssetPath(std::string("pieces/") + name)));
}

void Place(Pieces& pieces, std::size_t file, std::shared_ptr<Platform::Sprite> sprite) {
  if (file == 0) pieces.Border = std::move(sprite);
  if (file == 1) pieces.SquarePair.In = std::move(sprite);
  if (file == 2) pieces.SquarePair.Out = std::move(sprite);
}

// Written by the job's steps (one file each, so that a main loop without threads pays for one
// at a time), read on the main thread once the job has finished.
struct Decoding {
  std::shared_ptr<Pieces> pieces = std::make_shared<Pieces>();
  std::size_t next = 0;
};

// Main thread only.
struct Cache {
  std::shared_ptr<Pieces> decoded;
  std::shared_ptr<Platform::Work::WorkService> service;
  Platform::Work::JobRef job;
  std::shared_ptr<Decoding> decoding;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

std::pair<std::shared_ptr<Platform::Sprite>, std::shared_ptr<Platform::Sprite>>
Pieces::GetShuffledPair() const {
  if (Platform::Random::Range(0, 2) == 1) return {SquarePair.Out, SquarePair.In};
  return {SquarePair.In, SquarePair.Out};
}

void Pieces::Prepare() {
  Cache& cache = TheCache();
  if (cache.decoded || cache.job) return;
  cache.service = Platform::Work::Shared();
  cache.decoding = std::make_shared<Decoding>();
  cache.job = cache.service->Submit(
      "piece shapes", [decoding = cache.decoding](Platform::Work::SteadyClock::time_point) {
        Place(*decoding->pieces, decoding->next, Decode(kFiles[decoding->next]));
        return ++decoding->next == kFiles.size() ? Platform::Work::Next::Done()
                                                 : Platform::Work::Next::Again();
      });
}

std::shared_ptr<Pieces> Pieces::Load() {
  Cache& cache = TheCache();
  if (cache.decoded) return cache.decoded;
  if (cache.job) {
    cache.service->Finish(cache.job);
    if (cache.job->GetState() == Platform::Work::Job::State::Done)
      cache.decoded = std::move(cache.decoding->pieces);
    cache.job.reset();
    cache.service.reset();
    cache.decoding.reset();
    if (cache.decoded) return cache.decoded;
  }
  // Not prepared, or the preparation failed: decoded here, where a missing file is the
  // caller's to hear of.
  auto pieces = std::make_shared<Pieces>();
  for (std::size_t file = 0; file < kFiles.size(); ++file)
    Place(*pieces, file, Decode(kFiles[file]));
  cache.decoded = std::move(pieces);
  return cache.decoded;
}

}  // namespace Scenes::Game::Objects
