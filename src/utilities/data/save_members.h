// The members of the save's classes, one row each (its name in the file and what it holds), in
// the order the file holds them. The schema that the writer builds its graph by and the reader
// checks against, the members' places (the constants below, found by name at compile time) and
// the keys of the save tool's JSON all come from these rows, so a member is spelled once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Utilities::Data::SaveMembers {

// What a member holds, as the file declares it.
enum class Type : std::uint8_t {
  String,
  Boolean,
  Int32,
  Single,
  Bytes,          // an array of bytes
  PuzzleData,     // a reference to a Utilities.Data.PuzzleData
  PuzzleArray,    // the list's array of Utilities.Data.PuzzleData
  PuzzleList,     // a List<Utilities.Data.PuzzleData>
  PuzzleSize,     // the Scenes.Game.PuzzleSize enumeration, boxed
  Sprite,         // a Utilities.Data.SerializedSprite
  Settings,       // a Utilities.Data.Settings
  PlacementGrid,  // a two-dimensional array of (Int32, Int32) pairs
};

struct Row {
  std::string_view name;
  Type type;
};

template <std::size_t N>
using Rows = std::array<Row, N>;

// A member's place in its class's rows. Called only at compile time: a name that the rows lack
// (a misspelt or a renamed member) stops the build.
template <std::size_t N>
consteval std::size_t PlaceOf(const Rows<N>& rows, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (rows[i].name == name) return i;
  throw "no member of that name in the rows";
}

template <std::size_t N>
consteval bool NamesAreUnique(const Rows<N>& rows) {
  for (std::size_t i = 0; i < N; ++i)
    for (std::size_t j = i + 1; j < N; ++j)
      if (rows[i].name == rows[j].name) return false;
  return true;
}

inline constexpr Rows<6> kLocalDataRows = {{
    {"version", Type::String},
    {"timePlayedBefore", Type::Single},
    {"dontShowRateNotifications", Type::Boolean},
    {"currentPuzzle", Type::PuzzleData},
    {"puzzles", Type::PuzzleList},
    {"settings", Type::Settings},
}};
namespace LocalDataMember {
inline constexpr std::size_t version = PlaceOf(kLocalDataRows, "version");
inline constexpr std::size_t timePlayedBefore = PlaceOf(kLocalDataRows, "timePlayedBefore");
inline constexpr std::size_t dontShowRateNotifications =
    PlaceOf(kLocalDataRows, "dontShowRateNotifications");
inline constexpr std::size_t currentPuzzle = PlaceOf(kLocalDataRows, "currentPuzzle");
inline constexpr std::size_t puzzles = PlaceOf(kLocalDataRows, "puzzles");
inline constexpr std::size_t settings = PlaceOf(kLocalDataRows, "settings");
}  // namespace LocalDataMember

inline constexpr Rows<10> kPuzzleRows = {{
    {"guid", Type::String},
    {"puzzleName", Type::String},
    {"puzzleSize", Type::PuzzleSize},
    {"serializedSprite", Type::Sprite},
    {"showBackground", Type::Boolean},
    {"puzzleState", Type::PlacementGrid},
    {"isNull", Type::Boolean},
    {"currentTime", Type::Int32},
    {"bestTime", Type::Int32},
    {"firstTime", Type::Boolean},
}};
namespace PuzzleMember {
inline constexpr std::size_t guid = PlaceOf(kPuzzleRows, "guid");
inline constexpr std::size_t puzzleName = PlaceOf(kPuzzleRows, "puzzleName");
inline constexpr std::size_t puzzleSize = PlaceOf(kPuzzleRows, "puzzleSize");
inline constexpr std::size_t serializedSprite = PlaceOf(kPuzzleRows, "serializedSprite");
inline constexpr std::size_t showBackground = PlaceOf(kPuzzleRows, "showBackground");
inline constexpr std::size_t puzzleState = PlaceOf(kPuzzleRows, "puzzleState");
inline constexpr std::size_t isNull = PlaceOf(kPuzzleRows, "isNull");
inline constexpr std::size_t currentTime = PlaceOf(kPuzzleRows, "currentTime");
inline constexpr std::size_t bestTime = PlaceOf(kPuzzleRows, "bestTime");
inline constexpr std::size_t firstTime = PlaceOf(kPuzzleRows, "firstTime");
}  // namespace PuzzleMember

inline constexpr Rows<5> kSpriteRows = {{
    {"bytes", Type::Bytes},
    {"t_width", Type::Int32},
    {"t_height", Type::Int32},
    {"s_width", Type::Single},
    {"s_height", Type::Single},
}};
namespace SpriteMember {
inline constexpr std::size_t bytes = PlaceOf(kSpriteRows, "bytes");
inline constexpr std::size_t t_width = PlaceOf(kSpriteRows, "t_width");
inline constexpr std::size_t t_height = PlaceOf(kSpriteRows, "t_height");
inline constexpr std::size_t s_width = PlaceOf(kSpriteRows, "s_width");
inline constexpr std::size_t s_height = PlaceOf(kSpriteRows, "s_height");
}  // namespace SpriteMember

inline constexpr Rows<3> kSettingsRows = {{
    {"showTimer", Type::Boolean},
    {"musicVolume", Type::Single},
    {"sfxVolume", Type::Single},
}};
namespace SettingsMember {
inline constexpr std::size_t showTimer = PlaceOf(kSettingsRows, "showTimer");
inline constexpr std::size_t musicVolume = PlaceOf(kSettingsRows, "musicVolume");
inline constexpr std::size_t sfxVolume = PlaceOf(kSettingsRows, "sfxVolume");
}  // namespace SettingsMember

// The boxed enumeration's one member.
inline constexpr Rows<1> kPuzzleSizeRows = {{{"value__", Type::Int32}}};
namespace SizeMember {
inline constexpr std::size_t value__ = PlaceOf(kPuzzleSizeRows, "value__");
}  // namespace SizeMember

inline constexpr Rows<3> kListRows = {{
    {"_items", Type::PuzzleArray},
    {"_size", Type::Int32},
    {"_version", Type::Int32},
}};
namespace ListMember {
inline constexpr std::size_t _items = PlaceOf(kListRows, "_items");
inline constexpr std::size_t _size = PlaceOf(kListRows, "_size");
inline constexpr std::size_t _version = PlaceOf(kListRows, "_version");
}  // namespace ListMember

inline constexpr Rows<2> kPairRows = {{{"Item1", Type::Int32}, {"Item2", Type::Int32}}};
namespace PairMember {
inline constexpr std::size_t Item1 = PlaceOf(kPairRows, "Item1");
inline constexpr std::size_t Item2 = PlaceOf(kPairRows, "Item2");
}  // namespace PairMember

static_assert(NamesAreUnique(kLocalDataRows) && NamesAreUnique(kPuzzleRows) &&
              NamesAreUnique(kSpriteRows) && NamesAreUnique(kSettingsRows) &&
              NamesAreUnique(kListRows) && NamesAreUnique(kPairRows));

}  // namespace Utilities::Data::SaveMembers
