/*
 * Fills a prompt's dialog, wires its two buttons and brings it on screen. Set does the whole job
 * in order: styles and texts, button handlers, content size, text adjustment, and last the
 * appearing motion. Either button switches the view's object off, and that flag is what IsClosed
 * reports to whoever waits for the answer.
 */
#include "utilities/notifications/notification_view.h"

#include "platform/core/scene_object.h"
#include "platform/errors/contract.h"
#include "platform/text/upper_case.h"
#include "platform/tween/tween.h"
#include "platform/ui/motion.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"
#include "utilities/ui/window.h"

namespace Utilities::Notifications {

using Localization::TextStyle;

void NotificationView::Set(const Notification& notification) {
  const auto& localization = *Manager::Manager::S->LocalizationManager;
  localization.ApplyStyle(*Title, TextStyle::Regular);
  Title->text = notification.title;
  localization.ApplyStyle(*Body, TextStyle::Regular);
  Body->text = notification.body;
  localization.ApplyStyle(*NegativeButtonLabel, TextStyle::Button);
  // Only the button labels are upper-cased; title and body go in as given.
  NegativeButtonLabel->text = Platform::ToUpper(notification.negativeButtonLabel);
  localization.ApplyStyle(*PositiveButtonLabel, TextStyle::Button);
  PositiveButtonLabel->text = Platform::ToUpper(notification.positiveButtonLabel);

  // The handlers keep copies of the callbacks: the view holds nothing else of the prompt.
  Platform::Ref<NotificationView> self = this;
  // Without this, a second Set would leave the earlier prompt's callback on the button beside the
  // new one.
  NegativeButton->RemoveAllListeners();
  NegativeButton->AddListener([self, callback = notification.negativeButtonCallback] {
    // The view may be gone by the time the handler runs; the callback runs either way.
    if (self) self->Close();
    if (callback) callback();
  });
  PositiveButton->RemoveAllListeners();
  PositiveButton->AddListener([self, callback = notification.positiveButtonCallback] {
    if (self) self->Close();
    if (callback) callback();
  });

  SetContentSize();
  if (Localization::TMPBrain* brain = TMPBrain.Get()) brain->AdjustTexts();
  Appear();
}

void NotificationView::Appear() {
  Platform::PanelGroup* group = PanelGroup.Get();
  // Without a panel group the view is simply there at once, with neither fade nor rise.
  if (group == nullptr) return;
  group->alpha = 0;
  StartSequence(Platform::Tween::Fade(*group, 1, kAppearSeconds));
  if (Platform::Motion::Reduced()) return;  // it fades in where it stays
  Platform::LayoutRect* main = MainRT;
  // The offset runs from -24 to 0 around this position, so a card resting at y = 10 starts at -14
  // and ends exactly at 10.
  const Platform::Vector2 rest = main->anchoredPosition;
  StartSequence(Platform::Tween::Float(
      [main, rest](float offset) {
        main->anchoredPosition = {rest.x, rest.y + offset};
      },
      -kAppearRise, 0, kAppearSeconds, Platform::Ease::SmoothStep));
}

void NotificationView::Close() {
  Owner().SetActive(false);
}

bool NotificationView::IsClosed() const {
  return !Owner().ActiveSelf();
}

void NotificationView::SetContentSize() {
  PLATFORM_CHECK(MainRT != nullptr, "NotificationView.MainRT must be assigned");
  PLATFORM_CHECK(ContentRT != nullptr, "NotificationView.ContentRT must be assigned");
  // Each border counts twice: with the default 0.2, a main area 1000 wide leaves 600 for the
  // content.
  UI::SizeWithinBorders(*ContentRT, *MainRT, BorderWidthPercentage, BorderHeightPercentage);
}

}  // namespace Utilities::Notifications
