// The notice that follows an action taken at one press which loses something (a deleted puzzle,
// a cleared board): what happened, and an UNDO button for a few seconds.
#pragma once

#include <functional>
#include <string_view>

namespace Utilities::UI::Kit {

inline constexpr double kUndoSeconds = 5.0;

// Shows the key's text with the UNDO button; `undo` runs at most once, on its press. Without a
// notice in the run, nothing shows.
void OfferUndo(std::string_view key, std::function<void()> undo);

}  // namespace Utilities::UI::Kit
