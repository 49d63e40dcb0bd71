// A message in a small window of the game's own, for when the system's message box cannot be
// shown: SDL draws that box through zenity or with the X server's core fonts, and a desktop (or
// a bare X server) may have neither. The text is laid out and drawn by the game's own text
// stack, so any language it shows in the game shows here. Waits until the player closes the
// window (its close button, a key or a click).
#pragma once

#include <string>

namespace Platform {

// False when no window can be opened (no display).
bool ShowMessageWindow(const std::string& title, const std::string& text);

}  // namespace Platform
