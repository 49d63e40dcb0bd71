/*
 * Turns the progress of puzzles into a small JSON text and puts it back over records read from the
 * save. On the way out, a record's board and times are copied into an entry, and the list of
 * entries is encoded and written atomically. On the way in, decoding checks each entry's shape and
 * bounds without knowing the puzzles, and Apply then compares it with the record of the same guid.
 * Unusable content becomes a warning rather than an exception, so a damaged journal does not stop
 * the save from loading.
 */
#include "utilities/data/progress_journal.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/device/storage.h"
#include "utilities/data/save_file.h"

namespace Utilities::Data {
namespace {

using Json = nlohmann::json;

// Bounds an entry must keep to be applied at all; the record's own shape is checked on apply.
constexpr int kMaxSide = 1000;
constexpr std::size_t kMaxGuidLength = 64;
constexpr int kMaxSizeNumber = 1000;

// Has to pass before get<int>, which does not check the range itself. The upper bound is
// 2147483647, the largest 32-bit int; an unsigned value too large for long long turns negative in
// the conversion and is refused as well.
bool IsCount(const Json& value) {
  return value.is_number_integer() && value.get<long long>() >= 0 &&
         value.get<long long>() <= 0x7fffffffLL;
}

// Fills `entry` from `object`, or says what is wrong with it.
bool ReadEntry(const Json& object, ProgressJournal::Entry& entry, std::string& why) {
  // The comma expression sets `why` first and then returns false; the other refusals below use the
  // same form.
  if (!object.is_object()) return why = "an entry is not an object", false;
  // Gives null for a missing key, so the checks below test the pointer before they read through
  // it.
  const auto field = [&](const char* key) -> const Json* {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  };
  const Json* guid = field("guid");
  const Json* size = field("size");
  const Json* rows = field("rows");
  const Json* columns = field("columns");
  const Json* cells = field("cells");
  const Json* current = field("currentTime");
  const Json* best = field("bestTime");
  const Json* first = field("firstTime");
  const Json* sequence = field("sequence");
  // Checked before the other fields because their messages name the entry by its guid.
  if (guid == nullptr || !guid->is_string() || guid->get_ref<const std::string&>().empty() ||
      guid->get_ref<const std::string&>().size() > kMaxGuidLength)
    return why = "an entry has no usable guid", false;
  entry.guid = guid->get<std::string>();
  if (size == nullptr || !IsCount(*size) || size->get<int>() > kMaxSizeNumber || rows == nullptr ||
      !IsCount(*rows) || columns == nullptr || !IsCount(*columns) || rows->get<int>() < 1 ||
      columns->get<int>() < 1 || rows->get<int>() > kMaxSide || columns->get<int>() > kMaxSide)
    return why = "the entry for " + entry.guid + " has no usable size", false;
  entry.puzzleSize = size->get<int>();
  entry.rows = rows->get<int>();
  entry.columns = columns->get<int>();
  // Cells are stored flat, two numbers each, so a board of 2 rows and 3 columns needs exactly 12
  // numbers. The side limits keep the count at a million or less.
  const std::size_t count = static_cast<std::size_t>(entry.rows) * entry.columns;
  if (cells == nullptr || !cells->is_array() || cells->size() != 2 * count)
    return why = "the entry for " + entry.guid + " has a placement of the wrong length", false;
  entry.cells.clear();
  entry.cells.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Cell i is the pair at 2i and 2i + 1, row by row: with 3 columns, cell 4 is row 1, column 1,
    // and its pair is at 8 and 9.
    const Json& r = (*cells)[2 * i];
    const Json& c = (*cells)[2 * i + 1];
    // A coarse range of -1 to 999 only; Apply checks the pair against the board's own size.
    if (!r.is_number_integer() || !c.is_number_integer() || r.get<long long>() < -1 ||
        c.get<long long>() < -1 || r.get<long long>() >= kMaxSide || c.get<long long>() >= kMaxSide)
      return why = "the entry for " + entry.guid + " has a cell out of range", false;
    entry.cells.emplace_back(r.get<int>(), c.get<int>());
  }
  // A negative sequence is parsed as a signed number and so refused here, while 0 passes.
  if (current == nullptr || !IsCount(*current) || best == nullptr || !IsCount(*best) ||
      first == nullptr || !first->is_boolean() || sequence == nullptr ||
      !sequence->is_number_unsigned())
    return why = "the entry for " + entry.guid + " has no usable times", false;
  entry.currentTime = current->get<int>();
  entry.bestTime = best->get<int>();
  entry.firstTime = first->get<bool>();
  entry.sequence = sequence->get<std::uint64_t>();
  return true;
}

}  // namespace

// The entry holds its own copy of the cells and times, so later moves on the board do not change
// it.
ProgressJournal::Entry ProgressJournal::Entry::Of(const PuzzleData& record,
                                                  std::uint64_t sequence) {
  Entry entry;
  entry.guid = record.guid;
  entry.puzzleSize = static_cast<int>(record.puzzleSize);
  if (record.puzzleState) {
    entry.rows = record.puzzleState->Rows();
    entry.columns = record.puzzleState->Columns();
    entry.cells = record.puzzleState->Cells();
  }
  entry.currentTime = record.currentTime;
  entry.bestTime = record.bestTime;
  entry.firstTime = record.firstTime;
  entry.sequence = sequence;
  return entry;
}

std::filesystem::path ProgressJournal::PathBeside(const std::filesystem::path& saveFile) {
  return saveFile.parent_path() / fileName;
}

std::string ProgressJournal::Encode(const std::vector<Entry>& entries) {
  Json list = Json::array();
  for (const Entry& entry : entries) {
    // Flattens the pairs in the order ReadEntry expects: cells (0, 2) and (1, 0) become 0, 2, 1,
    // 0.
    Json cells = Json::array();
    for (const auto& [row, column] : entry.cells) {
      cells.push_back(row);
      cells.push_back(column);
    }
    list.push_back({{"guid", entry.guid},
                    {"size", entry.puzzleSize},
                    {"rows", entry.rows},
                    {"columns", entry.columns},
                    {"cells", std::move(cells)},
                    {"currentTime", entry.currentTime},
                    {"bestTime", entry.bestTime},
                    {"firstTime", entry.firstTime},
                    {"sequence", entry.sequence}});
  }
  return Json{{"format", kFormat}, {"entries", std::move(list)}}.dump();
}

ProgressJournal::ReadResult ProgressJournal::Decode(std::string_view text) {
  ReadResult result;
  // The last argument turns exceptions off: broken text yields a discarded value, tested next.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    result.warnings.push_back("The progress journal is damaged (cut short?); it is ignored");
    return result;
  }
  const auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer()) {
    result.warnings.push_back("The progress journal has no format number; it is ignored");
    return result;
  }
  // Only the exact format is read; an older number is turned away just as a newer one is.
  if (format->get<long long>() != kFormat) {
    result.warnings.push_back("The progress journal is of format " +
                              std::to_string(format->get<long long>()) + ", this game reads " +
                              std::to_string(kFormat) + "; it is ignored");
    return result;
  }
  const auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_array()) {
    result.warnings.push_back("The progress journal holds no entries; it is ignored");
    return result;
  }
  for (const Json& object : *entries) {
    Entry entry;
    std::string why;
    if (ReadEntry(object, entry, why))
      result.entries.push_back(std::move(entry));
    else
      result.warnings.push_back("Progress journal: " + why + "; the entry is ignored");
  }
  return result;
}

ProgressJournal::ReadResult ProgressJournal::Read(const std::filesystem::path& path) {
  std::error_code ec;
  // No journal is a normal state and gives an empty result without a warning.
  if (!std::filesystem::exists(path, ec)) return {};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = SaveFile::ReadAll(path);
  } catch (const std::exception& error) {
    ReadResult result;
    result.warnings.push_back(std::string("The progress journal cannot be read: ") + error.what());
    return result;
  }
  return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void ProgressJournal::Write(const std::filesystem::path& path, const std::vector<Entry>& entries) {
  // Beside a save file this run could not open, the journal is the player's too: left as it is.
  if (SaveFile::IsWithheld(path)) return;
  // An empty list is stored as no file at all. Removing a file that is not there sets no error, so
  // this can be repeated; the folder is persisted only when a file was really removed.
  if (entries.empty()) {
    std::error_code ec;
    if (std::filesystem::remove(path, ec)) Platform::Storage::Persist(path.parent_path());
    if (ec)
      throw SaveFile::FileError("Unable to remove " + path.string() + ": " + ec.message(),
                                ec.value());
    return;
  }
  const std::string text = Encode(entries);
  SaveFile::WriteAtomically(path, [&](SaveFile::FileSink& sink) {
    sink.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  });
}

// All checks come before the first change, so a refused entry leaves the record exactly as it was.
bool ProgressJournal::Apply(const Entry& entry,
                            const std::vector<std::shared_ptr<PuzzleData>>& puzzles,
                            std::string& why) {
  PuzzleData* record = nullptr;
  for (const auto& p : puzzles)
    if (p && p->guid == entry.guid) {
      record = p.get();
      break;
    }
  if (record == nullptr) {
    why = "the save holds no puzzle " + entry.guid;
    return false;
  }
  // Equal sides also guarantee that the copy below stays inside the record's board.
  if (static_cast<int>(record->puzzleSize) != entry.puzzleSize || !record->puzzleState ||
      record->puzzleState->Rows() != entry.rows ||
      record->puzzleState->Columns() != entry.columns) {
    why = "puzzle " + entry.guid + " is of another size than its progress";
    return false;
  }
  // A cell that is not empty must name a row and column of this board: with 4 rows and 6 columns,
  // (3, 5) passes and (4, 0) is refused.
  for (const auto& [row, column] : entry.cells)
    if (CellPosition{row, column} != kEmptyCell &&
        (row < 0 || column < 0 || row >= entry.rows || column >= entry.columns)) {
      why = "the progress of puzzle " + entry.guid + " names a piece outside its board";
      return false;
    }
  // Relies on entry.cells holding rows times columns cells, as ReadEntry ensures. With 6 columns,
  // row 2, column 3 comes from index 15.
  for (int r = 0; r < entry.rows; ++r)
    for (int c = 0; c < entry.columns; ++c)
      record->puzzleState->At(r, c) = entry.cells[static_cast<std::size_t>(r) * entry.columns + c];
  // The times are totals that replace the record's values rather than add to them, so applying the
  // same entry twice gives the same result.
  record->currentTime = entry.currentTime;
  record->bestTime = entry.bestTime;
  record->firstTime = entry.firstTime;
  return true;
}

}  // namespace Utilities::Data
