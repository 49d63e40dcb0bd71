// The player hears about a save file that could not be read (and where it is kept) or opened,
// in their language, as the menu opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/game_fixture.h"
#include "utilities/data/save_file_notices.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Utilities::Localization::TextKey;
using Utilities::Manager::Manager;
using Utilities::UI::Notice;

class SaveFileNoticeTest : public TestSupport::GameTest {
 protected:
  // Takes the pending notices and drops them, so that one left by an earlier test cannot show up
  // in this run.
  void SetUp() override { Utilities::Data::TakeSaveFileNotices(); }
  std::filesystem::path SavePath() const { return DataFolder() / "data.dat"; }
  // Needs a started run, since the text comes from the services hub.
  std::string Text(std::string_view key) const { return Manager::S->LocalizationManager->Get(key); }
};

TEST_F(SaveFileNoticeTest, AnUnreadableSaveIsToldWithWhereItIsKept) {
  std::ofstream(SavePath(), std::ios::binary) << "not a save file at all";
  Start("Menu");
  Frames(2);
  std::filesystem::path aside;
  // The name continues after the prefix with a part the test does not know, so the folder is
  // searched; the path stays empty if nothing matches.
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
    if (entry.path().filename().string().starts_with("data.dat.unreadable-")) aside = entry.path();
  ASSERT_FALSE(aside.empty());
  ASSERT_TRUE(Notice::S->IsShown());
  EXPECT_EQ(Notice::S->Text(), Text(TextKey::SAVE_KEPT_ASIDE) + "\n" + aside.string());
  Frames(60 * 8);
  EXPECT_TRUE(Notice::S->IsShown()) << "gone before the path could be read";
}

TEST_F(SaveFileNoticeTest, ASaveThatCannotBeOpenedIsToldAndStaysAsItIs) {
  // A directory in the save's place cannot be opened as a file, which forces the failure.
  std::filesystem::create_directory(SavePath());
  Start("Menu");
  Frames(2);
  ASSERT_TRUE(Notice::S->IsShown());
  EXPECT_EQ(Notice::S->Text(), Text(TextKey::SAVE_NOT_OPENED) + "\n" + SavePath().string());
  // A change that saves writes nothing and says so again.
  Notice::S->Hide();
  // Setting the opposite of the current value guarantees a real change. The wait lets the save
  // attempt end before the frames that should show its notice.
  Manager::S->DataManager->SetShowTimer(!Manager::S->DataManager->ShowTimer());
  Manager::S->DataManager->WaitForSaves();
  Frames(2);
  EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
  // The one entry is the directory made above, so no temporary or set-aside file was left beside
  // it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(DataFolder()), {}), 1);
  EXPECT_TRUE(Notice::S->IsShown());
  EXPECT_EQ(Notice::S->Text(), Text(TextKey::SAVE_NOT_OPENED) + "\n" + SavePath().string());
}

}  // namespace
