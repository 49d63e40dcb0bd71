/*
 * Holds the picker in use and the startup picture, and loads picture files synchronously. Both
 * values live in function-local statics, built on first use, so they do not depend on the order in
 * which other globals are initialized. Picker fills an empty slot with the desktop dialog, while
 * SetPicker swaps the slot's content and passes ownership of the old picker to the caller.
 */
#include "platform/gallery/gallery.h"

#include <utility>

#include "platform/gallery/desktop_gallery.h"
#include "platform/image/picture_loader.h"
#include "platform/log/log.h"

namespace Platform::Gallery {
namespace {

std::unique_ptr<GalleryPicker>& Current() {
  static std::unique_ptr<GalleryPicker> picker;
  return picker;
}

std::optional<std::string>& StartupPicture() {
  static std::optional<std::string> picture;
  return picture;
}

}  // namespace

std::string_view PermissionName(Permission permission) {
  switch (permission) {
    case Permission::Denied:
      return "Denied";
    case Permission::Granted:
      return "Granted";
    case Permission::ShouldAsk:
      return "ShouldAsk";
  }
  // Reached only by a value outside the enum, which reads as a refusal.
  return "Denied";
}

GalleryPicker& Picker() {
  // Created on demand, so SetPicker(nullptr) restores the desktop dialog at the next call. The
  // reference is good only while that picker lives.
  std::unique_ptr<GalleryPicker>& picker = Current();
  if (!picker) picker = std::make_unique<DesktopGalleryPicker>();
  return *picker;
}

std::unique_ptr<GalleryPicker> SetPicker(std::unique_ptr<GalleryPicker> picker) {
  return std::exchange(Current(), std::move(picker));
}

std::shared_ptr<Texture> LoadImageAtPath(const std::string& path, int maxSize,
                                         LoadProblem* problem) {
  if (problem != nullptr) *problem = LoadProblem::None;
  PictureLimits limits;
  limits.maxSide = maxSize;
  try {
    return ToTexture(LoadPictureFile(path, limits));
  } catch (const PictureTooLargeError& e) {
    Log::Warning(e.what());
    if (problem != nullptr) *problem = LoadProblem::TooLarge;
  } catch (const ImageDecodeError& e) {
    Log::Warning(e.what());
    if (problem != nullptr) *problem = LoadProblem::Undecodable;
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported as TooLarge, since the picture's size is the likely cause.
    Log::Warning("Not enough memory to decode " + path);
    if (problem != nullptr) *problem = LoadProblem::TooLarge;
  }
  return nullptr;
}

void SetStartupPicture(std::optional<std::string> path) {
  StartupPicture() = std::move(path);
}

std::optional<std::string> TakeStartupPicture() {
  // The exchange leaves nullopt behind, so a second call finds nothing.
  return std::exchange(StartupPicture(), std::nullopt);
}

void ConfigureDesktop(std::optional<std::string> picture, int largestTextureSize) {
  SetStartupPicture(std::move(picture));
  SetLargestTextureSize(largestTextureSize);
}

}  // namespace Platform::Gallery
