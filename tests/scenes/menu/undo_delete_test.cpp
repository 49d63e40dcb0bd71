/*
 * Deletes puzzles in the load window and follows the notice that offers UNDO, once taking the
 * offer and once letting it run out. Each test writes its save before the menu starts, since the
 * menu loads it then.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "scenes/menu/application.h"
#include "scenes/menu/menu_fixture.h"
#include "utilities/ui_kit/notice.h"

namespace {

using TestSupport::MenuTest;
using Utilities::UI::Notice;

class UndoDelete : public MenuTest {
 protected:
  static std::string SaveBytes() {
    Utilities::Manager::Manager::S->DataManager->WaitForSaves();
    std::ifstream in(Utilities::Data::LocalData::PathToFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Empty slots are skipped, so the list holds just the puzzles shown on the first page, in order.
  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const auto& row : Slots(0))
      for (const auto* element : row)
        if (element != nullptr) titles.push_back(element->TitleTMP->text);
    return titles;
  }
};

class UndoDeleteAt : public UndoDelete, public testing::WithParamInterface<int> {};

// Deleting takes one press; the notice's UNDO puts back the very record where it was (also as
// the current puzzle when it was) and the save written then is the save before the delete.
TEST_P(UndoDeleteAt, UndoPutsTheRecordBackInItsPlaceAndTheSaveIsAsBefore) {
  const int deleted = GetParam();
  Save(3, 1);  // the middle one is current
  StartMenu();
  Tap(*menu().LoadBtn);
  const std::string before = SaveBytes();
  const std::vector<std::string> titles = Titles();

  // Three puzzles fill the first row, so the slot number is also the puzzle's index in the save.
  Tap(*Slots(0)[0][static_cast<std::size_t>(deleted)]->DeleteButton);
  ASSERT_EQ(data().Puzzles().size(), 2u);
  // Puzzle 1 is the current one, so deleting 0 or 2 leaves a current puzzle.
  EXPECT_EQ(data().CurrentExists(), deleted != 1);
  ASSERT_TRUE(Notice::S->IsShown());
  EXPECT_EQ(Notice::S->Text(), "Puzzle deleted");
  ASSERT_TRUE(Notice::S->HasAction());
  EXPECT_EQ(Notice::S->ActionLabel->text, "UNDO");

  Tap(*Notice::S->ActionButton);
  Frames(2);
  EXPECT_FALSE(Notice::S->IsShown());
  EXPECT_EQ(data().Puzzles().size(), 3u);
  EXPECT_TRUE(data().CurrentExists());
  EXPECT_EQ(Titles(), titles);
  EXPECT_TRUE(SaveBytes() == before) << "the save after undo differs from the one before";
}

INSTANTIATE_TEST_SUITE_P(EachSlot, UndoDeleteAt, testing::Values(0, 1, 2));

TEST_F(UndoDelete, TheOfferEndsAfterFiveSecondsAndTheDeleteStays) {
  Save(2, std::nullopt);
  StartMenu();
  Tap(*menu().LoadBtn);
  Tap(*Slots(0)[0][0]->DeleteButton);
  ASSERT_TRUE(Notice::S->IsShown());
  // At 60 frames a second this is 4 seconds, and the next run makes 6, so the checks lie on either
  // side of the limit.
  Frames(4 * 60);
  EXPECT_TRUE(Notice::S->IsShown());
  Frames(2 * 60);
  EXPECT_FALSE(Notice::S->IsShown());
  EXPECT_EQ(data().Puzzles().size(), 1u);
}

}  // namespace
