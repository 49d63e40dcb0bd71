// The base of every window: shown and hidden only through its panel group (its object stays
// active, so its per-frame code keeps running), its content area sized from the outer
// rectangle minus a border on each side, and its Set run once before the first frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_rect.h"
#include "platform/core/object.h"
#include "platform/core/panel_group.h"
#include "utilities/localization/tmp_brain.h"

namespace Utilities::UI {

// Sizes `content` to `outer` less a border on each side (fractions of the outer width and
// height), keeping its anchors, and puts its pivot on its parent's origin.
void SizeWithinBorders(Platform::LayoutRect& content, const Platform::LayoutRect& outer,
                       float borderWidth, float borderHeight);

class Window : public Platform::Component {
 public:
  Platform::Ref<Platform::PanelGroup> PanelGroup;
  // The outer rectangle: the reference for the content size, and what counts as inside.
  Platform::LayoutRect* MainRT = nullptr;
  Platform::LayoutRect* ContentRT = nullptr;
  // The labels refitted after each resize; may be empty.
  Platform::Ref<Localization::TMPBrain> TMPBrain;
  // Fractions of the outer width (left and right each) and height (top and bottom each).
  float BorderWidthPercentage = 0.2f;
  float BorderHeightPercentage = 0.2f;

  // Alpha 1 or 0, interactable and blocks-input to `show`; showing sizes the content again.
  void Show(bool show);
  // True exactly when the panel group's alpha is 0.
  bool IsClosed() const;
  // Sizes the content to the outer size less the borders, places it on its parent's origin
  // and refits the labels.
  void SetContentSize();

  // Builds the window: attaches its controls' handlers and sets its labels.
  virtual void Set() = 0;
  // What a request to close the window does.
  virtual void OnClose() = 0;

 protected:
  // The frame in which the window last went from closed to open.
  long openedFrame_ = -1;

  // Sizes the content: the content has its size before the window is first shown.
  void OnCreate() override;
  // Runs Set. A window that overrides this calls Set itself.
  void OnStart() override;
};

}  // namespace Utilities::UI
