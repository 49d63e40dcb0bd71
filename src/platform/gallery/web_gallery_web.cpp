/*
 * Links the page's file chooser to the picker through one global pointer. PickImage opens the
 * chooser, the page calls the exported function when it closes, and Answer merely records the
 * result. The handler runs later, from Poll, so it is called in the frame loop and not from the
 * page's event.
 */
#include <emscripten.h>

#include "platform/gallery/web_gallery.h"
#include "platform/log/log.h"

namespace {
// Not owned: the constructor sets it and the destructor clears it.
Platform::Gallery::WebGalleryPicker* g_picker = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_gallery_answer(const char* path) {
  if (g_picker != nullptr) g_picker->Answer(path);
}

// Opens the page's file input; its answer arrives through tessellary_gallery_answer.
// clang-format off
EM_JS(void, tessellary_open_file_input, (const char* accept),
      { tessellaryPickPicture(UTF8ToString(accept)); });
// clang-format on

namespace Platform::Gallery {

WebGalleryPicker::WebGalleryPicker() {
  g_picker = this;
}

WebGalleryPicker::~WebGalleryPicker() {
  // A newer picker may have registered itself meanwhile; its pointer must stay.
  if (g_picker == this) g_picker = nullptr;
}

Permission WebGalleryPicker::PickImage(PickHandler handler, const std::string& /*title*/,
                                       const std::string& mimeType) {
  handler_ = std::move(handler);
  if (open_) return Permission::Granted;
  // Set before the chooser opens, because Answer ignores whatever arrives while open_ is false.
  open_ = true;
  answered_ = false;
  tessellary_open_file_input(mimeType.empty() ? "image/*" : mimeType.c_str());
  return Permission::Granted;
}

void WebGalleryPicker::Answer(const char* path) {
  if (!open_) return;
  answered_ = true;
  // Null and an empty path both mean cancelled. The text is copied, so the page's buffer is not
  // needed afterwards.
  answer_ = path != nullptr && *path != '\0' ? std::optional<std::string>(path) : std::nullopt;
}

void WebGalleryPicker::Poll() {
  if (!open_ || !answered_) return;
  open_ = false;
  answered_ = false;
  // State is reset before the call, so the handler may open the chooser again.
  PickHandler handler = std::move(handler_);
  handler_ = nullptr;
  if (answer_) Log::Info("Picture picked: " + *answer_);
  if (handler) handler(std::exchange(answer_, std::nullopt));
}

void WebGalleryPicker::Cancel() {
  open_ = false;
  answered_ = false;
  handler_ = nullptr;
}

}  // namespace Platform::Gallery
