#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "platform/gallery/picture_load.h"
#include "platform/gallery/web_gallery.h"
#include "platform/log/log.h"

namespace {
// Not owned: the constructor sets it and the destructor clears it.
Platform::Gallery::WebGalleryPicker* g_picker = nullptr;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tessellary_gallery_answer(const char* path) {
  if (g_picker != nullptr) g_picker->Answer(path);
}

// Opens the page's file input, unless the tap on the gallery button already did inside its own
// event (web/index.html); the answer arrives through tessellary_gallery_answer.
// clang-format off
EM_JS(void, tessellary_open_file_input, (const char* accept),
      { tessellaryPickPicture(UTF8ToString(accept)); });
// clang-format on

namespace Platform::Gallery {

WebGalleryPicker::WebGalleryPicker() {
  g_picker = this;
}

WebGalleryPicker::~WebGalleryPicker() {
  if (g_picker == this) g_picker = nullptr;
  ReleasePicked();
}

Permission WebGalleryPicker::PickImage(PickHandler handler, const std::string& /*title*/,
                                       const std::string& mimeType) {
  // A chooser the page never heard close (no cancel event) does not keep a new one from opening.
  handler_ = std::move(handler);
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

void WebGalleryPicker::ReleasePicked() {
  if (!picked_) return;
  std::error_code error;
  std::filesystem::remove(*picked_, error);
  picked_.reset();
}

void WebGalleryPicker::Poll() {
  // The picked file's copy in the page's memory goes once the picture made from it is decoded.
  if (picked_ && !PictureLoadPending()) ReleasePicked();
  if (!open_ || !answered_) return;
  open_ = false;
  answered_ = false;
  PickHandler handler = std::move(handler_);
  handler_ = nullptr;
  ReleasePicked();
  if (answer_) Log::Info("Picture picked: " + *answer_);
  picked_ = answer_;
  if (handler) handler(std::exchange(answer_, std::nullopt));
}

void WebGalleryPicker::Cancel() {
  ReleasePicked();
  open_ = false;
  answered_ = false;
  handler_ = nullptr;
}

}  // namespace Platform::Gallery
