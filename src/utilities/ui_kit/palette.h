// The game's colours: a calm evening at a puzzle table.
#pragma once

#include "platform/math/color.h"
#include "utilities/preferences/preferences.h"

namespace Utilities::UI::Kit::Palette {

inline constexpr Platform::Color TableTop = Platform::Color::Hex(0x22495A);
inline constexpr Platform::Color TableBottom = Platform::Color::Hex(0x17313D);
// Also tints the veil behind an open window, at 45% opacity.
inline constexpr Platform::Color Well = Platform::Color::Hex(0x0F2530);
inline constexpr Platform::Color WellLine = Platform::Color::Hex(0x2E5A6C);
// Has the same value as Cream: this one colours surfaces, Cream the text on dark round buttons.
// Change both to keep them matched.
inline constexpr Platform::Color Card = Platform::Color::Hex(0xF6EFE3);
inline constexpr Platform::Color Ink = Platform::Color::Hex(0x23313A);
inline constexpr Platform::Color InkSecondary = Platform::Color::Hex(0x5C6B73);
inline constexpr Platform::Color Cream = Platform::Color::Hex(0xF6EFE3);
inline constexpr Platform::Color CreamSecondary = Platform::Color::Hex(0xA9BCC4);
// The default button face, the lit part of a switch and the filled part of a slider.
inline constexpr Platform::Color Amber = Platform::Color::Hex(0xF2A541);
inline constexpr Platform::Color AmberPressed = Platform::Color::Hex(0xD98C2B);
inline constexpr Platform::Color Coral = Platform::Color::Hex(0xE0645A);
// Equal to Well; round buttons use it at 85% opacity.
inline constexpr Platform::Color Pill = Platform::Color::Hex(0x0F2530);

// A table the player can choose: its felt's gradient, how strongly the felt's grain shows, the
// colour of text laid straight on it (cream on the dark tables, ink on the light one), and how
// deep the veil over the picture's ghost on the board is (deeper on the light table, so that a
// bright picture's ghost still stands apart from the felt around the board).
struct Table {
  Platform::Color top;
  Platform::Color bottom;
  float grain = 1;
  Platform::Color text = Cream;
  bool light = false;
  float ghostVeil = 0.12f;
};

// In the order of Preferences::TableColour; the first is the game's own evening table.
inline constexpr Table Tables[Preferences::kTableColours] = {
    {TableTop, TableBottom},
    {Platform::Color::Hex(0x2C5A3E), Platform::Color::Hex(0x1C3B28)},
    {Platform::Color::Hex(0x5C2F40), Platform::Color::Hex(0x3D1F2B)},
    // Bright and cool beside the warm cards, with a quieter grain: the pieces' shadows and the
    // board's dark well stand out on it.
    {Platform::Color::Hex(0xE6EAEC), Platform::Color::Hex(0xCDD4D8), 0.6f, Ink, true, 0.3f},
};

inline constexpr const Table& TableOf(Preferences::TableColour colour) {
  return Tables[static_cast<int>(colour)];
}

}  // namespace Utilities::UI::Kit::Palette
