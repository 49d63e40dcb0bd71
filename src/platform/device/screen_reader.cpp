/*
 * Passes spoken text to one optional listener and ignores cleared focus and language.
 */
#include "platform/device/screen_reader.h"

#include <utility>

namespace Platform::ScreenReader {
namespace {
std::function<void(const std::string&)> g_listener;
}  // namespace

void ShowFocus(const Focus& focus) {
  // Tested first because calling an empty std::function throws.
  if (g_listener) g_listener(focus.spoken);
}

void ClearFocus() {}

void Announce(const std::string& text) {
  if (g_listener) g_listener(text);
}

void SetLanguage(const std::string&, RunOn) {}

void Listen(std::function<void(const std::string&)> listener) {
  g_listener = std::move(listener);
}

}  // namespace Platform::ScreenReader
