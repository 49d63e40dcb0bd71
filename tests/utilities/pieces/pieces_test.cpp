#include "utilities/pieces/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "platform/work/main_loop_work.h"
#include "platform/work/thread_pool.h"
#include "platform/work/work.h"

namespace Scenes::Game::Objects {
namespace {

// The masks decoded in the background are the files' own pixels, the same masks whether or
// not the decoding had finished when they were asked for, and they stay decoded for the run.
// (The cache lives for the process: each test runs in one of its own.)
class PreparedPieces : public testing::TestWithParam<bool> {
 protected:
  PreparedPieces() {
    previous_ =
        Platform::Work::SetShared(GetParam() ? std::shared_ptr<Platform::Work::WorkService>(
                                                   std::make_shared<Platform::Work::ThreadPool>(2))
                                             : std::make_shared<Platform::Work::MainLoopWork>());
  }
  ~PreparedPieces() override { Platform::Work::SetShared(previous_); }
  std::shared_ptr<Platform::Work::WorkService> previous_;
};

TEST_P(PreparedPieces, AreTheShippedMasksPixelForPixel) {
  Pieces::Prepare();
  Pieces::Prepare();  // a second call starts nothing more
  const std::shared_ptr<Pieces> pieces = Pieces::Load();
  const struct {
    const char* file;
    std::shared_ptr<Platform::Sprite> sprite;
  } masks[] = {{"border.png", pieces->Border},
               {"in.png", pieces->SquarePair.In},
               {"out.png", pieces->SquarePair.Out}};
  for (const auto& mask : masks) {
    SCOPED_TRACE(mask.file);
    ASSERT_NE(mask.sprite, nullptr);
    const auto expected =
        Platform::DecodeTextureFile(Platform::AssetPath(std::string("pieces/") + mask.file));
    ASSERT_EQ(mask.sprite->texture->Width(), expected->Width());
    ASSERT_EQ(mask.sprite->texture->Height(), expected->Height());
    EXPECT_TRUE(std::equal(expected->Data().begin(), expected->Data().end(),
                           mask.sprite->texture->Data().begin()));
  }
  EXPECT_EQ(Pieces::Load(), pieces);
  Pieces::Prepare();
  EXPECT_EQ(Pieces::Load(), pieces);
}

INSTANTIATE_TEST_SUITE_P(Work, PreparedPieces, testing::Bool(), [](const auto& param) {
  return param.param ? std::string("OnThreads") : std::string("OnTheMainLoop");
});

}  // namespace
}  // namespace Scenes::Game::Objects
