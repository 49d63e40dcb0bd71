#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "scenes/menu/utilities/picture_previews.h"

namespace {

using Scenes::Menu::Notification;
using Scenes::Menu::UI::LoadElement;
using TestSupport::MenuTest;

class Browser : public MenuTest {
 protected:
  void Open(int puzzles) {
    Save(puzzles, std::nullopt);
    StartMenu();
    Tap(*menu().LoadBtn);
    ASSERT_FALSE(browser().IsClosed());
  }
  bool PreviousShown() { return browser().PreviousPageButton->Owner().ActiveSelf(); }
  bool NextShown() { return browser().NextPageButton->Owner().ActiveSelf(); }
  // The titles in the page's slots, row by row; "-" for an empty slot.
  std::vector<std::vector<std::string>> Titles(int page) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : Slots(page)) {
      std::vector<std::string> titles;
      for (LoadElement* e : row)
        titles.push_back(e != nullptr ? e->TitleTMP->text : "-");
      rows.push_back(titles);
    }
    return rows;
  }
  int ShownPage() {
    int shown = -1;
    const auto pages = browser().GetPages();
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i]->Owner().ActiveSelf()) {
        EXPECT_EQ(shown, -1) << "two pages shown";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  using Rows = std::vector<std::vector<std::string>>;
};

TEST_F(Browser, EmptySaveHasNoPageAndNoPaging) {
  Save(0, std::nullopt);
  StartMenu();
  Notify(Notification::ToLoadWindow);
  EXPECT_EQ(browser().NumberOfPages(), 0);
  EXPECT_FALSE(PreviousShown());
  EXPECT_FALSE(NextShown());
}

TEST_F(Browser, SixPuzzlesFillOnePage) {
  Open(6);
  ASSERT_EQ(browser().NumberOfPages(), 1);
  EXPECT_EQ(Titles(0),
            (Rows{{"Puzzle 1", "Puzzle 2", "Puzzle 3"}, {"Puzzle 4", "Puzzle 5", "Puzzle 6"}}));
  EXPECT_FALSE(PreviousShown());
  EXPECT_FALSE(NextShown());
}

TEST_F(Browser, SeventhPuzzleStartsASecondPageAndPagingFollowsThePage) {
  Open(7);
  ASSERT_EQ(browser().NumberOfPages(), 2);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_FALSE(PreviousShown());
  EXPECT_TRUE(NextShown());
  EXPECT_EQ(Titles(1), (Rows{{"Puzzle 7", "-", "-"}, {"-", "-", "-"}}));

  ForgetSounds();
  Tap(*browser().NextPageButton);
  EXPECT_TRUE(ClickPlayed());
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_EQ(browser().CurrentPage(), 1);
  EXPECT_TRUE(PreviousShown());
  EXPECT_FALSE(NextShown());
  Tap(*browser().PreviousPageButton);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_FALSE(PreviousShown());
  EXPECT_TRUE(NextShown());
}

TEST_F(Browser, ThirteenPuzzlesTakeThreePagesReachedByTwoNexts) {
  Open(13);
  ASSERT_EQ(browser().NumberOfPages(), 3);
  Tap(*browser().NextPageButton);
  Tap(*browser().NextPageButton);
  EXPECT_EQ(ShownPage(), 2);
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(PreviousShown());
  EXPECT_EQ(Titles(2), (Rows{{"Puzzle 13", "-", "-"}, {"-", "-", "-"}}));
}

TEST_F(Browser, DeletingOnTheSecondPageRebuildsAndShowsTheFirst) {
  Open(13);
  Tap(*browser().NextPageButton);
  ForgetSounds();
  Tap(*Slots(1)[0][1]->DeleteButton);  // "Puzzle 8"
  EXPECT_TRUE(ClickPlayed());
  ASSERT_EQ(data().Puzzles().size(), 12u);
  EXPECT_EQ(browser().NumberOfPages(), 2);
  EXPECT_EQ(ShownPage(), 0);
  EXPECT_EQ(browser().CurrentPage(), 0);
  EXPECT_FALSE(PreviousShown());
  EXPECT_TRUE(NextShown());
  EXPECT_EQ(Titles(1),
            (Rows{{"Puzzle 7", "Puzzle 9", "Puzzle 10"}, {"Puzzle 11", "Puzzle 12", "Puzzle 13"}}));
  // The browser stays open on the rebuilt pages.
  EXPECT_FALSE(browser().IsClosed());
}

TEST_F(Browser, DeletingTheSeventhOfSevenLeavesOnePage) {
  Open(7);
  Tap(*browser().NextPageButton);
  Tap(*Slots(1)[0][0]->DeleteButton);
  EXPECT_EQ(browser().NumberOfPages(), 1);
  EXPECT_FALSE(PreviousShown());
  EXPECT_FALSE(NextShown());
}

TEST_F(Browser, EntryShowsTitleAsEnteredDifficultyInUpperCaseAndBestTime) {
  Save({{.name = "sunset lake", .size = PuzzleSize::XXS, .bestTime = 3725},
        {.name = "Reef", .size = PuzzleSize::L, .background = false, .bestTime = 59},
        {.name = "city", .size = PuzzleSize::S}},
       std::nullopt);
  StartMenu();
  const auto row = Slots(0)[0];
  struct Expected {
    const char* title;
    const char* difficulty;
    const char* score;
  };
  const Expected expected[] = {
      {"sunset lake", "EASY", "1:2:5"}, {"Reef", "HARD", "0:0:59"}, {"city", "NORMAL", "0:0:0"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(row[i]->TitleTMP->text, expected[i].title);
    EXPECT_EQ(row[i]->DifficultyTMP->text, expected[i].difficulty);
    EXPECT_EQ(row[i]->ScoreTMP->text, expected[i].score);
  }
}

TEST_F(Browser, PlayButtonMakesThePuzzleCurrentAndPlaysIt) {
  Save(3, 0);
  StartMenu();
  Tap(*menu().LoadBtn);
  const std::string chosen = data().Puzzles().at(2)->guid;
  Tap(*Slots(0)[0][2]->LoadButton);
  EXPECT_EQ(data().CurrentPuzzle()->guid, chosen);
  Utilities::Data::LocalData file;
  file.Load();
  EXPECT_EQ(file.currentPuzzle->guid, chosen);
  Frames(3);
  EXPECT_EQ(engine().ActiveSceneName(), "Game");
}

// --- pictures -----------------------------------------------------------------------------

TEST_F(Browser, EveryPictureIsDecodedOnceAndEntriesShowASmallCopy) {
  Save(8, std::nullopt);
  // Large pictures for two of them, so their previews must be smaller than the pictures.
  {
    Utilities::Data::DataManager writer;
    writer.Initialize();
    for (int i : {0, 7})
      writer.Puzzles()[i]->Set("Big", PuzzleSize::XS, *Picture(i, 1500, 1000), true);
    writer.Save();
  }
  StartMenu();
  std::vector<std::shared_ptr<Platform::Sprite>> pictures;
  for (const auto& puzzle : data().Puzzles()) {
    ASSERT_TRUE(puzzle->HasSprite());
    pictures.push_back(puzzle->Sprite());
  }
  const Platform::Sprite& big = *Slots(0)[0][0]->PreviewImage->sprite;
  EXPECT_LE(big.texture->Width(), Scenes::Menu::Utilities::PicturePreviews::kMaxWidth);
  EXPECT_LE(big.texture->Height(), Scenes::Menu::Utilities::PicturePreviews::kMaxHeight);
  EXPECT_NE(big.texture, pictures[0]->texture);
  EXPECT_EQ(pictures[0]->texture->Width(), 1500);
  // The copy keeps the picture's colour.
  EXPECT_EQ(big.texture->GetPixel(3, 3), pictures[0]->texture->GetPixel(30, 30));

  // A deletion rebuilds every page without decoding anything again.
  Tap(*menu().LoadBtn);
  Tap(*Slots(0)[0][1]->DeleteButton);
  for (std::size_t i = 0; i < data().Puzzles().size(); ++i)
    EXPECT_EQ(data().Puzzles()[i]->Sprite(), pictures[i == 0 ? 0 : i + 1]);
  EXPECT_EQ(Slots(1)[0][0]->PreviewImage->sprite->texture->Width(),
            Scenes::Menu::Utilities::PicturePreviews::kMaxWidth);
}

TEST_F(Browser, APictureThatDoesNotDecodeLeavesItsEntryWithoutAPicture) {
  Save(3, std::nullopt);
  {
    Utilities::Data::DataManager writer;
    writer.Initialize();
    writer.Puzzles()[1]->serializedSprite->bytes.assign(64, 7);
    writer.Save();
  }
  Platform::LogCapture log;
  StartMenu();
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning,
                           "Unable to show the picture of puzzle " + data().Puzzles()[1]->guid));
  const auto row = Slots(0)[0];
  EXPECT_TRUE(row[0]->PreviewImage->DrawEnabled());
  EXPECT_FALSE(row[1]->PreviewImage->DrawEnabled());
  EXPECT_TRUE(row[2]->PreviewImage->DrawEnabled());
  // It can still be deleted.
  Tap(*menu().LoadBtn);
  Tap(*row[1]->DeleteButton);
  EXPECT_EQ(data().Puzzles().size(), 2u);
}

TEST(PicturePreviews, ShrinkAveragesBlocksOfThePicturesRectangle) {
  // 4 x 4, memory rows top-down; the picture is the bottom-left 4 x 2 (the bottom two rows).
  const Platform::Rgba a{0, 0, 0, 255}, b{200, 100, 50, 255}, top{255, 255, 255, 255};
  const std::vector<Platform::Rgba> pixels{top, top, top, top, top, top, top, top,
                                           a,   b,   b,   b,   a,   b,   b,   b};
  const auto out =
      Scenes::Menu::Utilities::PicturePreviews::Shrink(pixels, 4, 4, {0, 0, 4, 2}, 2, 2);
  ASSERT_EQ(out.width, 2);
  ASSERT_EQ(out.height, 1);
  EXPECT_EQ(out.pixels[0], (Platform::Rgba{100, 50, 25, 255}));
  EXPECT_EQ(out.pixels[1], b);
  // A rectangle that fits already is copied unchanged.
  const auto same =
      Scenes::Menu::Utilities::PicturePreviews::Shrink(pixels, 4, 4, {0, 0, 4, 4}, 8, 8);
  EXPECT_EQ(same.pixels, pixels);
}

}  // namespace
