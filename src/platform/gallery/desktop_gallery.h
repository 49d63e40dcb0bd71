// The gallery on a desktop: permission is always granted and the picker is a native file
// dialog (zenity) run as a child process that the frame loop never waits for: Poll reads its
// answer once it has exited. The dialog gets its arguments as an argv array, never through a
// shell, so no file name is ever interpreted. Without the program, no dialog opens: the pick
// answers "cancelled" and Unavailable says why.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/gallery/gallery.h"

namespace Platform::Gallery {

class DesktopGalleryPicker : public GalleryPicker {
 public:
  // `program`: a name looked up in PATH, or a path.
  explicit DesktopGalleryPicker(std::string program = "zenity");
  ~DesktopGalleryPicker() override;
  DesktopGalleryPicker(const DesktopGalleryPicker&) = delete;
  DesktopGalleryPicker& operator=(const DesktopGalleryPicker&) = delete;

  // While a dialog is open, a second request only takes the handler's place.
  Permission PickImage(PickHandler handler, const std::string& title,
                       const std::string& mimeType) override;
  void Poll() override;
  void Cancel() override;
  std::string Unavailable() const override;

  bool IsOpen() const { return child_ > 0; }

  // The dialog's arguments after the program name.
  static std::vector<std::string> DialogArguments(const std::string& title,
                                                  const std::string& mimeType);
  // File-name patterns for a MIME type ("image/*": every type the picture loader reads).
  static std::vector<std::string> Patterns(const std::string& mimeType);

 private:
  bool Spawn(const std::string& program, const std::vector<std::string>& arguments);
  void ReadAvailable();
  void Finish(int status);
  void CloseOutput();

  std::string program_;
  pid_t child_ = -1;
  int output_ = -1;
  std::string received_;
  PickHandler handler_;
  bool answerPending_ = false;  // no dialog could open: answer "cancelled" at the next Poll
};

// The full path of an executable named `program` (as given when it holds a '/'), or empty.
std::string FindProgram(const std::string& program);

}  // namespace Platform::Gallery
