/*
 * Sends Notification::ManipulateImage with true on press and false on release; the pointer's
 * position is not passed along, so the receiver has to get it by other means.
 */
#include "scenes/new/ui/cropping_grid_image.h"

#include "scenes/new/application.h"

namespace Scenes::New::UI {

void CroppingGridImage::OnPointerDown(Platform::PointerEventData&) {
  Application::S->Notify(Notification::ManipulateImage, nullptr, {true});
}

void CroppingGridImage::OnPointerUp(Platform::PointerEventData&) {
  Application::S->Notify(Notification::ManipulateImage, nullptr, {false});
}

}  // namespace Scenes::New::UI
