#include "platform/device/screen_reader.h"

namespace Platform::ScreenReader {

void ShowFocus(const Focus&) {}
void ClearFocus() {}
void Announce(const std::string&) {}
void SetLanguage(const std::string&) {}

}  // namespace Platform::ScreenReader
