// The gallery picker: asks the platform for one picture of the player's, and loads it. The
// answer comes later, on the main thread, from Poll (called once per frame by a PictureInbox).
// The picker in use is replaceable, so tests answer with a fake one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image/texture.h"

namespace Platform::Gallery {

enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };

std::string_view PermissionName(Permission permission);

// Called with the chosen file's path, or nullopt when the player cancelled (an empty path
// arrives as nullopt too).
using PickHandler = std::function<void(std::optional<std::string> path)>;

class GalleryPicker {
 public:
  virtual ~GalleryPicker() = default;

  // Asks for one picture. Only when the answer is Granted does a picker open, and then the
  // handler is called later, once. `mimeType` filters what can be picked ("image/*").
  virtual Permission PickImage(PickHandler handler, const std::string& title,
                               const std::string& mimeType) = 0;
  // Delivers the answer of a picker that has closed since the last call.
  virtual void Poll() {}
  // Closes an open picker without calling its handler (its scene is going away).
  virtual void Cancel() {}
  // A short line for the player when no picker can open on this device; empty when one can.
  virtual std::string Unavailable() const { return {}; }
};

// The picker in use: the desktop file dialog unless one was set.
GalleryPicker& Picker();
// Replaces the picker in use (null: back to the desktop one); returns the previous one.
std::unique_ptr<GalleryPicker> SetPicker(std::unique_ptr<GalleryPicker> picker);

// Why LoadImageAtPath gave no texture.
enum class LoadProblem { None, Undecodable, TooLarge };

// Loads a picture file at full resolution, its pixels readable, up to `maxSize` on a side (0:
// the renderer's largest texture; a larger picture is scaled down to fit). Returns null when
// the file cannot be decoded (or is too large to decode safely; `problem` says which). A path
// that is empty or names no file throws Platform::PictureFileError.
std::shared_ptr<Texture> LoadImageAtPath(const std::string& path, int maxSize = 0,
                                         LoadProblem* problem = nullptr);

// A picture the desktop was asked to open (the command line): handed out once.
void SetStartupPicture(std::optional<std::string> path);
std::optional<std::string> TakeStartupPicture();

// The desktop's start: the picture given on the command line and the renderer's largest
// texture side.
void ConfigureDesktop(std::optional<std::string> picture, int largestTextureSize);

}  // namespace Platform::Gallery
