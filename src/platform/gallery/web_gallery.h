// The gallery in a browser: a file input that accepts pictures (on a phone it offers the camera
// and the photo library). The picked file's bytes are written to a folder of the page's file
// system and its path handed to the handler, so the picture goes through the same loader as a
// desktop pick, and removed again once that load is over. Cancelling the chooser answers
// "cancelled"; a pick asked for while a chooser seems open (a browser that never says it was
// cancelled) opens a new one.
#pragma once

#include <optional>
#include <string>

#include "platform/gallery/gallery.h"

namespace Platform::Gallery {

class WebGalleryPicker : public GalleryPicker {
 public:
  WebGalleryPicker();
  ~WebGalleryPicker() override;
  WebGalleryPicker(const WebGalleryPicker&) = delete;
  WebGalleryPicker& operator=(const WebGalleryPicker&) = delete;

  Permission PickImage(PickHandler handler, const std::string& title,
                       const std::string& mimeType) override;
  void Poll() override;
  void Cancel() override;

  // Called by the page when the chooser closes: a path in the file system, or null.
  void Answer(const char* path);

 private:
  void ReleasePicked();

  PickHandler handler_;
  bool open_ = false;
  bool answered_ = false;
  std::optional<std::string> answer_;
  std::optional<std::string> picked_;  // the file last handed out, until its load is over
};

}  // namespace Platform::Gallery
