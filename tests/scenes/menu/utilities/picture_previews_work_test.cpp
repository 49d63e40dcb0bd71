#include <gtest/gtest.h>

#include <memory>

#include "platform/work/main_loop_work.h"
#include "scenes/menu/utilities/picture_previews.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/data/save_folder.h"

namespace Scenes::Menu::Utilities {
namespace {

using ::Utilities::Data::PuzzleData;
using State = PicturePreviews::State;

// The frame's collection of finished previews, called by hand.
struct Previews : PicturePreviews {
  using PicturePreviews::OnUpdate;
};

std::shared_ptr<PuzzleData> Puzzle(const char* guid, std::uint32_t seed) {
  auto puzzle = std::make_shared<PuzzleData>(guid);
  puzzle->Set(guid, Scenes::Game::PuzzleSize::S,
              *::Utilities::Data::Testing::TestPicture(60, 40, seed), true);
  return puzzle;
}

// On the main loop each step is seen: one step makes one preview of a picture held decoded.
TEST(PicturePreviewsWork, TheMostUrgentRequestIsMadeFirstAndADroppedOneNever) {
  auto work = std::make_shared<Platform::Work::MainLoopWork>();
  Previews previews;
  previews.work = work;
  const auto a = Puzzle("a", 1), b = Puzzle("b", 2), c = Puzzle("c", 3);
  previews.Request(*a, 30, 20, 5);
  previews.Request(*b, 30, 20, 0);
  previews.Request(*c, 30, 20, 1);
  const auto step = [&] {
    work->RunSlices(std::chrono::microseconds(0));
    previews.OnUpdate();
  };
  step();
  EXPECT_EQ(previews.Get(*b).state, State::Ready);
  EXPECT_EQ(previews.Get(*a).state, State::Decoding);
  EXPECT_EQ(previews.Get(*c).state, State::Decoding);

  previews.Request(*a, 30, 20, 0);  // now wanted first: it only takes the new priority
  step();
  EXPECT_EQ(previews.Get(*a).state, State::Ready);
  EXPECT_EQ(previews.Get(*c).state, State::Decoding);

  const PuzzleData* keep[] = {a.get(), b.get()};
  previews.KeepOnly(keep);
  previews.WaitForAll();
  EXPECT_EQ(previews.Get(*c).state, State::Missing);
  EXPECT_EQ(previews.Get(*a).state, State::Ready);
  EXPECT_EQ(previews.Get(*b).state, State::Ready);
  EXPECT_FALSE(work->SecondsUntilSlice()) << "every job has ended";
}

}  // namespace
}  // namespace Scenes::Menu::Utilities
