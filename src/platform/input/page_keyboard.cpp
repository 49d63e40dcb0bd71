/*
 * Gives the page-editing hooks empty bodies, so calling them has no effect.
 */
#include "platform/input/page_keyboard.h"

namespace Platform::PageKeyboard {

void EditingStarted() {}
void EditingEnded() {}
void TextKept(const std::string&, const std::string&) {}

}  // namespace Platform::PageKeyboard
