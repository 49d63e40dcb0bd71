/*
 * Assembles the prompt dialog and the manager that shows it. The manager receives the view builder
 * as a template and creates views from it inside its Content layer. The builder makes the labels
 * and buttons and stores references to them in the view; their texts and listeners come later,
 * from the view's Set.
 */
#include "utilities/notifications/notification_layout.h"

#include <vector>

#include "utilities/notifications/notification_manager.h"
#include "utilities/notifications/notification_view.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Utilities::Notifications {

namespace Kit = UI::Kit;
using Kit::RectSpec;
using Platform::SceneObject;

NotificationView& BuildNotificationView(SceneObject& parent) {
  Kit::CardParts card = Kit::AddCard(parent, "NotificationView", {1040, 620});
  auto& view = Kit::AddWindow<NotificationView>(card, 0.06f, 0.09f);
  // The prompt asks for the player's whole attention: a deeper dim than other windows, so the
  // screen behind it (the menu's title) recedes.
  card.veil->color = Kit::Palette::Well.WithAlpha(0.8f);
  // The prompt is modal: a press beside the card reaches nothing underneath.
  Kit::AddImage(*card.root, "InputBlocker", {.color = Platform::kClear, .raycastTarget = true})
      .Owner()
      .SetSiblingIndex(0);

  SceneObject& content = card.content->Owner();
  // The rect values work as lower anchor, upper anchor, pivot, offset and size change, so the
  // title spans the full width and takes the top 90 units.
  view.Title = &Kit::AddLabel(content, "Title",
                              {.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90}},
                               .fontSize = 52,
                               .minFontSize = 28,
                               .color = Kit::Palette::Ink});
  // The height is the content's less 260, shifted up by 20. That leaves 110 units above (the
  // title's 90 plus 20) and 150 below (the buttons' 100 plus 50), so change it together with those
  // heights.
  view.Body = &Kit::AddLabel(content, "Body",
                             {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {0, -260}},
                              .fontSize = 38,
                              .minFontSize = 20,
                              .color = Kit::Palette::Ink});
  // Each button is half the width less 28 and shifted 14 outwards, so the pair keeps to the outer
  // edges with a gap of 56: at a width of 900 they span 0 to 422 and 478 to 900.
  auto negative = Kit::AddButton(content, "NegativeButton",
                                 {.rect = {{0, 0}, {0.5f, 0}, {0.5f, 0}, {-14, 0}, {-28, 100}},
                                  .kind = Kit::ButtonKind::Secondary});
  auto positive = Kit::AddButton(content, "PositiveButton",
                                 {.rect = {{0.5f, 0}, {1, 0}, {0.5f, 0}, {14, 0}, {-28, 100}},
                                  .kind = Kit::ButtonKind::Primary});
  view.NegativeButton = negative.button;
  view.NegativeButtonLabel = negative.label;
  view.PositiveButton = positive.button;
  view.PositiveButtonLabel = positive.label;
  // The two button labels share one size; title and text fit on their own.
  card.brain->Texts = std::vector<Platform::Ref<Platform::TextLabel>>{view.NegativeButtonLabel,
                                                                      view.PositiveButtonLabel};
  return view;
}

NotificationManager& AddNotificationManager(SceneObject& sceneRoot) {
  SceneObject& root = Kit::AddObject(sceneRoot, "NotificationManager");
  auto& manager = root.AddComponent<NotificationManager>();
  manager.Counter = &root.AddComponent<TimePlayedCounter>();
  manager.NotificationViewTemplate = Platform::Template<NotificationView>(&BuildNotificationView);
  manager.ContentRT = &Kit::AddObject(root, "Content").Rect();
  return manager;
}

}  // namespace Utilities::Notifications
