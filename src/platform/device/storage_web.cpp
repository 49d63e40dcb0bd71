#include <emscripten.h>

#include <mutex>
#include <string>

#include "platform/device/storage.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"

namespace {

// A copy runs at a time; writes during it ask for one more, which copies everything then.
std::mutex g_mutex;
bool g_copying = false;
bool g_again = false;
bool g_retried = false;  // the last copy failed and is being tried again
std::string g_failure;   // why the last copy failed, until a save reports it

void StartCopy() {
  // FS.syncfs runs on the page's main thread, whichever thread saved.
  // clang-format off
  MAIN_THREAD_ASYNC_EM_ASM({
    FS.syncfs(
        false, function(error) {
          const message = error ? String(error.message || error.errno || error) : "";
          const size = lengthBytesUTF8(message) + 1;
          const text = _malloc(size);
          stringToUTF8(message, text, size);
          _tessellary_storage_copied(text);
          _free(text);
        });
  });
  // clang-format on
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_storage_copied(const char* error) {
  std::string reason;
  {
    std::lock_guard lock(g_mutex);
    if (error != nullptr && *error != '\0') {
      // A copy lists the folder first and reads the files later, between frames: a save that
      // renames its temporary file away meanwhile fails the copy, and asks for the next one,
      // which copies everything. A copy that fails with none after it is tried once more.
      if (!g_again && !g_retried) {
        g_retried = true;
        g_again = true;
      } else if (!g_again) {
        reason = std::string("Unable to write the data folder to the browser's storage: ") + error;
        g_failure = reason;
      }
    } else {
      g_retried = false;
    }
    g_copying = g_again;
    g_again = false;
    if (g_copying) StartCopy();
  }
  if (!reason.empty()) Platform::Log::Error(reason);
}

namespace Platform::Storage {

void Persist(const std::filesystem::path& /*folder*/) {
  std::string failure;
  {
    std::lock_guard lock(g_mutex);
    if (g_copying) {
      g_again = true;
    } else {
      g_copying = true;
      StartCopy();
    }
    failure.swap(g_failure);
  }
  if (!failure.empty()) throw SystemError(failure);
}

}  // namespace Platform::Storage
