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
  // Zooms out as far as the frame allows in one press; may be absent.
  Platform::Ref<Platform::Button> FitButton;
  Platform::Ref<Platform::TextLabel> FitTMP;
  // A pinch changes the zoom by one step each time the fingers' distance changes by this
  // factor; a wheel notch is one step.
  static constexpr float kPinchStep = 1.1f;
  // The screen-pixel part of the window (it is MainRT): covers the screen, scaled to pixels.
  Platform::LayoutRect* PixelRT = nullptr;

  // The frame's width to height: the puzzle's own shape (three columns for two rows).
  static constexpr float kFrameAspect = 1.5f;
  // The side margins, as a share of the screen's width each.
  static constexpr float kBorderWidth = 0.2f;
  static constexpr float kNarrowBorderWidth = 0.04f;
  // The narrowest screen, in the scene's units, that holds the four buttons in one row.
  static constexpr float kOneRowWidth = 1240;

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
  // One zoom step, as the buttons take it (nothing when that way is at its limit).
  static void Step(bool augment);
  void FollowWheelAndPinch();
  void PlaceButtons(bool twoRows);
  void Fit();

  // The safe area the frame was last fitted to (it changes with a turn, or the system's strips).
  Platform::Rect laidOutFor_{0, 0, -1, -1};
  bool pinching_ = false;
  float pinchDistance_ = 0;
  int layoutVersion_ = 0;
};

}  // namespace Scenes::New::UI
