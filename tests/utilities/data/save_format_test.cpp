#include "utilities/data/save_format.h"

#include <gtest/gtest.h>

#include "interop/interop_cases.h"
#include "platform/serialization/reader.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_folder.h"

namespace Utilities::Data {
namespace {

namespace S = Platform::Serialization;
using Scenes::Game::PuzzleSize;

// The folder is found from this source file's own path, so the source tree has to be present where
// the tests run.
std::vector<std::uint8_t> Golden(const std::string& name) {
  return SaveFile::ReadAll(std::filesystem::path(__FILE__).parent_path() / "golden" / name);
}

LocalData RoundTrip(const LocalData& data) {
  return SaveFormat::Deserialize(SaveFormat::Serialize(data));
}

// Adds one failure for each difference instead of stopping at the first, so a single wrong field
// does not hide the others.
void ExpectSame(const LocalData& expected, const LocalData& actual) {
  const auto faults = Interop::Compare(Interop::Describe(expected), Interop::Describe(actual));
  for (const auto& f : faults)
    ADD_FAILURE() << f;
}

// Files written by Mono's BinaryFormatter for the same graphs: the game writes the same bytes.
TEST(SaveFormat, WritesTheBytesMonosFormatterWrites) {
  EXPECT_EQ(SaveFormat::Serialize(Interop::MakeCase("blank")), Golden("blank.mono.dat"));
  EXPECT_EQ(SaveFormat::Serialize(Interop::MakeCase("full")), Golden("full.mono.dat"));
}

TEST(SaveFormat, ReadsWhatMonosFormatterWrites) {
  // The loop variable is a std::string so that the suffix can be appended with +.
  for (const std::string name : {"blank", "full", "spare"})
    ExpectSame(Interop::MakeCase(name), SaveFormat::Deserialize(Golden(name + ".mono.dat")));
}

TEST(SaveFormat, EveryCaseRoundTrips) {
  for (const auto& name : Interop::CaseNames()) {
    SCOPED_TRACE(name);
    // MakeCase is called twice, so a case has to come out the same each time, guids included.
    ExpectSame(Interop::MakeCase(name), RoundTrip(Interop::MakeCase(name)));
  }
}

TEST(SaveFormat, BlankConstructedRecordRoundTrips) {
  // A new LocalData already has a current puzzle, a blank one that is not in the list. It has
  // neither picture nor board, and is accepted because it is marked isNull.
  const LocalData blank;
  const LocalData back = RoundTrip(blank);
  ASSERT_TRUE(back.currentPuzzle);
  EXPECT_EQ(back.currentPuzzle->guid, blank.currentPuzzle->guid);
  EXPECT_TRUE(back.currentPuzzle->isNull);
  EXPECT_FALSE(back.currentPuzzle->serializedSprite);
  EXPECT_FALSE(back.currentPuzzle->puzzleState);
  EXPECT_TRUE(back.puzzles.empty());
  EXPECT_EQ(back.version, "");
  EXPECT_EQ(back.settings, Settings{});
}

TEST(SaveFormat, CurrentPuzzleAndItsListElementAreOneRecordOnceRead) {
  const LocalData back = RoundTrip(Interop::MakeCase("full"));
  // Pointer equality: a copy with equal fields would let an edit of the current puzzle miss the
  // list, which the toggled flag below shows as well.
  ASSERT_EQ(back.currentPuzzle, back.puzzles[0]);
  back.currentPuzzle->showBackground = !back.currentPuzzle->showBackground;
  EXPECT_EQ(back.puzzles[0]->showBackground, back.currentPuzzle->showBackground);
  // Written once: one PuzzleData record for the two places.
  S::Document doc = SaveFormat::ToDocument(Interop::MakeCase("full"));
  std::size_t records = 0;
  for (S::ObjectIndex i = 0; i < doc.ObjectCount(); ++i)
    if (auto* c = doc.AsClass(i);
        c && doc.ClassAt(c->classIndex).name == "Utilities.Data.PuzzleData")
      ++records;
  // The case has three puzzles, one of them current. A fourth record would mean that the current
  // one was written twice.
  EXPECT_EQ(records, 3u);
}

TEST(SaveFormat, ListIsWrittenWithSpareCapacityAndReadBackToItsSize) {
  LocalData data = Interop::MakeCase("spare");
  S::Document doc = SaveFormat::ToDocument(data);
  const S::ClassObject* root = doc.AsClass(doc.Root());
  // Member 4 of the root is the puzzle list. In the list, member 0 is the backing array and member
  // 1 the count in use.
  const S::ClassObject* list = doc.AsClass(root->members[4].AsObject());
  const S::ObjectArray* items = doc.AsArray(list->members[0].AsObject());
  // A .NET list grows from 4 to 8 places, so five puzzles lie in an array of 8 and element 5 is
  // the first spare, null.
  EXPECT_EQ(items->lengths[0], 8);
  EXPECT_EQ(list->members[1].AsInt32(), 5);
  EXPECT_TRUE(items->elements[5].IsNull());
  ExpectSame(data, RoundTrip(data));
}

TEST(SaveFormat, NonAsciiAndEmptyTitlesRoundTrip) {
  LocalData data = Interop::MakeCase("unicode");
  // Replaces the first title, so that the empty string is covered along with the unusual ones.
  data.puzzles[0]->puzzleName = "";
  const LocalData back = RoundTrip(data);
  EXPECT_EQ(back.puzzles[0]->puzzleName, "");
  EXPECT_EQ(back.puzzles[3]->puzzleName, "😀 emoji 👍🏽");
  // The length is given because a plain literal would end at the NUL and compare as "a".
  EXPECT_EQ(back.puzzles[5]->puzzleName, std::string("a\0b", 3));
  // Longer than 127 bytes, so the format's length prefix needs a second byte.
  EXPECT_EQ(back.puzzles[6]->puzzleName, std::string(300, 'x'));
}

TEST(SaveFormat, APictureSurvivesAndDecodes) {
  LocalData data;
  auto p = std::make_shared<PuzzleData>();
  p->Set("photo", PuzzleSize::M, *Testing::TestPicture(120, 80), true);
  data.puzzles.push_back(p);
  data.currentPuzzle = p;
  const LocalData back = RoundTrip(data);
  EXPECT_EQ(*back.puzzles[0]->serializedSprite->Bytes(), *p->serializedSprite->Bytes());
  EXPECT_EQ(back.puzzles[0]->Sprite()->texture->Width(), 120);
}

// Reads `data` after `change` was made to its graph, into `read` when it loads.
template <typename Change>
LocalData ReadChanged(const LocalData& data, Change change, SaveFormat::ReadReport* report) {
  // Written and read again first, so the change is made to a graph as the reader builds it. The
  // changed graph then goes straight to FromDocument.
  auto bytes = S::WriteToBytes(SaveFormat::ToDocument(data));
  S::Document doc = S::Read(bytes);
  change(doc);
  return SaveFormat::FromDocument(doc, nullptr, report);
}

// The reason of the SaveFormatError that refuses the whole file, or else the warnings of the
// records left out.
template <typename Change>
std::string ContentError(const LocalData& data, Change change) {
  SaveFormat::ReadReport report;
  try {
    ReadChanged(data, change, &report);
  } catch (const SaveFormatError& e) {
    return e.what();
  }
  std::string warnings;
  for (const auto& w : report.warnings)
    warnings += w + "\n";
  // Empty when nothing was reported, in which case a search for the expected wording fails the
  // test.
  return warnings;
}

// Takes the first match in object order and returns a reference into the document, so assigning
// through it edits the graph. It throws when there is none, so a case can never pass by changing
// nothing.
S::ClassObject& FirstOf(S::Document& doc, const std::string& className) {
  for (S::ObjectIndex i = 0; i < doc.ObjectCount(); ++i)
    if (auto* c = doc.AsClass(i); c && doc.ClassAt(c->classIndex).name == className) return *c;
  throw std::logic_error("no " + className);
}

TEST(SaveFormat, ContentThatCannotBePlayedIsRefused) {
  const LocalData data = Interop::MakeCase("full");
  EXPECT_NE(ContentError(data,
                         [](S::Document& d) {
                           // The enum is an object with the number as its one member. 10 is the
                           // first value past the range.
                           FirstOf(d, "Scenes.Game.PuzzleSize").members[0] = S::Value::Int32(10);
                         })
                .find("puzzleSize is 10, outside 0 to 9"),
            std::string::npos);
  EXPECT_NE(ContentError(data,
                         [](S::Document& d) {
                           // A whole number is not converted to the Single expected, even where
                           // the value would fit.
                           FirstOf(d, "Utilities.Data.Settings").members[1] = S::Value::Int32(1);
                         })
                .find("Utilities.Data.Settings.musicVolume is not a Single"),
            std::string::npos);
  EXPECT_NE(ContentError(data,
                         [](S::Document& d) {
                           auto& p = FirstOf(d, "Utilities.Data.PuzzleData");
                           p.members[2] =
                               S::Value::Object(0);  // another class in place of the size
                         })
                .find("puzzleSize is not a Scenes.Game.PuzzleSize"),
            std::string::npos);
  EXPECT_NE(ContentError(data,
                         [](S::Document& d) {
                           FirstOf(d, "Utilities.Data.PuzzleData").members[5] = S::Value::Null();
                         })
                .find("lacks its picture or its placement"),
            std::string::npos);
  EXPECT_NE(ContentError(data,
                         [](S::Document& d) {
                           auto& root = *d.AsClass(d.Root());
                           // The case's three puzzles sit in an array of 4, so a count of 9 would
                           // reach past its end.
                           d.AsClass(root.members[4].AsObject())->members[1] = S::Value::Int32(9);
                         })
                .find("_size 9 is outside its capacity 4"),
            std::string::npos);
  EXPECT_NE(
      ContentError(data, [](S::Document& d) { d.AsClass(d.Root())->members[5] = S::Value::Null(); })
          .find("settings is not a Utilities.Data.Settings"),
      std::string::npos);
}

// Finds a puzzle by its exact title, member 1, so a test can damage a chosen record wherever it
// lies in the graph. The title must be a string object, since it is dereferenced unchecked.
S::ClassObject& PuzzleNamed(S::Document& doc, const std::string& title) {
  for (S::ObjectIndex i = 0; i < doc.ObjectCount(); ++i)
    if (auto* c = doc.AsClass(i); c &&
                                  doc.ClassAt(c->classIndex).name == "Utilities.Data.PuzzleData" &&
                                  doc.AsString(c->members[1].AsObject())->value == title)
      return *c;
  throw std::logic_error("no puzzle " + title);
}

// One record that cannot be played leaves the rest of the collection playable: it is left out
// with one warning that names it, and the report counts it (the file is then kept aside).
TEST(SaveFormat, ARecordThatCannotBePlayedIsLeftOutAndTheOthersLoad) {
  const LocalData full = Interop::MakeCase("full");
  const struct {
    const char* fault;
    std::function<void(S::Document&)> change;
  } cases[] = {
      {"a size out of range",
       [](S::Document& d) {
         auto& size = PuzzleNamed(d, "Last one").members[2];
         // The size is an object of its own, reached through the reference in the record. The
         // other puzzles keep theirs.
         d.AsClass(size.AsObject())->members[0] = S::Value::Int32(12);
       }},
      {"a grid that does not match its size",
       [](S::Document& d) {
         auto& state = PuzzleNamed(d, "Last one").members[5];
         auto& grid = *d.AsArray(state.AsObject());
         // Only the dimensions change and the elements stay, so the grid disagrees with the
         // record's puzzleSize.
         grid.lengths = {21, 14};
       }},
      {"no picture",
       [](S::Document& d) { PuzzleNamed(d, "Last one").members[3] = S::Value::Null(); }},
      {"a flag of the wrong type",
       [](S::Document& d) { PuzzleNamed(d, "Last one").members[4] = S::Value::Int32(1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    SaveFormat::ReadReport report;
    const LocalData read = ReadChanged(full, c.change, &report);
    ASSERT_EQ(read.puzzles.size(), 2u);
    EXPECT_EQ(read.puzzles[0]->guid, full.puzzles[0]->guid);
    EXPECT_EQ(read.puzzles[1]->guid, full.puzzles[1]->guid);
    // The damaged puzzle is the last and the current one is the first, so the choice of current
    // puzzle is untouched.
    EXPECT_EQ(read.currentPuzzle, read.puzzles[0]);
    EXPECT_EQ(report.refusedRecords, 1);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_NE(report.warnings[0].find("\"Last one\" (" + full.puzzles[2]->guid + ")"),
              std::string::npos)
        << report.warnings[0];
  }
}

// The current puzzle is also the list's first element, yet its fault is counted and warned of
// once, not once for each place. No other puzzle is made current in its stead.
TEST(SaveFormat, ABadCurrentPuzzleLeavesNoneCurrentAndIsLeftOutOfTheListToo) {
  SaveFormat::ReadReport report;
  const LocalData read = ReadChanged(
      Interop::MakeCase("full"),
      [](S::Document& d) { PuzzleNamed(d, "Café au lait — ☕ 東京").members[5] = S::Value::Null(); },
      &report);
  EXPECT_FALSE(read.currentPuzzle);
  EXPECT_EQ(read.puzzles.size(), 2u);
  EXPECT_EQ(report.refusedRecords, 1);
  EXPECT_EQ(report.warnings.size(), 1u);
}

// Records from elsewhere that collide are mended on reading, each with a warning, and nothing
// is left out (so nothing needs keeping aside).
TEST(SaveFormat, RecordsThatCollideAreMendedWithAWarning) {
  const LocalData full = Interop::MakeCase("full");
  SaveFormat::ReadReport report;
  const LocalData read = ReadChanged(
      full,
      [](S::Document& d) {
        auto& root = *d.AsClass(d.Root());
        const auto& list = *d.AsClass(root.members[4].AsObject());
        auto& items = *d.AsArray(list.members[0].AsObject());
        items.elements[1] = S::Value::Null();  // an empty entry inside the list's size
        auto& last = PuzzleNamed(d, "Last one");
        // Points both records at one guid string. The current puzzle keeps it and "Last one" has
        // to be given another.
        last.members[0] = PuzzleNamed(d, "Café au lait — ☕ 東京").members[0];  // same guid
        last.members[7] = S::Value::Int32(-100000);                            // currentTime
      },
      &report);
  // An empty entry, a shared guid and a negative time make three warnings but no refusal, as no
  // actual record is lost.
  EXPECT_EQ(report.refusedRecords, 0);
  EXPECT_EQ(report.warnings.size(), 3u);
  // The emptied middle slot is closed up, so "Last one" moves from index 2 to 1.
  ASSERT_EQ(read.puzzles.size(), 2u);
  EXPECT_EQ(read.puzzles[0]->guid, full.puzzles[0]->guid);
  EXPECT_NE(read.puzzles[1]->guid, full.puzzles[0]->guid);
  EXPECT_EQ(read.puzzles[1]->guid.size(), 36u);
  EXPECT_EQ(read.puzzles[1]->puzzleName, "Last one");
  // The negative time is raised to 0, and the best time beside it is left as it was.
  EXPECT_EQ(read.puzzles[1]->currentTime, 0);
  EXPECT_EQ(read.puzzles[1]->bestTime, 99999);
  EXPECT_EQ(read.currentPuzzle, read.puzzles[0]);
}

// Records that share an identity: all but one get a fresh one, and the current puzzle, which is
// one of them, keeps its own, staying the very record the list holds.
TEST(SaveFormat, OneIdentityOnTwoRecordsIsSettledBeforeTheCurrentPuzzleIsTaken) {
  // Both orders are tried, so the current puzzle has to keep the guid whether it is the earlier or
  // the later holder.
  for (const std::size_t current : {std::size_t{1}, std::size_t{2}}) {
    SCOPED_TRACE("current puzzle " + std::to_string(current));
    LocalData data = Interop::MakeCase("full");
    const std::string shared = data.puzzles[1]->guid;
    // The record is built anew with the guid of puzzle 1 and the fields of puzzle 2.
    auto third = std::make_shared<PuzzleData>(shared);
    third->puzzleName = data.puzzles[2]->puzzleName;
    third->puzzleSize = data.puzzles[2]->puzzleSize;
    third->serializedSprite = data.puzzles[2]->serializedSprite;
    // Makes the empty board, and so has to follow the assignment of puzzleSize. Without a board
    // the record would be refused instead of mended.
    third->Reset();
    third->isNull = false;
    data.puzzles[2] = third;
    data.currentPuzzle = data.puzzles[current];
    SaveFormat::ReadReport report;
    const LocalData read = SaveFormat::Deserialize(SaveFormat::Serialize(data), &report);
    ASSERT_EQ(read.puzzles.size(), 3u);
    EXPECT_EQ(read.currentPuzzle, read.puzzles[current]);
    EXPECT_EQ(read.currentPuzzle->guid, shared);
    // Indices 1 and 2 share the guid, so 3 - current names the one that has to change: 2 for 1,
    // and 1 for 2.
    const std::size_t other = 3 - current;
    EXPECT_NE(read.puzzles[other]->guid, shared);
    EXPECT_EQ(read.puzzles[other]->guid.size(), 36u);
    EXPECT_EQ(read.puzzles[other]->puzzleName, data.puzzles[other]->puzzleName);
    EXPECT_EQ(report.refusedRecords, 0);
    EXPECT_EQ(report.warnings.size(), 1u);
  }
}

TEST(SaveFormat, ARootOfAnotherClassIsRefused) {
  S::Document doc = SaveFormat::ToDocument(Interop::MakeCase("full"));
  for (S::ObjectIndex i = 0; i < doc.ObjectCount(); ++i)
    if (auto* c = doc.AsClass(i); c && doc.ClassAt(c->classIndex).name == "Utilities.Data.Settings")
      doc.SetRoot(i);
  // Goes through real bytes, so the root is checked on the path that an actual file takes.
  const auto bytes = S::WriteToBytes(doc);
  try {
    SaveFormat::Deserialize(bytes);
    // Reached only if the file was accepted. An exception of another type is not caught here and
    // fails the test as well.
    FAIL();
  } catch (const SaveFormatError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "the root is a Utilities.Data.Settings, not a Utilities.Data.LocalData"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace Utilities::Data
