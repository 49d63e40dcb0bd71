// The creation scene's screen: opens on the image choice, switches between the three windows,
// fits and zooms the picture under the crop frame, and reads the frame as a pixel rectangle of
// the picture. It decides nothing about the flow.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/image/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "scenes/new/ui/cropping_grid.h"
#include "scenes/new/ui/puzzle_parameters.h"
#include "scenes/new/ui/select_image.h"
#include "scenes/new/utilities/crop_geometry.h"

namespace Scenes::New {

class View : public Platform::Component {
 public:
  Platform::Ref<Platform::Button> ToMenuButton;
  Platform::Ref<UI::SelectImage> SelectImage;
  Platform::Ref<UI::CroppingGrid> CroppingGrid;
  Platform::Ref<UI::PuzzleParameters> Parameters;
  // The heading on the table of the window shown (what the step asks for), hidden while the
  // picture is framed (it would lie on it).
  Platform::Ref<Platform::TextLabel> HeadingTMP;

  static constexpr float magnifyMultiplier = Utilities::kMagnifyMultiplier;
  // The picture being framed; its rectangle's size is its pixel size.
  std::shared_ptr<Platform::Sprite> OriginalImage;

  Platform::LayoutRect& CropFrameRT() const { return *CroppingGrid->CroppingFrameRT; }
  Platform::LayoutRect& ImageRT() const { return *CroppingGrid->ImageRT; }
  Platform::Image& Image() const { return *CroppingGrid->Image; }

  void ShowCroppingGrid(std::shared_ptr<Platform::Sprite> imageToCrop);
  void ShowParametersWindow();
  // One short line on the image choice (a picture that did not open, no file dialog), by its
  // text key; an empty key hides the line.
  void ShowNotice(std::string_view key);
  // The text of `key` on the notice line until another notice replaces it.
  void ShowLastingNotice(std::string_view key);
  // Hides the notice line if it shows the text of `key`.
  void HideNoticeIf(std::string_view key);

  void SetImageToCrop(std::shared_ptr<Platform::Sprite> picture);
  void MagnifyImage(bool augment);
  void SetMagnifyingButtons();
  // The picture's layout size W x H and its centre on screen.
  Platform::Vector2 ImageSize() const;
  Platform::Vector2 ImageScreenCentre() const;
  void SetImageScreenCentre(Platform::Vector2 centre);
  // The frame's screen edges: left, bottom, width, height.
  Platform::Rect FrameScreenRect() const;
  std::pair<int, int> GetImageRelativePosition() const;
  std::pair<int, int> GetImageRelativeSize() const;

 protected:
  // The scene opens on the image choice.
  void OnCreate() override;
  void OnStart() override { Set(); }
  // A new screen size lays the crop frame out anew: the picture is fitted again under it.
  void OnUpdate() override;

 private:
  void Set();
  void ShowOnly(::Utilities::UI::Window* window);
  void SetHeading(std::string_view key);
  Platform::Vector2 PicturePixels() const;

  int fittedForLayout_ = -1;
  // Fits the picture to a new layout (a turned screen) keeping the player's framing: picture
  // pixels per layout unit, and which picture pixel lies at the frame's centre.
  void RefitKeepingFraming();
};

}  // namespace Scenes::New
