// Small copies of the saved puzzles' pictures, for the browser's entries, made when they are
// asked for: the browser asks for the page it shows first, then its neighbours. Jobs of the work
// service (on workers, or in the main loop's slices) decode a record's stored picture, average it
// down to the size it is drawn at and free the full pixels; each job takes the most urgent
// request waiting when it starts. Textures are made on the main thread when the frame collects
// the results. A
// preview not made yet reads as Decoding, a picture that does not decode as Failed (its entry
// stays, with a placeholder). Previews of pages out of reach are dropped, so memory follows
// what is on screen, not the size of the collection.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "platform/work/work.h"
#include "utilities/data/puzzle_data.h"

namespace Scenes::Menu::Utilities {

class PicturePreviews : public Platform::Component {
 public:
  // The preview's size when the entry's drawn size is not known yet: an entry's picture is
  // about 340 x 226 layout units, which is 480 x 320 pixels on a tablet's screen.
  static constexpr int kMaxWidth = 480;
  static constexpr int kMaxHeight = 320;

  enum class State { Missing, Decoding, Ready, Failed };
  struct Preview {
    State state = State::Missing;
    std::shared_ptr<Platform::Sprite> sprite;  // when Ready
  };

  // Asks for the record's preview, at most width x height pixels; a lower `priority` is made
  // first. A preview asked for already only takes the new priority (if it still waits).
  void Request(const ::Utilities::Data::PuzzleData& puzzle, int width, int height, int priority);
  Preview Get(const ::Utilities::Data::PuzzleData& puzzle) const;
  // Drops the previews and waiting requests of every record not in `keep`.
  void KeepOnly(std::span<const ::Utilities::Data::PuzzleData* const> keep);
  // Blocks until every request is decoded (on the main loop: decodes them now), then takes the
  // results in (tests, benchmarks).
  void WaitForAll();

  // The picture's rectangle `region` (pixels from the bottom-left corner, as sprites count)
  // of a top-down RGBA image, averaged down to fit within maxWidth x maxHeight with its
  // aspect; a region that fits already is copied as it is.
  static Platform::DecodedImage Shrink(std::span<const Platform::Rgba> topDownPixels, int width,
                                       int height, Platform::Rect region, int maxWidth,
                                       int maxHeight);

  ~PicturePreviews() override;

  // Where the decodes run; the game's own service unless a test sets another before the first
  // request.
  std::shared_ptr<Platform::Work::WorkService> work = Platform::Work::Shared();

 protected:
  void OnUpdate() override;  // takes finished previews in
  void OnDestroy() override;

 private:
  struct Wanted {
    std::string guid;
    std::uint64_t ticket = 0;
    std::shared_ptr<const ::Utilities::Data::SerializedSprite> stored;
    std::shared_ptr<const Platform::Sprite> held;  // a picture the record holds decoded
    int width = 0;
    int height = 0;
    int priority = 0;
  };
  struct Finished {
    std::string guid;
    std::uint64_t ticket = 0;
    Platform::DecodedImage preview;
    std::string error;
  };
  struct Entry {
    const void* source = nullptr;  // the stored picture the preview is of
    std::uint64_t ticket = 0;
    State state = State::Missing;
    std::shared_ptr<Platform::Sprite> sprite;
  };
  // What the jobs share with the main thread; guarded by `mutex`.
  struct Queue {
    std::mutex mutex;
    std::vector<Wanted> waiting;
    std::vector<Finished> finished;
    bool stopping = false;
  };
  class Decode;

  void Stop();
  void TakeFinished();

  std::unordered_map<std::string, Entry> entries_;  // by guid; main thread only
  std::uint64_t nextTicket_ = 1;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
  std::vector<Platform::Work::JobRef> jobs_;  // one for each request, until it has finished
};

}  // namespace Scenes::Menu::Utilities
