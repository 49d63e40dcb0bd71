// The game's colours: a calm evening at a puzzle table.
#pragma once

#include "platform/math/color.h"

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

}  // namespace Utilities::UI::Kit::Palette
