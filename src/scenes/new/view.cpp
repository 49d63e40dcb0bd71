/*
 * Shows one of three windows at a time and keeps the picture's layout rectangle fitted to the crop
 * frame. SetImageToCrop must come first: it stores the picture whose pixel size the zoom, the
 * button states and the final pixel rectangle are worked out from. It also records the layout
 * version it fitted for, which the per-frame update compares with the current one to notice a new
 * layout. Notices are passed on to the image choice window, translated from their keys.
 */
#include "scenes/new/view.h"

#include <algorithm>

#include "scenes/new/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui/captions.h"

namespace Scenes::New {

using Platform::Vector2;

void View::OnCreate() {
  SelectImage->Show(true);
  CroppingGrid->Show(false);
  Parameters->Show(false);
}

void View::Set() {
  SetHeading(::Utilities::Localization::TextKey::CHOOSE_PICTURE);
  ToMenuButton->RemoveAllListeners();
  ToMenuButton->AddListener([] {
    ::Utilities::UI::Kit::PlayClick();
    Application::S->Notify(Notification::ToMenu);
  });
}

void View::OnUpdate() {
  // Refitting goes through SetImageToCrop, which records the new version, so one layout change
  // causes one refit. While the cropping window is closed the change waits until it is open again.
  if (OriginalImage && !CroppingGrid->IsClosed() &&
      CroppingGrid->LayoutVersion() != fittedForLayout_)
    RefitKeepingFraming();
}

void View::RefitKeepingFraming() {
  // The picture lies in the frame, centred on it but for its offset; the new layout has moved
  // neither, only the frame's size.
  const Vector2 pixels = PicturePixels();
  // Scale and offset must be read before SetImageToCrop overwrites both. Example: a picture of
  // 2000 x 1500 pixels shown 1000 units wide has 2 pixels per unit; moved 50 units to the right,
  // it has pixel 1000 - 50 * 2 = 900 across at the frame's centre.
  const float perUnit = ImageSize().x > 0 ? pixels.x / ImageSize().x : 0;
  const Vector2 offset = ImageRT().anchoredPosition;
  SetImageToCrop(OriginalImage);  // covers the new frame, centred
  // With no earlier width there is no framing to keep, and the plain centred fit stands.
  if (perUnit <= 0) return;
  const Vector2 centre = pixels * 0.5f - offset * perUnit;  // the frame's centre, picture pixels
  // The same scale, held as a zoom step holds it: covering the frame, at most a unit per pixel.
  const Vector2 cover = Utilities::FitWhole(pixels, CropFrameRT().Size());
  // In the example the old scale asks for 1000 units, but a new frame of 600 x 900 needs 1200 x
  // 900 to be covered, so the width becomes 1200. The inner max keeps the upper bound from falling
  // below the lower one when a small picture has to be enlarged.
  const float width = std::clamp(pixels.x / perUnit, cover.x, std::max(cover.x, pixels.x));
  const Vector2 size = pixels * (width / pixels.x);
  ImageRT().SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, size.x);
  ImageRT().SetSizeWithCurrentAnchors(Platform::Axis::Vertical, size.y);
  const float unitsPerPixel = size.x / pixels.x;
  // How far the centre may move to each side before an edge of the picture enters the frame: (1200
  // - 600) / 2 = 300 across in the example, and 0 upward, where the picture just fits.
  const Vector2 room{std::max(0.0f, (size.x - CropFrameRT().Size().x) / 2),
                     std::max(0.0f, (size.y - CropFrameRT().Size().y) / 2)};
  // Pixel 900 back under the centre: (1000 - 900) * 0.6 units per pixel = 60 units to the right,
  // within the room of 300.
  const Vector2 wanted = (pixels * 0.5f - centre) * unitsPerPixel;
  ImageRT().anchoredPosition = {std::clamp(wanted.x, -room.x, room.x),
                                std::clamp(wanted.y, -room.y, room.y)};
  SetMagnifyingButtons();
}

void View::ShowOnly(::Utilities::UI::Window* window) {
  SelectImage->Show(window == SelectImage.Get());
  CroppingGrid->Show(window == CroppingGrid.Get());
  Parameters->Show(window == Parameters.Get());
  if (window == SelectImage.Get()) SetHeading(::Utilities::Localization::TextKey::CHOOSE_PICTURE);
  if (window == CroppingGrid.Get()) SetHeading(::Utilities::Localization::TextKey::CROP_PICTURE);
  if (window == Parameters.Get()) SetHeading(::Utilities::Localization::TextKey::SET_UP_PUZZLE);
}

void View::SetHeading(std::string_view key) {
  if (HeadingTMP)
    ::Utilities::UI::Kit::SetCaption(*HeadingTMP, key,
                                     ::Utilities::Localization::TextStyle::RegularWhite);
}

void View::ShowCroppingGrid(std::shared_ptr<Platform::Sprite> imageToCrop) {
  SetImageToCrop(std::move(imageToCrop));
  ShowOnly(CroppingGrid.Get());
}

void View::ShowParametersWindow() {
  // The parameters take the cropped picture from the model, so it has to be stored there before
  // this call.
  Parameters->Set(Application::S->Model->ImageCropped);
  ShowOnly(Parameters.Get());
}

void View::ShowNotice(std::string_view key) {
  SelectImage->ShowNotice(key.empty()
                              ? std::string()
                              : ::Utilities::Manager::Manager::S->LocalizationManager->Get(key));
}

void View::ShowLastingNotice(std::string_view key) {
  SelectImage->ShowNotice(::Utilities::Manager::Manager::S->LocalizationManager->Get(key),
                          /*lasting=*/true);
}

void View::HideNoticeIf(std::string_view key) {
  // Compared as translated text, since the notice keeps no key. A notice with other words stays.
  if (SelectImage->NoticeText() == ::Utilities::Manager::Manager::S->LocalizationManager->Get(key))
    SelectImage->ShowNotice("");
}

Vector2 View::PicturePixels() const {
  return OriginalImage->rect.Size();
}

Vector2 View::ImageSize() const {
  return ImageRT().Size();
}

Vector2 View::ImageScreenCentre() const {
  return ImageRT().LocalToScreen().Apply({0, 0});
}

void View::SetImageScreenCentre(Vector2 centre) {
  Platform::LayoutRect& rect = ImageRT();
  const Platform::SceneObject* parent = rect.Owner().Parent();
  Vector2 local;
  // Without a parent, or when the point cannot be mapped into its plane, the picture stays where
  // it is.
  if (parent == nullptr || !parent->Rect().ScreenPointToLocal(centre, local)) return;
  // anchoredPosition is measured from the anchor point in the parent's rectangle.
  const Platform::Rect parentRect = parent->Rect().LocalRect();
  // The anchor point as a fraction of the parent's rectangle; where the two anchors differ, the
  // pivot picks the point between them. With both at 0.5 and a parent running from -400 to 400,
  // the point is -400 + 0.5 * 800 = 0, and the local position is used unchanged.
  const Vector2 anchor = rect.anchorMin + Scale(rect.anchorMax - rect.anchorMin, rect.pivot);
  rect.anchoredPosition = local - (parentRect.Min() + Scale(parentRect.Size(), anchor));
}

Platform::Rect View::FrameScreenRect() const {
  return CropFrameRT().ScreenBounds();
}

// Taken by value, so RefitKeepingFraming can pass OriginalImage itself and still have it moved
// back in.
void View::SetImageToCrop(std::shared_ptr<Platform::Sprite> picture) {
  OriginalImage = std::move(picture);
  fittedForLayout_ = CroppingGrid->LayoutVersion();
  const Vector2 size = Utilities::FitUnderFrame(PicturePixels(), CropFrameRT().Size());
  ImageRT().SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, size.x);
  ImageRT().SetSizeWithCurrentAnchors(Platform::Axis::Vertical, size.y);
  Image().sprite = OriginalImage;
  ImageRT().anchoredPosition = {0, 0};
  SetMagnifyingButtons();
}

void View::MagnifyImage(bool augment) {
  // Each step centres the picture again: an offset that was fine at the larger size could uncover
  // part of the frame after zooming out, while a centred picture that is large enough covers it.
  ImageRT().anchoredPosition = {0, 0};
  const Vector2 size =
      Utilities::MagnifyStep(ImageSize(), PicturePixels(), CropFrameRT().Size(), augment);
  ImageRT().SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, size.x);
  ImageRT().SetSizeWithCurrentAnchors(Platform::Axis::Vertical, size.y);
  SetMagnifyingButtons();
}

void View::SetMagnifyingButtons() {
  const Utilities::ZoomButtons states =
      Utilities::ZoomButtonStates(ImageSize(), PicturePixels(), CropFrameRT().Size());
  CroppingGrid->AugmentButton->interactable = states.augment;
  CroppingGrid->ReduceButton->interactable = states.reduce;
}

std::pair<int, int> View::GetImageRelativePosition() const {
  return Utilities::RelativePosition(CropFrameRT().ScreenCorners()[0], ImageRT().ScreenCorners()[0],
                                     ImageSize(), PicturePixels());
}

std::pair<int, int> View::GetImageRelativeSize() const {
  return Utilities::RelativeSize(CropFrameRT().Size(), ImageSize(), PicturePixels());
}

}  // namespace Scenes::New
