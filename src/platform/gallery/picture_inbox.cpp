/*
 * Each frame delivers finished loads first, then the picker's answer, and only then offers the
 * startup picture or a dropped file.
 */
#include "platform/gallery/picture_inbox.h"

#include "platform/core/engine.h"
#include "platform/gallery/picture_load.h"

namespace Platform::Gallery {

void PictureInbox::OnUpdate() {
  PollPictureLoad();
  Picker().Poll();
  if (!handler) return;
  // Asked for once per inbox, without consulting `accepts`; a frame that hands over a startup
  // picture ignores its dropped files.
  if (!startupTaken_) {
    startupTaken_ = true;
    if (std::optional<std::string> picture = TakeStartupPicture()) {
      handler(picture->empty() ? std::nullopt : std::move(picture));
      return;
    }
  }
  const auto& dropped = Engine::Current().Input().Frame().droppedFiles;
  // One picture at a time: of several files dropped together, the first.
  if (dropped.empty() || (accepts && !accepts())) return;
  if (dropped.front().empty()) {
    handler(std::nullopt);
  } else {
    handler(dropped.front());
  }
}

void PictureInbox::OnDestroy() {
  CancelPictureLoad();
  Picker().Cancel();
}

}  // namespace Platform::Gallery
