// The small dialog that shows one prompt: a title, a text, a declining and an accepting
// button. It is not one of the game's windows, but sizes its content the same way: the view's
// area less a border on each side. Closing only hides it; its owner destroys it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/layout_rect.h"
#include "platform/core/object.h"
#include "platform/core/panel_group.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/tmp_brain.h"
#include "utilities/notifications/notification.h"

namespace Utilities::Notifications {

class NotificationView : public Platform::Component {
 public:
  Platform::LayoutRect* MainRT = nullptr;
  Platform::LayoutRect* ContentRT = nullptr;
  Platform::Ref<Platform::TextLabel> Title;
  Platform::Ref<Platform::TextLabel> Body;
  Platform::Ref<Platform::TextLabel> NegativeButtonLabel;
  Platform::Ref<Platform::TextLabel> PositiveButtonLabel;
  Platform::Ref<Platform::Button> NegativeButton;
  Platform::Ref<Platform::Button> PositiveButton;
  Platform::Ref<Localization::TMPBrain> TMPBrain;
  // When set, the view fades in and rises into place as the game's windows do.
  Platform::Ref<Platform::PanelGroup> PanelGroup;
  // Fractions of the main width (left and right each) and height (top and bottom each).
  float BorderWidthPercentage = 0.2f;
  float BorderHeightPercentage = 0.2f;

  // Shows the prompt's texts as they are (no upper-casing) and wires both buttons: each hides
  // the view first, then runs the prompt's callback. The buttons play no click.
  void Set(const Notification& notification);
  // Switches the view's own object off.
  void Close();
  // The view's own active flag is off; a hidden parent does not count.
  bool IsClosed() const;
  // Sizes the content to the main area less the borders and centres it.
  void SetContentSize();

  static constexpr float kAppearSeconds = 0.2f;
  static constexpr float kAppearRise = 24;  // layout units

 private:
  void Appear();
};

}  // namespace Utilities::Notifications
