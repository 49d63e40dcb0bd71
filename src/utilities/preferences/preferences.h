// The player's choices that the save file has no place for: how the tray deals its pieces,
// the play cues, and where the desktop window was. Kept in preferences.json beside data.dat,
// so data.dat keeps exactly the classes the save format names.
#pragma once

#include <optional>

namespace Utilities::Preferences {

enum class TrayFilter { All, Edges, Inside };

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool operator==(const WindowGeometry&) const = default;
};

struct Preferences {
  // The version this build writes; a file from a newer one is not read.
  static constexpr int kVersion = 1;

  TrayFilter trayFilter = TrayFilter::All;
  // "All" deals its pages from a shuffled order instead of row by row.
  bool mixTray = false;
  // Pieces on the board leave the tray's pages instead of staying there faded.
  bool hidePlacedPieces = false;
  // A piece dropped into its own cell glows and snaps.
  bool showWhenHome = false;
  // The creation screen offers the three sizes past 294 pieces.
  bool largerPuzzles = false;
  // The tray fills the room beside or below the board with as many pieces as fit. Unset, it is
  // on by itself for a puzzle larger than the standard sizes; set, the player's choice holds.
  std::optional<bool> largeTray;
  // The tray deals its pieces ordered by the colour of their faces.
  bool trayByColour = false;
  std::optional<WindowGeometry> window;

  bool operator==(const Preferences&) const = default;
};

// The most pieces a puzzle of the standard sizes has; past it the large tray is on by itself.
inline constexpr int kLargeTrayFromPieces = 295;

inline bool UsesLargeTray(const Preferences& preferences, int pieces) {
  return preferences.largeTray.value_or(pieces >= kLargeTrayFromPieces);
}

}  // namespace Utilities::Preferences
