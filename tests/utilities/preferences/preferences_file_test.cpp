/*
 * Stores preferences as JSON and reads them back, and checks what comes out when the file is
 * missing, damaged, from another version or wrong in single members. Each fixture test works in
 * its own fresh temporary folder: it either stores a Preferences value or writes raw JSON, then
 * compares what Load returns with the value expected. The last two tests go through
 * PreferencesStore instead, which finds its file through the process-wide data path, so they point
 * that path at their folder and put the old one back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/device/device.h"
#include "platform/log/log.h"
#include "utilities/preferences/preferences_file.h"
#include "utilities/preferences/preferences_store.h"

namespace {

using Utilities::Preferences::Preferences;
using Utilities::Preferences::TableColour;
using Utilities::Preferences::TrayFilter;
using Utilities::Preferences::WindowGeometry;
namespace PreferencesFile = Utilities::Preferences::PreferencesFile;
namespace PreferencesStore = Utilities::Preferences::PreferencesStore;

// The constructor makes the folder but no file: path_ is only a name until a test writes there, so
// a test that writes nothing starts from a missing file.
class PreferencesFileTest : public ::testing::Test {
 protected:
  PreferencesFileTest() {
    // The process id separates test programs running side by side and the counter separates
    // fixtures within one process, so no two of them share a folder.
    static int counter = 0;
    folder_ =
        std::filesystem::temp_directory_path() /
        ("tessellary-preferences-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(folder_);
    path_ = PreferencesFile::PathIn(folder_);
  }
  ~PreferencesFileTest() override { std::filesystem::remove_all(folder_); }

  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // caller goes on to load it. Binary mode keeps every byte as given, which the case with raw
  // bytes needs.
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // Matches on the start of the name, because the part after the last dash is left to the code
  // that sets the file aside.
  int FilesKeptAside() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().filename().string().starts_with("preferences.json.unreadable-")) ++n;
    return n;
  }

  std::filesystem::path folder_;
  std::filesystem::path path_;
};

TEST_F(PreferencesFileTest, WhatIsStoredIsReadBack) {
  Preferences chosen;
  // The two trays have opposite flags throughout, so a flag that is dropped, or stuck at one
  // value, shows in one of them.
  chosen.trays["6f1c2a9e-0000-4000-8000-000000000001"] = {TrayFilter::Edges, true, true, false};
  chosen.trays["6f1c2a9e-0000-4000-8000-000000000002"] = {TrayFilter::Inside, false, false, true};
  chosen.showWhenHome = true;
  chosen.largerPuzzles = true;
  chosen.largeTray = false;
  chosen.turnPieces = true;
  chosen.turns["6f1c2a9e-0000-4000-8000-000000000001"] = {0, 1, 2, 3, 3, 0};
  chosen.trayOnLeft = true;
  chosen.vibration = false;
  chosen.window = WindowGeometry{40, 60, 1600, 900, true};
  // Every table colour survives the file, the default's included.
  for (const TableColour table :
       {TableColour::Evening, TableColour::Forest, TableColour::Wine, TableColour::Mist}) {
    // The same path is used on every pass, so from the second pass on this also checks that
    // storing replaces an existing file.
    chosen.tableColour = table;
    PreferencesFile::Store(path_, chosen);
    EXPECT_EQ(PreferencesFile::Load(path_), chosen) << static_cast<int>(table);
  }
  EXPECT_FALSE(std::filesystem::exists(path_.string() + ".tmp"));
}

// A file from before the table, tray side and vibration choices existed reads as the game
// always looked: the evening table, the tray on the right, vibration on.
TEST_F(PreferencesFileTest, AnOlderFileGivesTodaysTableAndTraySide) {
  // The version is present and known, so the file is accepted and only the members it lacks fall
  // back to defaults.
  Write(R"({"version": 1, "showWhenHome": true})");
  const Preferences read = PreferencesFile::Load(path_);
  EXPECT_EQ(read.tableColour, TableColour::Evening);
  EXPECT_FALSE(read.trayOnLeft);
  EXPECT_TRUE(read.vibration);
}

TEST_F(PreferencesFileTest, AMissingFileGivesTheDefaultsAndIsNotCreated) {
  EXPECT_EQ(PreferencesFile::Load(path_), Preferences{});
  EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(PreferencesFileTest, AnUnusableFileGivesTheDefaultsAndIsKeptAside) {
  // Each text is refused as a whole, even where a member could be read: the last one is
  // well-formed JSON and fails on its version alone.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"version\": 1, \"mixTray\": tr"},
      {"not an object", "[1, 2, 3]"},
      {"binary", std::string("\0\xff\x7f", 3)},
      {"no version", "{\"mixTray\": true}"},
      {"a newer version", "{\"version\": 2, \"mixTray\": true}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the folder for each case makes the count of exactly one file kept aside belong to
    // this case alone.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Write(c.text);
    Platform::LogCapture log;
    EXPECT_EQ(PreferencesFile::Load(path_), Preferences{});
    // The unusable file has to be moved, not copied, so that its old name is free again.
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(FilesKeptAside(), 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "kept as"));
  }
}

TEST_F(PreferencesFileTest, MembersOfTheWrongKindKeepTheirDefaultsAndTheRestIsRead) {
  // Each bad member falls back alone. Tray "b" is a list and tray "d" holds nothing but a mixTray
  // of false, so neither gets an entry, while "a" keeps its one good flag. The negative width
  // drops the whole window, and the unknown member "later" is ignored.
  Write(R"({"version": 1, "showWhenHome": "yes", "largeTray": 1, "tableColour": "mauve",
            "trayOnLeft": "left", "vibration": 0,
            "trays": {"a": {"trayFilter": "sideways", "mixTray": "yes", "hidePlacedPieces": true},
                      "b": [1], "c": {"trayFilter": "inside"}, "d": {"mixTray": false}},
            "window": {"x": 5, "y": 6, "width": -10, "height": 700}, "later": [1],
            "turnPieces": 1, "turns": {"a": "0312", "b": "0142", "c": 3, "d": [0, 1], "e": ""}})");
  Preferences expected;
  expected.trays["a"].hidePlacedPieces = true;
  expected.trays["c"].trayFilter = TrayFilter::Inside;
  // Turns are stored as one digit per piece, so "0312" becomes 0, 3, 1, 2. "0142" is refused
  // entirely because 4 is past the last turn, 3.
  expected.turns["a"] = {0, 3, 1, 2};
  expected.turns["e"] = {};
  EXPECT_EQ(PreferencesFile::Load(path_), expected);
  EXPECT_EQ(FilesKeptAside(), 0);
}

TEST(LargeTray, IsOnByItselfPastTheStandardSizesUntilThePlayerChooses) {
  // Without a choice the piece count decides, with the change somewhere between 294 and 486. A
  // choice wins either way: false holds at 1014 pieces and true at 6.
  const struct {
    std::optional<bool> chosen;
    int pieces;
    bool large;
  } cases[] = {{std::nullopt, 294, false}, {std::nullopt, 486, true}, {std::nullopt, 1014, true},
               {false, 1014, false},       {true, 6, true},           {true, 294, true}};
  for (const auto& c : cases) {
    Preferences preferences;
    preferences.largeTray = c.chosen;
    EXPECT_EQ(Utilities::Preferences::UsesLargeTray(preferences, c.pieces), c.large)
        << c.pieces << " pieces";
  }
}

// A place far off screen is read as it is (the display fits it when the window opens), but a
// number past int's range is not wrapped into one that looks valid.
TEST_F(PreferencesFileTest, WindowNumbersPastTheirRangeKeepTheirDefaults) {
  // Both places still fit a 32-bit int, which ends near 2.147 billion, and a size of 1 is
  // accepted.
  Write(R"({"version": 1, "window": {"x": -2000000000, "y": 2000000000, "width": 1,
            "height": 1}})");
  EXPECT_EQ(PreferencesFile::Load(path_).window, (WindowGeometry{-2000000000, 2000000000, 1, 1}));
  // Cut to 32 bits these would look valid: 4294967396 is 2^32 + 100 and 4294968016 is 2^32 + 720.
  // A width that cannot be read leaves no window at all.
  Write(R"({"version": 1, "window": {"x": 4294967396, "y": -4294967196, "width": 4294968016,
            "height": 600}})");
  EXPECT_EQ(PreferencesFile::Load(path_).window, std::nullopt);
  // With a good size, the bad place costs only the place: x and y become 0 and the window is kept.
  Write(R"({"version": 1, "window": {"x": 4294967396, "y": -4294967196, "width": 800,
            "height": 600}})");
  EXPECT_EQ(PreferencesFile::Load(path_).window, (WindowGeometry{0, 0, 800, 600}));
}

TEST_F(PreferencesFileTest, TheStoreWritesThroughAndFollowsTheDataFolder) {
  const std::filesystem::path previous = Platform::Device::PersistentDataPath();
  Platform::Device::SetPersistentDataPath(folder_);
  PreferencesStore::Change([](Preferences& p) { p.showWhenHome = true; });
  EXPECT_TRUE(PreferencesStore::Current().showWhenHome);
  EXPECT_TRUE(PreferencesFile::Load(path_).showWhenHome);

  // An unchanged value writes nothing: the file a newer game left stays untouched.
  const auto other = folder_ / "other";
  std::filesystem::create_directories(other);
  // After the folder changes, the store must answer from the new one, which holds no file, so the
  // choice made above is gone.
  Platform::Device::SetPersistentDataPath(other);
  EXPECT_FALSE(PreferencesStore::Current().showWhenHome);
  // False is already the current value, so this change is no change and must not create a file.
  PreferencesStore::Change([](Preferences& p) { p.showWhenHome = false; });
  EXPECT_FALSE(std::filesystem::exists(PreferencesFile::PathIn(other)));
  Platform::Device::SetPersistentDataPath(previous);
}

TEST_F(PreferencesFileTest, AFailedWriteIsLoggedAndTheRunGoesOn) {
  const std::filesystem::path previous = Platform::Device::PersistentDataPath();
  // A folder standing where the file should be makes every write fail.
  std::filesystem::create_directories(path_ / "blocked");
  Platform::Device::SetPersistentDataPath(folder_);
  Platform::LogCapture log;
  PreferencesStore::Change([](Preferences& p) { p.showWhenHome = true; });
  // The choice holds in memory even though it could not be written.
  EXPECT_TRUE(PreferencesStore::Current().showWhenHome);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Unable to store the preferences"));
  Platform::Device::SetPersistentDataPath(previous);
}

}  // namespace
