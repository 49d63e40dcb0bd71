/*
 * Exercises the saved-puzzle browser from stored data to pixels on the screen. The browser tests
 * first write a collection, then start the menu, open the browser by its button or a notification,
 * and read back pages, entries, texts and previews. Tests that need an unusual record edit the
 * save through a DataManager of their own before the menu starts, so the menu meets it as ordinary
 * stored data. Taps go through the real buttons, and the results are read from the browser, from
 * the running data or from the file on disk. The shrinking arithmetic behind the previews is
 * tested directly, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/image/picture_files.h"
#include "platform/log/log.h"
#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "scenes/menu/utilities/picture_previews.h"
#include "utilities/localization/text_key.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Scenes::Menu::Notification;
using Scenes::Menu::UI::LoadElement;
using TestSupport::MenuTest;

// The helpers ask browser() and Slots() anew at each call and keep no page or entry, so they stay
// right after a deletion has rebuilt the pages.
class Browser : public MenuTest {
 protected:
  // The ASSERT returns from Open alone: when the window fails to open, the failure is recorded but
  // the calling test still runs on.
  void Open(int puzzles) {
    // No puzzle is made current, because a single puzzle that is current hides the menu's load
    // button; this way the button is there to tap for a count of one as well.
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
  // Gives the index of the active page, or -1 when none is active. The loop runs through all the
  // pages instead of stopping at the first hit, so a second active page is noticed too.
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
  // With nothing saved the menu hides its load button, so the window is opened by the notification
  // instead of a tap.
  Notify(Notification::ToLoadWindow);
  EXPECT_EQ(browser().NumberOfPages(), 0);
  EXPECT_FALSE(PreviousShown());
  EXPECT_FALSE(NextShown());
}

// An empty browser says so and leads to a new puzzle; it stays out of the way while any
// puzzle is listed, and comes back when the last one is deleted.
TEST_F(Browser, AnEmptyBrowserSaysSoAndOffersANewPuzzle) {
  Save(1, std::nullopt);
  StartMenu();
  Tap(*menu().LoadBtn);
  // An ASSERT, since the next line dereferences it.
  ASSERT_TRUE(browser().EmptyRT);
  EXPECT_FALSE(browser().EmptyRT->ActiveInHierarchy());
  // Deletes the only puzzle while the browser is open, which is the moment the empty message has
  // to appear.
  Tap(*Slots(0)[0][0]->DeleteButton);
  ASSERT_TRUE(data().Puzzles().empty());
  Frame();
  EXPECT_TRUE(browser().EmptyRT->ActiveInHierarchy());
  EXPECT_EQ(browser().EmptyTMP->text, "No saved puzzles yet.");
  EXPECT_EQ(browser().NewTMP->text, "NEW PUZZLE");
  Tap(*browser().NewButton);
  Frames(3);
  EXPECT_EQ(engine().ActiveSceneName(), "New");
}

TEST_F(Browser, SixPuzzlesFillOnePage) {
  // Six is the largest count that still fits one page, two rows of three, so neither paging button
  // has anywhere to lead.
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
  // The seventh puzzle takes the first slot of page 1; the other five slots hold null and read as
  // "-".
  EXPECT_EQ(Titles(1), (Rows{{"Puzzle 7", "-", "-"}, {"-", "-", "-"}}));

  // Opening the browser has already played a click. Forgetting it here means the click found below
  // can only come from the paging button.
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
  // 13 puzzles fill two pages of six and leave one over, so the last page has index 2 and holds a
  // single entry.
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
  // Page 1 starts after six entries, so its slot [0][1] is the eighth puzzle.
  Tap(*Slots(1)[0][1]->DeleteButton);  // "Puzzle 8"
  EXPECT_TRUE(ClickPlayed());
  ASSERT_EQ(data().Puzzles().size(), 12u);
  // Twelve puzzles fill exactly two pages, so the third page has to go, and the entries behind the
  // deleted one each move up a slot: "Puzzle 9" now stands where "Puzzle 8" was.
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
  // Seven less one is six, so the very page being looked at disappears and the browser has to fall
  // back to the one that remains.
  Tap(*Slots(1)[0][0]->DeleteButton);
  EXPECT_EQ(browser().NumberOfPages(), 1);
  EXPECT_FALSE(PreviousShown());
  EXPECT_FALSE(NextShown());
}

TEST_F(Browser, EntryShowsTitleAsEnteredDifficultyWithItsPiecesTheirTurningAndBestTime) {
  // The titles mix lower and upper case to show that they are not recased. 3725 seconds is 1 x
  // 3600 + 2 x 60 + 5, shown as "1:2:5" without leading zeros. "city" has no best time, to reach
  // the dash.
  Save({{.name = "sunset lake", .size = PuzzleSize::XXS, .bestTime = 3725},
        {.name = "Reef", .size = PuzzleSize::L, .background = false, .bestTime = 59},
        {.name = "city", .size = PuzzleSize::S}},
       std::nullopt);
  {
    // "city" was made with turning pieces.
    Utilities::Data::DataManager saved;
    // This manager loads the save just written, only to learn the guid of the third record. Turns
    // are kept in the preferences under that guid, not in the puzzle record, and have to be there
    // before the menu builds its entries.
    saved.Initialize();
    const std::string guid = saved.Puzzles().at(2)->guid;
    Utilities::Preferences::PreferencesStore::Change(
        [&](auto& p) { p.turns[guid] = Utilities::Pieces::DealTurns(guid, 54); });
  }
  StartMenu();
  const auto row = Slots(0)[0];
  struct Expected {
    const char* title;
    const char* difficulty;
    const char* score;
  };
  // A puzzle never finished has no best time, shown as a dash rather than a zero-second one.
  const Expected expected[] = {{"sunset lake", "EASY \u00B7 6", "1:2:5"},
                               {"Reef", "HARD \u00B7 150", "0:0:59"},
                               {"city", "NORMAL \u00B7 54 \u00B7 PIECES TURN", "\u2014"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(row[i]->TitleTMP->text, expected[i].title);
    EXPECT_EQ(row[i]->DifficultyTMP->text, expected[i].difficulty);
    EXPECT_EQ(row[i]->ScoreTMP->text, expected[i].score);
  }
}

// A row of fewer than three entries sits in the middle of the page, a full one spans it.
TEST_F(Browser, ARowOfOneOrTwoEntriesIsCentredOnThePage) {
  // One, two and three give a single row; four gives a full row with a row of one beneath it.
  for (int count : {1, 2, 3, 4}) {
    SCOPED_TRACE(count);
    Save(count, std::nullopt);
    StartMenu();
    Tap(*menu().LoadBtn);
    const float middle = browser().ItemsContentRT->Rect().ScreenBounds().Center().x;
    for (const auto& row : Slots(0)) {
      // The mean of the entries' centres is the middle of the row, however many it has: two
      // entries at middle - d and middle + d average to the middle.
      float sum = 0;
      int entries = 0;
      for (const auto* element : row) {
        if (element == nullptr) continue;
        sum += CentreOf(element->Owner()).x;
        ++entries;
      }
      // Counts up to three leave the second row without entries; it is skipped, which also avoids
      // dividing by zero.
      if (entries > 0) {
        EXPECT_NEAR(sum / entries, middle, 1.0f);
      }
    }
  }
}

// A page's entries are made when the browser comes within one page of it, and their texts are
// fitted when the page is shown: a large collection costs what the pages looked at cost.
TEST_F(Browser, EntriesAreMadeWithinOnePageOfTheShownOneAndFittedWhenShown) {
  Open(40);  // seven pages
  auto filled = [&] {
    std::vector<bool> pages;
    for (const auto& page : browser().GetPages())
      pages.push_back(page->IsFilled());
    return pages;
  };
  // Empty slots are skipped, so a page without entries would count as fitted too. That is why
  // filled() is checked before this is asked about a page.
  auto fitted = [&](int page) {
    for (const auto& row : Slots(page))
      for (LoadElement* e : row)
        if (e != nullptr && e->UnfittedTexts() != nullptr) return false;
    return true;
  };
  // Page 0 is shown, so pages 0 and 1 are within reach. Page 1 has its entries by now, but their
  // texts wait until it is shown.
  EXPECT_EQ(filled(), (std::vector<bool>{true, true, false, false, false, false, false}));
  EXPECT_TRUE(fitted(0));
  EXPECT_FALSE(fitted(1));
  const LoadElement& first = *Slots(0)[0][0];
  // A fitted text has a fixed size, no longer an automatic one, and the title and score of an
  // entry share it.
  EXPECT_FALSE(first.TitleTMP->enableAutoSizing);
  EXPECT_EQ(first.TitleTMP->fontSize, first.ScoreTMP->fontSize);

  Tap(*browser().NextPageButton);
  Tap(*browser().NextPageButton);
  // Pages 0, 1 and 2 have been shown in turn, which reaches as far as page 3. Pages already made
  // stay made after the browser has moved on.
  EXPECT_EQ(filled(), (std::vector<bool>{true, true, true, true, false, false, false}));
  EXPECT_TRUE(fitted(1) && fitted(2));
  EXPECT_FALSE(fitted(3));
  // Three pages of six come before page 3, so its first entry is number 19.
  EXPECT_EQ(Titles(3), (Rows{{"Puzzle 19", "Puzzle 20", "Puzzle 21"},
                             {"Puzzle 22", "Puzzle 23", "Puzzle 24"}}));
  // The entries made late are placed like the first ones.
  EXPECT_EQ(Slots(2)[1][2]->Owner().Parent()->Rect().anchoredPosition,
            Slots(0)[1][2]->Owner().Parent()->Rect().anchoredPosition);
}

TEST_F(Browser, PlayButtonMakesThePuzzleCurrentAndPlaysIt) {
  // The first puzzle is current and the third will be played, so a tap that failed to change the
  // current puzzle would show.
  Save(3, 0);
  StartMenu();
  Tap(*menu().LoadBtn);
  const std::string chosen = data().Puzzles().at(2)->guid;
  Tap(*Slots(0)[0][2]->LoadButton);
  EXPECT_EQ(data().CurrentPuzzle()->guid, chosen);
  // The file is read only once pending saves are finished. A separate LocalData then loads it, so
  // the check is made on what was stored and not on what the running menu has in memory.
  data().WaitForSaves();
  Utilities::Data::LocalData file;
  file.Load();
  EXPECT_EQ(file.currentPuzzle->guid, chosen);
  Frames(3);
  EXPECT_EQ(engine().ActiveSceneName(), "Game");
}

// --- pictures -----------------------------------------------------------------------------

TEST_F(Browser, PreviewsAreMadeForThePageShownAndItsNeighboursOnly) {
  Save(20, std::nullopt);  // four pages
  {
    Utilities::Data::DataManager writer;
    writer.Initialize();
    // Gives the first puzzle a picture of 1500 x 1000, larger than a preview may be, so that
    // shrinking and the kept 3:2 shape can be checked below.
    writer.Puzzles()[0]->Set("Big", PuzzleSize::XS, *Picture(0, 1500, 1000), true);
    writer.Save();
  }
  StartMenu();
  // Looks up the puzzle and its preview state at each call, so the same lambda serves before
  // opening, after opening and after paging.
  auto state = [&](int index) { return browser().Previews->Get(*data().Puzzles()[index]).state; };
  using State = Scenes::Menu::Utilities::PicturePreviews::State;
  // A closed browser decodes nothing.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(state(i), State::Missing) << i;

  Tap(*menu().LoadBtn);
  browser().Previews->WaitForAll();
  Frame();
  // Page 0 is shown and page 1 is its neighbour: indices 0 to 11 are ready, 12 to 19 are
  // untouched.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(state(i), i < 12 ? State::Ready : State::Missing) << i;
  const Platform::Image& preview = *Slots(0)[0][0]->PreviewImage;
  ASSERT_TRUE(preview.DrawEnabled());
  const Platform::Texture& small = *preview.sprite->texture;
  EXPECT_LE(small.Width(), Scenes::Menu::Utilities::PicturePreviews::kMaxWidth);
  EXPECT_LE(small.Height(), Scenes::Menu::Utilities::PicturePreviews::kMaxHeight);
  // The tolerance leaves room for rounding the width and height to whole pixels.
  EXPECT_NEAR(static_cast<double>(small.Width()) / small.Height(), 1.5, 0.02);
  EXPECT_EQ(small.GetPixel(3, 3), Picture(0)->texture->GetPixel(0, 0));  // its colour kept
  // The records keep only their stored bytes.
  for (const auto& puzzle : data().Puzzles())
    EXPECT_FALSE(puzzle->HasSprite());

  // Two pages on, the first page is out of reach and lets its previews go.
  Tap(*browser().NextPageButton);
  Tap(*browser().NextPageButton);
  browser().Previews->WaitForAll();
  Frame();
  // Page 2 is shown, so pages 1 to 3 are in reach: indices 6 to 19 are ready, the last page
  // holding only 18 and 19.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(state(i), i < 6 ? State::Missing : State::Ready) << i;
  EXPECT_EQ(Slots(0)[0][0]->PreviewImage->sprite, nullptr);
  EXPECT_TRUE(Slots(2)[0][0]->PreviewImage->DrawEnabled());
}

// The name becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores. The bytes replace a puzzle's stored picture as they are.
struct BrokenPictureCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

// Adds the parameter to the Browser fixture, so its helpers can be used beside GetParam().
class BrokenPicture : public Browser, public testing::WithParamInterface<BrokenPictureCase> {};

TEST_P(BrokenPicture, StillShowsItsEntryAndPlayingItComesBackToTheMenu) {
  Save(3, std::nullopt);
  {
    Utilities::Data::DataManager writer;
    writer.Initialize();
    // The middle of three puzzles gets the bad bytes, so the entries on both sides can show that
    // one broken picture does not affect its neighbours.
    writer.Puzzles()[1]->serializedSprite->SetBytes(GetParam().bytes);
    writer.Save();
  }
  // Capturing starts before the menu does, so a warning is caught however early the preview is
  // attempted.
  Platform::LogCapture log;
  StartMenu();
  Tap(*menu().LoadBtn);
  browser().Previews->WaitForAll();
  Frame();
  const std::string guid = data().Puzzles()[1]->guid;
  EXPECT_TRUE(
      log.Contains(Platform::LogLevel::Warning, "Unable to show the picture of puzzle " + guid));
  const auto row = Slots(0)[0];
  ASSERT_NE(row[1], nullptr);
  EXPECT_EQ(row[1]->TitleTMP->text, "Puzzle 2");
  EXPECT_FALSE(row[1]->PreviewImage->DrawEnabled());
  EXPECT_TRUE(row[1]->PlaceholderImage->DrawEnabled());
  for (LoadElement* other : {row[0], row[2]}) {
    EXPECT_TRUE(other->PreviewImage->DrawEnabled());
    EXPECT_FALSE(other->PlaceholderImage->DrawEnabled());
  }

  // Playing it comes back to the menu, the record kept as it was.
  Tap(*row[1]->LoadButton);
  Frames(4);
  EXPECT_EQ(engine().ActiveSceneName(), "Menu");
  EXPECT_TRUE(
      log.Contains(Platform::LogLevel::Warning, "Unable to open the picture of puzzle " + guid));
  ASSERT_TRUE(Utilities::UI::Notice::S);
  EXPECT_TRUE(Utilities::UI::Notice::S->IsShown());
  EXPECT_EQ(Utilities::UI::Notice::S->Text(),
            Utilities::Manager::Manager::S->LocalizationManager->Get(
                Utilities::Localization::TextKey::PICTURE_NOT_OPENED));
  ASSERT_EQ(data().Puzzles().size(), 3u);
  // The failed attempt must neither remove the puzzle nor rewrite its picture, so the stored bytes
  // are compared with those of the case.
  EXPECT_EQ(*data().Puzzles()[1]->serializedSprite->Bytes(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Browser, BrokenPicture,
    testing::Values(
        BrokenPictureCase{"NotAPicture", std::vector<std::uint8_t>(64, 7)},
        BrokenPictureCase{"PngClaiming20000x20000", TestSupport::PngClaiming(20000, 20000)},
        BrokenPictureCase{"FormatNoSaveHolds", {'q', 'o', 'i', 'f', 0, 0, 0, 2, 0, 0, 0, 2, 4, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PicturePreviews, ShrinkAveragesBlocksOfThePicturesRectangle) {
  // 4 x 4, memory rows top-down; the picture is the bottom-left 4 x 2 (the bottom two rows).
  const Platform::Rgba a{0, 0, 0, 255}, b{200, 100, 50, 255}, top{255, 255, 255, 255};
  const std::vector<Platform::Rgba> pixels{top, top, top, top, top, top, top, top,
                                           a,   b,   b,   b,   a,   b,   b,   b};
  // The 4 x 2 rectangle has to fit 2 x 2 and keep its shape, so both sides are halved: each output
  // pixel averages a 2 x 2 block and the result is 2 x 1. The first block holds two a and two b,
  // hence (0 + 200) / 2 = 100 for red; the second is b throughout. Reading the top rows by mistake
  // would bring in white.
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

namespace {

// On an upright phone the page's six entries stand in three rows of two, in reading order and
// drawn larger than two rows of three would be; lying down, they keep two rows of three.
TEST_F(Browser, AnUprightScreenShowsThreeRowsOfTwoLargerEntriesInReadingOrder) {
  struct Shape {
    Platform::Vector2 size;
    int columns;
  };
  // Empty only during the first round, which is the lying-down screen, so the order of the shapes
  // below matters: the button's height is checked from the second round on.
  std::optional<float> lyingDownButton;
  for (const Shape shape : {Shape{{2340, 1080}, 3}, Shape{{1080, 2400}, 2}}) {
    SCOPED_TRACE(testing::Message() << shape.size.x << "x" << shape.size.y);
    engine().SetScreenSize(shape.size);
    Open(6);
    Frames(2);
    // Slots keeps its rows of three on an upright screen as well; only the positions change.
    // Flattening them therefore gives puzzle order for both shapes.
    std::vector<Platform::Rect> entries;
    for (const auto& row : Slots(0))
      for (LoadElement* element : row)
        if (element != nullptr) entries.push_back(element->Owner().Rect().ScreenBounds());
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Platform::Rect& e = entries[i];
      EXPECT_TRUE(e.x >= 0 && e.y >= 0 && e.x + e.width <= shape.size.x &&
                  e.y + e.height <= shape.size.y)
          << "entry " << i << " leaves the screen";
      if (i == 0) continue;
      // Each entry is compared with the one before it. With three columns, index 3 starts a new
      // row; with two, indices 2 and 4 do.
      const Platform::Rect& before = entries[i - 1];
      // Screen y grows upwards: a new visual row lies lower on the screen.
      if (i % static_cast<std::size_t>(shape.columns) == 0) {
        // The upper edge of this entry may reach at most one pixel above the lower edge of the one
        // before.
        EXPECT_LT(e.y + e.height, before.y + 1) << "entry " << i << " starts a row below";
      } else {
        EXPECT_NEAR(e.y, before.y, 0.5f) << "entry " << i << " shares its row";
        EXPECT_GT(e.x, before.x + before.width) << "entry " << i << " lies right of the one before";
      }
    }
    const float button = Slots(0)[0][0]->LoadButton->Owner().Rect().ScreenBounds().height;
    if (!lyingDownButton) {
      lyingDownButton = button;
    } else {
      EXPECT_GE(button, 79) << "the play button is a finger's target on a phone";
    }
  }
}

TEST_F(Browser, UprightTheLastEntryOfAnOddCountStandsInTheMiddle) {
  engine().SetScreenSize({1080, 2400});
  Open(5);
  Frames(2);
  const float middle = browser().ItemsContentRT->Rect().ScreenBounds().Center().x;
  // Slot [1][1] is the fifth puzzle. In rows of two it is left alone in the third row, while the
  // fourth, slot [1][0], ends the second row.
  EXPECT_NEAR(CentreOf(Slots(0)[1][1]->Owner()).x, middle, 1.0f);
  EXPECT_GT(CentreOf(Slots(0)[1][0]->Owner()).x, middle + 100);  // the fourth, on the right
}

}  // namespace
