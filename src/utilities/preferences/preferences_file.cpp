/*
 * Turns the preferences into a JSON object and back. Loading starts from the defaults and lays
 * over them what the file holds in usable form, so one bad member costs only itself, while a file
 * that is no object, has no integer version or has a newer one is renamed aside and gives plain
 * defaults. Storing writes the same keys from the struct, leaving out optional parts that are
 * unset, which loading takes as unset again. The name tables serve both directions and tie the
 * text in the file to the enum values.
 */
#include "utilities/preferences/preferences_file.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/log/log.h"
#include "utilities/data/save_file.h"

namespace Utilities::Preferences::PreferencesFile {
namespace {

using Json = nlohmann::json;

// Indexed by the enum's value in both directions, so the order here must follow TrayFilter and
// kTableNames must follow TableColour. A changed spelling makes files already written fall back to
// the default.
constexpr const char* kFilterNames[] = {"all", "edges", "inside"};
constexpr const char* kTableNames[kTableColours] = {"evening", "forest", "wine", "mist"};
// A remembered window larger than any texture, or of no size, is not worth restoring.
constexpr int kMaxWindowSide = 16384;

// Renaming frees the path, so a later Store creates a new file there instead of replacing the one
// that could not be used. The error code is reported only when no new name comes back.
void KeepAside(const std::filesystem::path& path, const std::string& why) {
  std::error_code ec;
  const std::optional<std::filesystem::path> aside = Data::SaveFile::RenameAside(path, ec);
  if (!aside)
    Platform::Log::Warning("Preferences " + path.string() + " " + why +
                           "; using the defaults (could not keep the file aside: " + ec.message() +
                           ")");
  else
    Platform::Log::Warning("Preferences " + path.string() + " " + why +
                           "; using the defaults, the file is kept as " + aside->string());
}

// Each member is read on its own: a member of the wrong kind keeps its default.
template <typename T>
void Read(const Json& object, const char* key, T& into) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  // JSON keeps booleans apart from numbers, so a 1 does not switch a bool on. For the integers,
  // the parser stores 800 as unsigned and -5 as signed, hence the two branches below; 800.0 is
  // neither and keeps the default.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) into = it->get<bool>();
  } else if (it->is_number_unsigned()) {
    // Compared as 64-bit unsigned, before narrowing: 3000000000 is past an int's 2147483647 and
    // leaves the default.
    if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      into = static_cast<T>(it->get<std::uint64_t>());
  } else if (it->is_number_integer()) {
    // A number past the type's range keeps the default instead of wrapping.
    const std::int64_t value = it->get<std::int64_t>();
    if (value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())
      into = static_cast<T>(value);
  }
}

// All or nothing: a missing or unusable width or height stays 0 and drops the whole window. A
// negative x or y is kept.
std::optional<WindowGeometry> ReadWindow(const Json& object) {
  const auto it = object.find("window");
  if (it == object.end() || !it->is_object()) return std::nullopt;
  WindowGeometry window;
  Read(*it, "x", window.x);
  Read(*it, "y", window.y);
  Read(*it, "width", window.width);
  Read(*it, "height", window.height);
  Read(*it, "fullscreen", window.fullscreen);
  if (window.width <= 0 || window.height <= 0 || window.width > kMaxWindowSide ||
      window.height > kMaxWindowSide)
    return std::nullopt;
  return window;
}

// Each puzzle's tray choices; an entry that is not an object is left out.
std::map<std::string, TrayChoices> ReadTrays(const Json& object) {
  std::map<std::string, TrayChoices> trays;
  const auto it = object.find("trays");
  if (it == object.end() || !it->is_object()) return trays;
  for (const auto& [guid, entry] : it->items()) {
    if (!entry.is_object()) continue;
    TrayChoices choices;
    // A name not in the table matches nothing, and the filter stays All.
    if (const auto filter = entry.find("trayFilter");
        filter != entry.end() && filter->is_string()) {
      for (int i = 0; i < 3; ++i)
        if (filter->get<std::string>() == kFilterNames[i])
          choices.trayFilter = static_cast<TrayFilter>(i);
    }
    Read(entry, "mixTray", choices.mixTray);
    Read(entry, "hidePlacedPieces", choices.hidePlacedPieces);
    Read(entry, "trayByColour", choices.trayByColour);
    // The same rule as SetTray: an entry that comes out equal to the defaults is not listed.
    if (choices != TrayChoices{}) trays[guid] = choices;
  }
  return trays;
}

// Each puzzle's piece turns, a string of quarter turns ("0" to "3") per piece; an entry with
// anything else in it, or longer than any puzzle, is left out.
constexpr std::size_t kMostTurnedPieces = 4096;

// For example "0312" becomes {0, 3, 1, 2}. An empty string gives an empty list that is still
// stored, so TurnsPieces is true for that puzzle.
std::map<std::string, Pieces::PieceTurns> ReadTurns(const Json& object) {
  std::map<std::string, Pieces::PieceTurns> turns;
  const auto it = object.find("turns");
  if (it == object.end() || !it->is_object()) return turns;
  for (const auto& [guid, entry] : it->items()) {
    if (!entry.is_string() || entry.get_ref<const std::string&>().size() > kMostTurnedPieces)
      continue;
    Pieces::PieceTurns quarters;
    bool usable = true;
    for (const char c : entry.get_ref<const std::string&>()) {
      // A bad character still pushes a meaningless value, but the whole list is then dropped
      // below.
      if (c < '0' || c > '3') usable = false;
      quarters.push_back(static_cast<std::uint8_t>(c - '0'));
    }
    if (usable) turns[guid] = std::move(quarters);
  }
  return turns;
}

// The inverse of ReadTurns. The mask keeps every digit within the "0" to "3" it accepts, so a 5
// would be written as "1"; without it one stray value would lose the whole puzzle's entry on
// reading.
Json WriteTurns(const std::map<std::string, Pieces::PieceTurns>& turns) {
  Json json = Json::object();
  for (const auto& [guid, quarters] : turns) {
    std::string text;
    text.reserve(quarters.size());
    for (const std::uint8_t q : quarters)
      text.push_back(static_cast<char>('0' + (q & 3)));
    json[guid] = std::move(text);
  }
  return json;
}

// A colour this build does not know keeps the default.
TableColour ReadTable(const Json& object) {
  const auto it = object.find("tableColour");
  if (it == object.end() || !it->is_string()) return TableColour::Evening;
  for (int i = 0; i < kTableColours; ++i)
    if (it->get<std::string>() == kTableNames[i]) return static_cast<TableColour>(i);
  return TableColour::Evening;
}

}  // namespace

std::filesystem::path PathIn(const std::filesystem::path& folder) {
  return folder / kFileName;
}

// A file that cannot be read stays where it is, since its content may be fine; only content that
// was read and refused is moved aside.
Preferences Load(const std::filesystem::path& path) {
  Preferences preferences;
  std::error_code ec;
  // With the error code this overload does not throw; a failed check counts as no file.
  if (!std::filesystem::exists(path, ec)) return preferences;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = Data::SaveFile::ReadAll(path);
  } catch (const std::exception& e) {
    Platform::Log::Warning(std::string("Unable to read the preferences: ") + e.what());
    return preferences;
  }
  // Without exceptions, malformed text yields a discarded value, which is not an object, so the
  // check below catches it along with valid JSON of another kind, such as an array.
  const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    KeepAside(path, "is not readable");
    return preferences;
  }
  // Checked before any member is read, so the early returns hand back untouched defaults.
  const auto version = json.find("version");
  if (version == json.end() || !version->is_number_integer()) {
    KeepAside(path, "has no version");
    return preferences;
  }
  if (version->get<long long>() > Preferences::kVersion) {
    KeepAside(path, "comes from a newer version of the game");
    return preferences;
  }
  preferences.trays = ReadTrays(json);
  Read(json, "showWhenHome", preferences.showWhenHome);
  Read(json, "largerPuzzles", preferences.largerPuzzles);
  Read(json, "reduceMotion", preferences.reduceMotion);
  Read(json, "turnPieces", preferences.turnPieces);
  preferences.turns = ReadTurns(json);
  preferences.tableColour = ReadTable(json);
  Read(json, "trayOnLeft", preferences.trayOnLeft);
  Read(json, "vibration", preferences.vibration);
  // Read apart from the other switches because absence has a meaning: left unset, UsesLargeTray
  // decides by the piece count.
  if (const auto large = json.find("largeTray"); large != json.end() && large->is_boolean())
    preferences.largeTray = large->get<bool>();
  preferences.window = ReadWindow(json);
  return preferences;
}

void Store(const std::filesystem::path& path, const Preferences& preferences) {
  Json json = {
      {"version", Preferences::kVersion},
      {"showWhenHome", preferences.showWhenHome},
      {"largerPuzzles", preferences.largerPuzzles},
      {"reduceMotion", preferences.reduceMotion},
      {"turnPieces", preferences.turnPieces},
      {"tableColour", kTableNames[static_cast<int>(preferences.tableColour)]},
      {"trayOnLeft", preferences.trayOnLeft},
      {"vibration", preferences.vibration},
      {"trays", Json::object()},
  };
  if (!preferences.turns.empty()) json["turns"] = WriteTurns(preferences.turns);
  if (preferences.largeTray) json["largeTray"] = *preferences.largeTray;
  // Each braced list of pairs starting with a string becomes a JSON object, not an array.
  for (const auto& [guid, choices] : preferences.trays)
    json["trays"][guid] = {{"trayFilter", kFilterNames[static_cast<int>(choices.trayFilter)]},
                           {"mixTray", choices.mixTray},
                           {"hidePlacedPieces", choices.hidePlacedPieces},
                           {"trayByColour", choices.trayByColour}};
  if (preferences.window) {
    const WindowGeometry& w = *preferences.window;
    json["window"] = {{"x", w.x},
                      {"y", w.y},
                      {"width", w.width},
                      {"height", w.height},
                      {"fullscreen", w.fullscreen}};
  }
  // The text is complete before the write begins, so a failure while building it leaves the
  // existing file untouched.
  const std::string text = json.dump(2) + "\n";
  Data::SaveFile::WriteAtomically(path, [&](Platform::Serialization::ByteSink& sink) {
    sink.Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  });
}

}  // namespace Utilities::Preferences::PreferencesFile
