#include <emscripten.h>

#include "platform/input/page_keyboard.h"
#include "platform/input/queued_input.h"

namespace {
// Fields editing at once: one ends in the same frame as the next one starts.
int g_editing = 0;
}  // namespace

// clang-format off
EM_JS(void, tessellary_page_text_editing, (int on),
      { if (typeof tessellaryTextEditing === 'function') tessellaryTextEditing(!!on); });
EM_JS(void, tessellary_page_text_kept, (const char* before, const char* after), {
  if (typeof tessellaryTextKept === 'function')
    tessellaryTextKept(UTF8ToString(before), UTF8ToString(after));
});
// clang-format on

// The page's input changed: its text before the caret, the IME's uncommitted text, the rest.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_text_edit(const char* before,
                                                          const char* composition,
                                                          const char* after) {
  Platform::QueuedInput::QueueTextEdit({before, composition, after});
}

// Enter (0) or Escape (1) in the page's input: editing ends.
extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_text_key(int key) {
  Platform::QueuedInput::QueueKey(key == 0 ? Platform::Key::Return : Platform::Key::Escape);
}

namespace Platform::PageKeyboard {

void EditingStarted() {
  if (++g_editing == 1) tessellary_page_text_editing(1);
}

void EditingEnded() {
  if (g_editing > 0 && --g_editing == 0) tessellary_page_text_editing(0);
}

void TextKept(const std::string& before, const std::string& after) {
  tessellary_page_text_kept(before.c_str(), after.c_str());
}

}  // namespace Platform::PageKeyboard
