// Where pictures arrive in a scene: once per frame it hands over a picture that finished
// loading in the background, lets the gallery picker deliver its answer, and hands files dropped on
// the window (while `accepts` says yes) and the picture the desktop was asked to open to `handler`,
// exactly as a pick would. When it goes away, an open picker is closed and a load under way
// forgotten, so no answer reaches a scene that is gone.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/gallery/gallery.h"

namespace Platform::Gallery {

class PictureInbox : public Component {
 public:
  PickHandler handler;
  std::function<bool()> accepts;  // null: always

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  bool startupTaken_ = false;
};

}  // namespace Platform::Gallery
