/*
 * Builds fixed save data by case name and flattens any save data into lines of text, so that two
 * copies can be compared without comparing objects. MakeCase assembles a case from numbered guids
 * and the picture file beside this source. Describe writes one line for each value, with floats
 * and strings as hex so that nothing is lost to rounding or encoding. Compare then pairs two such
 * lists by position, so the order in which Describe writes its lines matters.
 */
#include "interop/interop_cases.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/errors/errors.h"
#include "utilities/data/save_file.h"

namespace Interop {
namespace {

using Scenes::Game::PuzzleSize;
using Utilities::Data::LocalData;
using Utilities::Data::PuzzleData;
using Utilities::Data::SerializedSprite;

// Repeats one digit through a version 4 UUID, keeping the fixed 4 and 8: n = 1 gives
// 11111111-1111-4111-8111-111111111111. n must stay within 0 to 9, since larger values run past
// the digit characters.
std::string Guid(int n) {
  const char c = static_cast<char>('0' + n);
  return std::string(8, c) + "-" + std::string(4, c) + "-4" + std::string(3, c) + "-8" +
         std::string(3, c) + "-" + std::string(12, c);
}

// Each call makes a new sprite, so puzzles never share one. The sizes are set by hand, not read
// from the bytes.
std::shared_ptr<SerializedSprite> Picture() {
  auto sprite = std::make_shared<SerializedSprite>();
  sprite->SetBytes(PictureBytes());
  sprite->t_width = 30;
  sprite->t_height = 20;
  sprite->s_width = 30.0f;
  sprite->s_height = 20.0f;
  return sprite;
}

// PuzzleData::Set without encoding: the cases hold the fixture's PNG bytes as they are.
std::shared_ptr<PuzzleData> Puzzle(int n, std::string name, PuzzleSize size, bool background) {
  auto p = std::make_shared<PuzzleData>(Guid(n));
  p->puzzleName = std::move(name);
  p->puzzleSize = size;
  p->serializedSprite = Picture();
  p->showBackground = background;
  // MakeCase writes into puzzleState straight after this function returns, with no null check.
  p->Reset();
  p->isNull = false;
  return p;
}

// Writes the float's bits, so 0.25 becomes 3e800000 and values that differ only in the last bit,
// or only in the sign of zero, still differ as text.
std::string F(float f) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", std::bit_cast<std::uint32_t>(f));
  return text;
}

std::string B(bool b) {
  return b ? "True" : "False";
}

// Hex keeps line breaks, quotes and zero bytes from disturbing the line: the three bytes a, zero,
// b become "610062". The loop variable is unsigned because a negative char would widen to more
// than two hex digits and be cut by the buffer.
std::string Str(const std::string& s) {
  std::string out = "\"";
  char hex[3];
  for (unsigned char c : s) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    out += hex;
  }
  return out + "\"";
}

// FNV-1a over the bytes, relying on unsigned wraparound, with the length in front. A picture thus
// takes one short line, and a changed length shows by itself.
std::string Hash(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return std::to_string(bytes.size()) + ":" + text;
}

void DescribePuzzle(std::vector<std::string>& o, const std::string& at, const PuzzleData& p) {
  o.push_back(at + ".guid=" + Str(p.guid));
  o.push_back(at + ".puzzleName=" + Str(p.puzzleName));
  o.push_back(at + ".puzzleSize=" + std::to_string(static_cast<int>(p.puzzleSize)));
  const auto& s = p.serializedSprite;
  o.push_back(at + ".serializedSprite=" +
              (s ? Hash(*s->Bytes()) + " " + std::to_string(s->t_width) + "x" +
                       std::to_string(s->t_height) + " " + F(s->s_width) + "x" + F(s->s_height)
                 : std::string("null")));
  o.push_back(at + ".showBackground=" + B(p.showBackground));
  if (!p.puzzleState) {
    o.push_back(at + ".puzzleState=null");
  } else {
    // The board's dimensions come first, then a row,column pair for each cell in the order Cells()
    // gives them, as in "2x3: 0,0 0,1".
    std::string cells = std::to_string(p.puzzleState->Rows()) + "x" +
                        std::to_string(p.puzzleState->Columns()) + ":";
    // Appended piece by piece: GCC 12 at -O3 misreads `" " + std::string&&` as an overlapping copy.
    for (const auto& [row, column] : p.puzzleState->Cells()) {
      cells += ' ';
      cells += std::to_string(row);
      cells += ',';
      cells += std::to_string(column);
    }
    o.push_back(at + ".puzzleState=" + cells);
  }
  o.push_back(at + ".isNull=" + B(p.isNull));
  o.push_back(at + ".currentTime=" + std::to_string(p.currentTime));
  o.push_back(at + ".bestTime=" + std::to_string(p.bestTime));
  o.push_back(at + ".firstTime=" + B(p.firstTime));
}

}  // namespace

const std::vector<std::string>& CaseNames() {
  // Each name needs its branch in MakeCase, which throws for a name it does not know.
  static const std::vector<std::string> names{"blank", "first-start", "full",
                                              "spare", "unicode",     "large"};
  return names;
}

std::filesystem::path PicturePath() {
  // Taken from the source path given to the compiler, so the picture must still be there when the
  // cases run.
  return std::filesystem::path(__FILE__).parent_path() / "picture.png";
}

std::vector<std::uint8_t> PictureBytes() {
  // The file is read on the first call only; callers get their own copy.
  static const std::vector<std::uint8_t> bytes = Utilities::Data::SaveFile::ReadAll(PicturePath());
  return bytes;
}

LocalData MakeCase(const std::string& name) {
  LocalData d;
  // This puzzle is not in the list, so "blank" describes its current puzzle as "separate", while
  // "first-start" clears it to cover null.
  d.currentPuzzle = std::make_shared<PuzzleData>("00000000-0000-4000-8000-000000000000");
  if (name == "blank") return d;
  if (name == "first-start") {
    d.version = "1.0.0";
    d.currentPuzzle = nullptr;
    return d;
  }
  if (name == "full") {
    d.version = "1.0.0";
    d.timePlayedBefore = 12345.5f;
    d.dontShowRateNotifications = true;
    auto p1 = Puzzle(1, "Café au lait — ☕ 東京", PuzzleSize::S, false);
    p1->puzzleState->At(0, 0) = {2, 3};
    p1->puzzleState->At(1, 1) = {1, 1};
    p1->currentTime = 754;
    auto p2 = Puzzle(2, "", PuzzleSize::XXS, true);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j)
        p2->puzzleState->At(i, j) = {i, j};
    p2->bestTime = 42;
    p2->firstTime = false;
    auto p3 = Puzzle(3, "Last one", PuzzleSize::XXL, true);
    // Every piece sits in the opposite cell: (0, 0) holds {13, 20} and (13, 20) holds {0, 0}, so
    // swapped rows and columns or a reversed order would show.
    for (int i = 0; i < 14; ++i)
      for (int j = 0; j < 21; ++j)
        p3->puzzleState->At(i, j) = {13 - i, 20 - j};
    // 90061, a time beyond 24 hours.
    p3->currentTime = 25 * 3600 + 61;
    p3->bestTime = 99999;
    p3->firstTime = false;
    d.puzzles = {p1, p2, p3};
    // The same object as the first list entry, not a copy, so the case also checks that shared
    // identity survives.
    d.currentPuzzle = p1;
    d.settings = {false, 0.25f, 0.8f};
    return d;
  }
  if (name == "spare") {
    d.version = "0.9.1";
    for (int n = 2; n <= 6; ++n) {
      // Even numbers give full puzzles with sizes 2, 4 and 6, of which only number 4 shows its
      // background. Numbers 3 and 5 hold nothing but what the constructor sets from the guid.
      if (n % 2 == 0)
        d.puzzles.push_back(
            Puzzle(n, "Puzzle " + std::to_string(n), static_cast<PuzzleSize>(n % 7), n % 4 == 0));
      else
        d.puzzles.push_back(std::make_shared<PuzzleData>(Guid(n)));
    }
    d.currentPuzzle = d.puzzles[4];
    return d;
  }
  if (name == "unicode") {
    d.version = "1.0.0";
    // The name with a zero byte is built with an explicit length, as it would otherwise end after
    // its first letter. The last name is 300 bytes, too long for a one-byte length.
    const std::vector<std::string> names{"Ελληνικά",
                                         "Русский",
                                         "العربية",
                                         "😀 emoji 👍🏽",
                                         "日本語のパズル",
                                         std::string("a\0b", 3),
                                         std::string(300, 'x')};
    for (std::size_t n = 0; n < names.size(); ++n)
      d.puzzles.push_back(Puzzle(static_cast<int>(n) + 1, names[n], PuzzleSize::XS, true));
    d.currentPuzzle = d.puzzles[3];
    return d;
  }
  if (name == "large") {
    // The three larger sizes, stored by their numbers 7, 8 and 9; the 1,014-piece one is
    // current, its border laid and two pieces in each other's cells.
    d.version = "1.0.0";
    auto p1 = Puzzle(1, "A thousand pieces", PuzzleSize::X5L, true);
    // Lays the 126 cells on the edge of the 26 by 39 board.
    for (int i = 0; i < 26; ++i)
      for (int j = 0; j < 39; ++j)
        if (i == 0 || j == 0 || i == 25 || j == 38) p1->puzzleState->At(i, j) = {i, j};
    p1->puzzleState->At(12, 20) = {13, 19};
    p1->puzzleState->At(13, 19) = {12, 20};
    p1->currentTime = 5 * 3600 + 7;
    auto p2 = Puzzle(2, "Harbour", PuzzleSize::X3L, false);
    p2->bestTime = 7200;
    p2->firstTime = false;
    auto p3 = Puzzle(3, "Meadow", PuzzleSize::X4L, true);
    p3->puzzleState->At(21, 32) = {21, 32};
    d.puzzles = {p1, p2, p3};
    d.currentPuzzle = p1;
    return d;
  }
  throw Platform::InvalidArgumentError("unknown case " + name, "name");
}

std::vector<std::string> Describe(const LocalData& d) {
  std::vector<std::string> o;
  o.push_back("version=" + Str(d.version));
  o.push_back("timePlayedBefore=" + F(d.timePlayedBefore));
  o.push_back("dontShowRateNotifications=" + B(d.dontShowRateNotifications));
  o.push_back("puzzles=" + std::to_string(d.puzzles.size()));
  // Entries are dereferenced unchecked, so the list must hold no null puzzle.
  for (std::size_t i = 0; i < d.puzzles.size(); ++i)
    DescribePuzzle(o, "puzzles[" + std::to_string(i) + "]", *d.puzzles[i]);
  std::string current = "null";
  if (d.currentPuzzle) {
    // Compares pointers, not contents: an equal copy of a listed puzzle counts as "separate". Only
    // then are its values written out, since a listed one has its lines already.
    auto it = std::find(d.puzzles.begin(), d.puzzles.end(), d.currentPuzzle);
    current = it == d.puzzles.end() ? "separate"
                                    : "puzzles[" + std::to_string(it - d.puzzles.begin()) + "]";
  }
  o.push_back("currentPuzzle=" + current);
  if (current == "separate") DescribePuzzle(o, "currentPuzzle", *d.currentPuzzle);
  o.push_back("settings=" + B(d.settings.showTimer) + " " + F(d.settings.musicVolume) + " " +
              F(d.settings.sfxVolume));
  return o;
}

std::vector<std::string> Compare(const std::vector<std::string>& expected,
                                 const std::vector<std::string>& actual, std::size_t limit) {
  std::vector<std::string> faults;
  // Runs to the end of the longer list, so a missing or extra line is reported against
  // "(nothing)". Pairing is by index, so one inserted line makes those after it differ too, and
  // the limit keeps that report short. A limit of 0 returns an empty list even when the inputs
  // differ.
  for (std::size_t i = 0; i < std::max(expected.size(), actual.size()) && faults.size() < limit;
       ++i) {
    const std::string e = i < expected.size() ? expected[i] : "(nothing)";
    const std::string a = i < actual.size() ? actual[i] : "(nothing)";
    if (e != a) faults.push_back("expected " + e + "\n     got " + a);
  }
  return faults;
}

}  // namespace Interop
