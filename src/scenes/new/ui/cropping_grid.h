// The crop window: a fixed frame with the picture under it, two zoom buttons and the confirm
// button. The frame and the picture lie in a part of the window laid out at one layout unit
// per screen pixel, so pointer movement, corners and sizes compare directly; the buttons stay
// in the scene's own units, sized like every other control.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "utilities/ui/window.h"

namespace Scenes::New::UI {

class CroppingGrid : public ::Utilities::UI::Window {
 public:
  Platform::LayoutRect* CroppingFrameRT = nullptr;
  // Pivot at its centre; its local origin is the frame's centre.
  Platform::LayoutRect* ImageRT = nullptr;
  Platform::Ref<Platform::Image> Image;
  Platform::Ref<Platform::Button> ReduceButton;
  Platform::Ref<Platform::Button> AugmentButton;
  Platform::Ref<Platform::Button> ValidateButton;
  Platform::Ref<Platform::TextLabel> ValidateTMP;
  // The screen-pixel part of the window (it is MainRT): covers the screen, scaled to pixels.
  Platform::LayoutRect* PixelRT = nullptr;

  // The frame's width to height: the puzzle's own shape (three columns for two rows).
  static constexpr float kFrameAspect = 1.5f;

  void Set() override;
  void OnClose() override {}

  // Lays the pixel part out for the screen as it is now: its scale and size, the content area
  // and the largest frame of the puzzle's shape inside it.
  void FitToScreen();
  // Counts the layouts made for a new screen size, so the picture can be fitted anew.
  int LayoutVersion() const { return layoutVersion_; }

 protected:
  void OnCreate() override;
  // Follows screen size changes (a resized window, a turned tablet).
  void OnUpdate() override;

 private:
  Platform::Vector2 laidOutFor_{-1, -1};
  int layoutVersion_ = 0;
};

}  // namespace Scenes::New::UI
