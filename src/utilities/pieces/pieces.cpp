/*
 * Decodes the three edge masks into one set that the callers of Load share, and hands out the two
 * complementary ones in random order.
 */
#include "utilities/pieces/pieces.h"

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "platform/random/random.h"

namespace Scenes::Game::Objects {

std::pair<std::shared_ptr<Platform::Sprite>, std::shared_ptr<Platform::Sprite>>
Pieces::GetShuffledPair() const {
  if (Platform::Random::Range(0, 2) == 1) return {SquarePair.Out, SquarePair.In};
  return {SquarePair.In, SquarePair.Out};
}

std::shared_ptr<Pieces> Pieces::Load() {
  // Holds no ownership: the set lives as long as some caller keeps it, and a call after the last
  // one lets go decodes the files again.
  static std::weak_ptr<Pieces> cached;
  if (auto pieces = cached.lock()) return pieces;
  auto load = [](const char* name) {
    return Platform::Sprite::Whole(
        Platform::DecodeTextureFile(Platform::AssetPath(std::string("pieces/") + name)));
  };
  auto pieces = std::make_shared<Pieces>();
  pieces->Border = load("border.png");
  pieces->SquarePair.In = load("in.png");
  pieces->SquarePair.Out = load("out.png");
  cached = pieces;
  return pieces;
}

}  // namespace Scenes::Game::Objects
