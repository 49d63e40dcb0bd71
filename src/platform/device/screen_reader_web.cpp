/*
 * Sends focus changes, announcements and the language to JavaScript functions on the page, after
 * giving any listener the same words. Each sentence travels with its run-on form, made by the rule
 * last given to SetLanguage. A page function that is not defined is skipped.
 */
#include <emscripten.h>

#include <utility>

#include "platform/device/screen_reader.h"

// clang-format off
EM_JS(void, tessellary_reader_focus, (int role, const char* name, int checked, const char* spoken, const char* spokenRunOn, int percent), {
  if (typeof tessellaryReaderFocus === 'function')
    tessellaryReaderFocus(role, UTF8ToString(name), !!checked, UTF8ToString(spoken), percent,
                          UTF8ToString(spokenRunOn));
});
EM_JS(void, tessellary_reader_announce, (const char* text, const char* runOn), {
  if (typeof tessellaryReaderAnnounce === 'function')
    tessellaryReaderAnnounce(UTF8ToString(text), UTF8ToString(runOn));
});
// UTF8ToString copies the text into a JavaScript string, so the C++ buffer need only last for the
// call.
EM_JS(void, tessellary_reader_language, (const char* tag), {
  if (typeof tessellaryReaderLanguage === 'function') tessellaryReaderLanguage(UTF8ToString(tag));
});
// clang-format on

namespace Platform::ScreenReader {
namespace {
std::function<void(const std::string&)> g_listener;
RunOn g_runOn;

std::string RunOnOf(const std::string& sentence) {
  if (g_runOn) return g_runOn(sentence);
  // "Settings" becomes "Settings. ", while an empty sentence stays empty.
  return sentence.empty() ? sentence : sentence + ". ";
}
}  // namespace

void ShowFocus(const Focus& focus) {
  if (g_listener) g_listener(focus.spoken);
  // The role crosses as its enum number, so reordering Role changes what the page receives. The
  // run-on temporary lives until the call returns.
  tessellary_reader_focus(static_cast<int>(focus.role), focus.name.c_str(), focus.checked ? 1 : 0,
                          focus.spoken.c_str(), RunOnOf(focus.spoken).c_str(), focus.percent);
}

void ClearFocus() {
  // -1 lies outside Role, whose values start at 0, and so marks no focus.
  tessellary_reader_focus(-1, "", 0, "", "", 0);
}

void Announce(const std::string& text) {
  if (g_listener) g_listener(text);
  tessellary_reader_announce(text.c_str(), RunOnOf(text).c_str());
}

void SetLanguage(const std::string& tag, RunOn runOn) {
  g_runOn = std::move(runOn);
  tessellary_reader_language(tag.c_str());
}

void Listen(std::function<void(const std::string&)> listener) {
  g_listener = std::move(listener);
}

}  // namespace Platform::ScreenReader
