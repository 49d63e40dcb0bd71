// Faults the random player found, each pinned down by the smallest run that shows it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/gallery/gallery.h"
#include "platform/log/log.h"
#include "support/play_fixture.h"

namespace {

class FoundByMonkey : public TestSupport::GameTest {
 protected:
  ~FoundByMonkey() override { Platform::Gallery::SetStartupPicture(std::nullopt); }
};

// `tessellary ""` names an empty picture: the creation scene opens as if nothing was picked.
TEST_F(FoundByMonkey, AnEmptyStartupPictureIsNoPick) {
  Platform::LogCapture log;
  Platform::Gallery::SetStartupPicture("");
  Start("New");
  Frames(3);
  EXPECT_EQ(log.Messages(Platform::LogLevel::Error), std::vector<std::string>{});
}

class FoundByMonkeyInPlay : public TestSupport::PlayTest {
 protected:
  // A current puzzle on a picture of this size.
  static void SaveOn(int width, int height, Scenes::Game::PuzzleSize size) {
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Tiny", size, *Picture(width, height), true);
    data.CreatePuzzle(puzzle);
  }
};

// A picture narrower or lower than the grid (a 12 x 9 photo, cropped whole) still makes a board
// of every piece, as the creation scene lets the player start it.
TEST_F(FoundByMonkeyInPlay, APictureSmallerThanTheGridStillBuildsItsBoard) {
  Platform::LogCapture log;
  SaveOn(12, 9, Scenes::Game::PuzzleSize::XL);
  Start("Game");
  Frames(2);
  EXPECT_EQ(log.Messages(Platform::LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(static_cast<int>(model().PiecesAvailable.size()), model().NumberOfPieces());
}

}  // namespace
