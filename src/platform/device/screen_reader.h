// What a screen reader says, for a page in a browser: the game describes the focused control and
// what a move did in words, and the page keeps an off-screen mirror of them (a labelled element
// for the control, a live region for the words) that assistive technology reads. Where no page
// listens (the desktop) these do nothing.
#pragma once

#include <functional>
#include <string>

namespace Platform::ScreenReader {

// The kind of the focused control, as the mirror's element takes its role from it.
enum class Role { Button, Switch, Option, Piece, Cell, Slider };

struct Focus {
  Role role = Role::Button;
  std::string name;      // the control's own name ("Settings")
  bool checked = false;  // a switch that is on, an option that is chosen, a piece that is picked
  int percent = 0;       // a slider's value, 0 to 100
  std::string spoken;    // the whole sentence ("Settings, button")
};

// The focus moved to a control, or its state changed.
void ShowFocus(const Focus& focus);
// Nothing has the keys' focus any more.
void ClearFocus();
// Words that no focus carries (where a dropped piece went).
void Announce(const std::string& text);
// How a sentence reads with another said after it in the same breath ("…, picked up" as
// "…, picked up. "); the page runs the sentences of one frame together so.
using RunOn = std::function<std::string(const std::string& sentence)>;
// The language of the words (a BCP 47 tag, "ja"), and how its sentences run on; without a
// rule of its own a sentence runs on with ". ".
void SetLanguage(const std::string& tag, RunOn runOn = {});
// Hears every sentence said, a focus's or an announcement's, besides the page; empty for none.
void Listen(std::function<void(const std::string&)> listener);

}  // namespace Platform::ScreenReader
