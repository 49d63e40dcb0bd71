// Small copies of the saved puzzles' pictures, for the browser's entries, which show a picture
// far smaller than it is stored. Preparing a list decodes every picture that no record holds
// yet on worker threads, all at once; each record then keeps its full picture, so nothing
// decodes it again in this run (the play scene uses it as it is), and the browser draws the
// small copy. Threads decode PNG bytes into pixel buffers only; textures and records are
// touched on the calling (main) thread, after the workers are done.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "utilities/data/puzzle_data.h"

namespace Scenes::Menu::Utilities {

class PicturePreviews : public Platform::Component {
 public:
  // The largest preview: an entry's picture is about 340 x 226 layout units, which is 480 x 320
  // pixels on a tablet's screen.
  static constexpr int kMaxWidth = 480;
  static constexpr int kMaxHeight = 320;

  // Makes the previews that are missing; returns when all are made. A picture that does not
  // decode gets no preview (a warning in the log) and leaves the others unharmed.
  void Prepare(std::span<const std::shared_ptr<::Utilities::Data::PuzzleData>> puzzles);
  // The preview of a prepared record, or null.
  std::shared_ptr<Platform::Sprite> Get(const ::Utilities::Data::PuzzleData& puzzle) const;

  // The picture's rectangle `region` (pixels from the bottom-left corner, as sprites count)
  // of a top-down RGBA image, averaged down to fit within maxWidth x maxHeight with its
  // aspect; a region that fits already is copied as it is.
  static Platform::DecodedImage Shrink(std::span<const Platform::Rgba> topDownPixels, int width,
                                       int height, Platform::Rect region, int maxWidth,
                                       int maxHeight);

 private:
  struct Preview {
    std::weak_ptr<const Platform::Sprite> source;  // the full picture it was made from
    std::shared_ptr<Platform::Sprite> sprite;
  };
  std::unordered_map<std::string, Preview> previews_;  // by guid
};

}  // namespace Scenes::Menu::Utilities
