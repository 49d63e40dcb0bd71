// The page's own editor for the focused text field, in a browser: the page focuses a hidden input
// over the field inside the tap's own event (a phone shows its keyboard only for a focus made
// there), and what that input holds comes back as FrameInput::textEdit. The field tells the page
// when editing starts and ends, and when it kept other text than the page's input holds (cut to
// its limit). On the desktop, where SDL's text input serves, these do nothing.
#pragma once

#include <string>

namespace Platform::PageKeyboard {

void EditingStarted();
void EditingEnded();
// The field holds `before` + `after`, its caret between them.
void TextKept(const std::string& before, const std::string& after);

}  // namespace Platform::PageKeyboard
