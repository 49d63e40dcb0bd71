/*
 * Exercises the journal that keeps a board's progress beside the save file, so that a drop need
 * not rewrite the whole save. Most tests lay down a save of two puzzles, then drive a DataManager,
 * or a bare SaveWriter, through progress entries and whole writes. They wait for the writer to go
 * idle before they look at the files on disk. A new DataManager on the same folder plays the next
 * start of the game: its Initialize reads the save and lays the journal's entry over it.
 */
#include "utilities/data/progress_journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/log/log.h"
#include "utilities/data/data_manager.h"
#include "utilities/data/save_folder.h"
#include "utilities/data/save_format.h"

namespace Utilities::Data {
namespace {

using Platform::LogLevel;
using Scenes::Game::PuzzleSize;
using Testing::TestPicture;

class ProgressJournalTest : public Testing::SaveFolderTest {
 protected:
  std::filesystem::path JournalPath() const { return ProgressJournal::PathBeside(SavePath()); }
  bool JournalExists() const { return std::filesystem::exists(JournalPath()); }
  // Gives an empty string when the file cannot be opened, so a test that bounds the size has to
  // assert that the journal exists first.
  std::string JournalText() const {
    std::ifstream in(JournalPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Replaces the former content. The temporary stream closes at the end of the statement, so the
  // text is on disk before the next manager starts.
  void WriteJournal(const std::string& text) const {
    std::ofstream(JournalPath(), std::ios::binary) << text;
  }

  // A save of two puzzles of size XS (2 x 3... as the size table says), the second current.
  void SaveTwoPuzzles() {
    DataManager manager;
    manager.Initialize();
    for (const char* name : {"First", "Second"}) {
      auto p = std::make_shared<PuzzleData>();
      p->Set(name, PuzzleSize::XS, *TestPicture(30, 20), true);
      manager.CreatePuzzle(p);
    }
    // The puzzle created last is the current one, so this is the guid of "Second".
    guid_ = manager.CurrentPuzzle()->guid;
  }
  // A board with the current puzzle's piece (0, 0) at home and its piece (0, 1) in cell (1, 1).
  static PieceHomeGrid TwoPieces(const PuzzleData& record) {
    // The grid takes its size from the record, as a board of another size is refused. Place takes
    // the cell first and then the home of the piece lying in it.
    PieceHomeGrid grid(record.puzzleState->Rows(), record.puzzleState->Columns());
    grid.Place(0, 0, CellPosition{0, 0});
    grid.Place(1, 1, CellPosition{0, 1});
    return grid;
  }
  std::vector<std::uint8_t> SaveBytesWhenIdle(DataManager& manager) const {
    manager.WaitForSaves();
    return SaveBytes();
  }

  std::string guid_;
};

TEST_F(ProgressJournalTest, ADropKeepsTheBoardInTheJournalAloneAndTheNextStartShowsIt) {
  SaveTwoPuzzles();
  std::vector<std::uint8_t> saveBefore;
  {
    DataManager manager;
    manager.Initialize();
    // The baseline is read once the writer is idle, so a write begun during loading cannot be
    // mistaken for one caused by the drop.
    saveBefore = SaveBytesWhenIdle(manager);
    manager.KeepProgress(TwoPieces(*manager.CurrentPuzzle()), 7);
    manager.WaitForSaves();
    EXPECT_EQ(SaveBytes(), saveBefore) << "a drop rewrote the whole save";
    ASSERT_TRUE(JournalExists());
    // An entry carries cells and a time but no picture, which is why a small fixed bound holds.
    EXPECT_LT(JournalText().size(), 1024u);
  }
  // What the .NET formatter would read is still the last whole write.
  EXPECT_EQ(SaveBytes(), saveBefore);

  DataManager next;
  // Made before Initialize, because the journal is read there and its warnings would otherwise be
  // missed.
  Platform::LogCapture log;
  next.Initialize();
  const PuzzleData& current = *next.CurrentPuzzle();
  EXPECT_EQ(current.guid, guid_);
  EXPECT_EQ(current.puzzleState->At(0, 0), (CellPosition{0, 0}));
  EXPECT_EQ(current.puzzleState->At(1, 1), (CellPosition{0, 1}));
  EXPECT_EQ(current.currentTime, 7);
  EXPECT_EQ(next.Puzzles()[0]->currentTime, 0) << "another puzzle took the progress";
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "journal"));
}

TEST_F(ProgressJournalTest, AWholeWriteFoldsTheJournalInAndEmptiesIt) {
  SaveTwoPuzzles();
  DataManager manager;
  manager.Initialize();
  manager.KeepProgress(TwoPieces(*manager.CurrentPuzzle()), 5);
  manager.SetShowTimer(false);  // any change of the save writes it whole
  manager.WaitForSaves();
  EXPECT_FALSE(JournalExists());
  // Reads the save directly, without a DataManager, so the progress found can only have come from
  // the save itself.
  const LocalData stored = SaveFormat::ReadFile(SavePath());
  EXPECT_EQ(stored.currentPuzzle->currentTime, 5);
  EXPECT_EQ(stored.currentPuzzle->puzzleState->At(1, 1), (CellPosition{0, 1}));
}

// The order the writer keeps on disk: when the save is replaced by a change of the board that
// did not come from the journal (a reset, a completion), the journal already says so; a kill
// between the two files can then never bring an older board back over the newer save.
TEST_F(ProgressJournalTest, TheJournalIsNeverOlderThanTheSaveItLiesBeside) {
  SaveTwoPuzzles();
  std::vector<std::string> journalAtEachWrite;
  // Stands in for the writer's disk function: it copies the journal as it is just before the save
  // is replaced, then does the real write.
  auto record = [&](const LocalData& data, const std::filesystem::path& path) {
    std::ifstream in(JournalPath(), std::ios::binary);
    journalAtEachWrite.emplace_back(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    SaveWriter::WriteToDisk(data, path);
  };
  DataManager loaded;
  loaded.Initialize();
  auto puzzle = loaded.CurrentPuzzle();
  SaveWriter writer(record);
  ProgressJournal::Entry placed = ProgressJournal::Entry::Of(*puzzle, 1);
  placed.cells[0] = {0, 0};
  writer.SubmitProgress(placed, JournalPath());
  // Puts entry 1 on disk by itself, so finding sequence 2 later proves that the reset was
  // journalled anew.
  writer.WaitUntilIdle();
  // The reset: its entry and its snapshot, submitted in that order.
  puzzle->Reset();
  writer.SubmitProgress(ProgressJournal::Entry::Of(*puzzle, 2), JournalPath());
  // Carries the sequence of the reset's entry, which tells the writer that this snapshot already
  // includes it and the entry can go.
  writer.Submit(loaded.Data().Snapshot(), SavePath(), 2);
  writer.WaitUntilIdle();
  ASSERT_EQ(journalAtEachWrite.size(), 1u);
  const auto read = ProgressJournal::Decode(journalAtEachWrite[0]);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].sequence, 2u) << "the save was replaced before the journal";
  EXPECT_EQ(read.entries[0].cells[0], kEmptyCell);
  EXPECT_FALSE(JournalExists()) << "the folded entry stayed in the journal";
}

TEST_F(ProgressJournalTest, AJournalThatCannotBeAppliedIsIgnoredWithAWarningNeverHalf) {
  SaveTwoPuzzles();
  ProgressJournal::Entry good;
  {
    DataManager manager;
    manager.Initialize();
    // Taken from a real record, so that each case below differs from an applicable entry in one
    // respect.
    good = ProgressJournal::Entry::Of(*manager.CurrentPuzzle(), 3);
  }
  good.cells[0] = {0, 0};
  // With the filled cell 0, this marks the entry: if any part of it were applied, the time or that
  // cell would show it.
  good.currentTime = 9;
  const std::string whole = ProgressJournal::Encode({good});
  ProgressJournal::Entry foreign = good;
  foreign.guid = "00000000-0000-0000-0000-000000000000";
  ProgressJournal::Entry otherSize = good;
  otherSize.puzzleSize = static_cast<int>(PuzzleSize::M);
  ProgressJournal::Entry outside = good;
  // Only the second cell is bad. The good first cell must not be applied on its own.
  outside.cells[1] = {5, 0};
  std::string older = whole;
  older.replace(older.find("\"format\":1"), 10, "\"format\":0");
  std::string newer = whole;
  newer.replace(newer.find("\"format\":1"), 10, "\"format\":2");

  const struct {
    const char* name;
    std::string text;
    const char* warning;
  } cases[] = {
      {"torn", whole.substr(0, whole.size() / 2), "damaged"},
      {"not a journal", "\x89PNG\r\n", "damaged"},
      {"older format", older, "format 0"},
      {"newer format", newer, "format 2"},
      {"a guid the save does not hold", ProgressJournal::Encode({foreign}), "holds no puzzle"},
      {"another size", ProgressJournal::Encode({otherSize}), "another size"},
      {"a piece outside the board", ProgressJournal::Encode({outside}), "outside its board"},
      {"a placement cut short",
       [&] {
         // Drops the first cell's two numbers, 13 characters with the key and bracket. The text
         // still parses, but the list is two numbers short.
         std::string t = whole;
         t.replace(t.find("\"cells\":[0,0,"), 13, "\"cells\":[");
         return t;
       }(),
       "wrong length"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteJournal(c.text);
    DataManager manager;
    Platform::LogCapture log;
    manager.Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    const PuzzleData& current = *manager.CurrentPuzzle();
    EXPECT_EQ(current.currentTime, 0);
    EXPECT_EQ(current.puzzleState->At(0, 0), kEmptyCell);
    manager.SetShowTimer(true);  // the next whole write drops what could not be applied
    manager.WaitForSaves();
    EXPECT_FALSE(JournalExists());
  }
}

TEST_F(ProgressJournalTest, APuzzleDeletedAfterItsProgressIsNotBroughtBack) {
  SaveTwoPuzzles();
  DataManager manager;
  manager.Initialize();
  // Leaves an entry for a puzzle that the next whole write no longer holds. The deletion has to
  // discard it too.
  manager.KeepProgress(TwoPieces(*manager.CurrentPuzzle()), 4);
  const auto current = manager.CurrentPuzzle();
  manager.DeletePuzzle(current);
  manager.WaitForSaves();
  DataManager next;
  next.Initialize();
  ASSERT_EQ(next.Puzzles().size(), 1u);
  EXPECT_EQ(next.Puzzles()[0]->puzzleName, "First");
  EXPECT_FALSE(JournalExists());
}

}  // namespace
}  // namespace Utilities::Data
