// The player's choices that the save file has no place for: how the tray deals each puzzle's
// pieces, the play cues, and where the desktop window was. Kept in preferences.json beside
// data.dat, so data.dat keeps exactly the classes the save format names.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "utilities/pieces/piece_turns.h"

namespace Utilities::Preferences {

enum class TrayFilter { All, Edges, Inside };

// The felt the screens are laid on. Evening is the game's own; Mist is light, for players who
// see pieces better on a bright table.
enum class TableColour { Evening, Forest, Wine, Mist };
inline constexpr int kTableColours = 4;

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool operator==(const WindowGeometry&) const = default;
};

// How the tray deals one puzzle's pieces. Each puzzle keeps its own; a puzzle with no choice
// made deals as the defaults say, so a new puzzle starts on All.
struct TrayChoices {
  TrayFilter trayFilter = TrayFilter::All;
  // "All" deals its pages from a shuffled order instead of row by row.
  bool mixTray = false;
  // Pieces on the board leave the tray's pages instead of staying there faded.
  bool hidePlacedPieces = false;
  // The tray deals its pieces ordered by the colour of their faces.
  bool trayByColour = false;

  bool operator==(const TrayChoices&) const = default;
};

struct Preferences {
  // The version this build writes; a file from a newer one is not read.
  static constexpr int kVersion = 1;

  // By puzzle GUID; only puzzles whose choices differ from the defaults are listed.
  std::map<std::string, TrayChoices> trays;
  // A piece dropped into its own cell glows and snaps.
  bool showWhenHome = false;
  // The creation screen offers the three sizes past 294 pieces.
  bool largerPuzzles = false;
  // The tray fills the room beside or below the board with as many pieces as fit. Unset, it is
  // on by itself for a puzzle larger than the standard sizes; set, the player's choice holds.
  std::optional<bool> largeTray;
  // Lifts, rises and slides fade or stand still instead of moving or scaling.
  bool reduceMotion = false;
  // The creation screen's "Turn pieces" switch, as the player last left it.
  bool turnPieces = false;
  // By puzzle GUID, the puzzles made with turning pieces: how each of their pieces is turned
  // now. A puzzle not listed (one made without the switch, or saved on another device) plays
  // with every piece upright and none turning.
  std::map<std::string, Pieces::PieceTurns> turns;
  TableColour tableColour = TableColour::Evening;
  // On screens lying down, the tray beside the board on its left instead of its right.
  bool trayOnLeft = false;
  // A short buzz when a piece goes home with the home cue on, where the device can vibrate.
  bool vibration = true;
  std::optional<WindowGeometry> window;

  TrayChoices TrayOf(const std::string& guid) const {
    const auto it = trays.find(guid);
    return it == trays.end() ? TrayChoices{} : it->second;
  }
  // Choices equal to the defaults are not kept.
  void SetTray(const std::string& guid, const TrayChoices& choices) {
    if (choices == TrayChoices{})
      trays.erase(guid);
    else
      trays[guid] = choices;
  }

  bool TurnsPieces(const std::string& guid) const { return turns.contains(guid); }

  bool operator==(const Preferences&) const = default;
};

// The most pieces a puzzle of the standard sizes has; past it the large tray is on by itself.
inline constexpr int kLargeTrayFromPieces = 295;

inline bool UsesLargeTray(const Preferences& preferences, int pieces) {
  return preferences.largeTray.value_or(pieces >= kLargeTrayFromPieces);
}

}  // namespace Utilities::Preferences
