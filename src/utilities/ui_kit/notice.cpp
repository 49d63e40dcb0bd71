/*
 * Keeps one message card alive for the whole run and drives it with a timed sequence. AddNotice
 * builds the parts with the card hidden; Show fills them, switches the card on and starts Run,
 * which fades the card in, waits, fades it out and hides it. The pending callback and the running
 * sequence are the shared state: a new Show, a Hide or a press stops the sequence before anything
 * else can touch the card.
 */
#include "utilities/ui_kit/notice.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/motion.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Utilities::UI {

namespace {
constexpr float kHeight = 104;
constexpr float kWidth = 920;
constexpr float kBottomMargin = 40;
constexpr float kRise = 24;
constexpr float kActionWidth = 220;
}  // namespace

void Notice::OnCreate() {
  // A second instance destroys its whole object and returns before touching S, so the first stays
  // registered.
  if (S && S.Get() != this) {
    Owner().GetEngine().Destroy(Owner());
    return;
  }
  S = this;
  Owner().GetEngine().KeepAcrossScenes(Owner());
}

void Notice::OnDestroy() {
  // A discarded duplicate is destroyed too, and must not clear the reference to the survivor.
  if (S.Get() == this) S = nullptr;
}

void Notice::Show(std::string text, double seconds, std::optional<Action> action) {
  // The earlier run must end first, or it would go on fading the new message and hide it too soon.
  running_.Stop();
  Label->text = std::move(text);
  // An action whose callback is empty counts as no action, so the button stays hidden.
  action_ = action ? std::move(action->onPress) : nullptr;
  ActionObject->SetActive(static_cast<bool>(action_));
  if (action_) ActionLabel->text = std::move(action->text);
  // The message takes the card's width, less the button's when there is one.
  Label->Owner().Rect().sizeDelta.x = action_ ? -(kActionWidth + 72) : -56;
  // With a button the message is 920 - 292 = 628 wide and moved 118 left, so it spans 28 to 656
  // while the button starts at 684. Without one it spans 28 to 892.
  Label->Owner().Rect().anchoredPosition.x = action_ ? -(kActionWidth + 16) / 2 : 0;
  if (Manager::Manager::S) {
    Manager::Manager::S->LocalizationManager->ApplyStyle(*Label, Localization::TextStyle::Regular);
    if (action_)
      Manager::Manager::S->LocalizationManager->ApplyStyle(*ActionLabel,
                                                           Localization::TextStyle::Button);
  }
  Card->SetActive(true);
  running_ = StartSequence(Run(seconds));
}

void Notice::Hide() {
  running_.Stop();
  action_ = nullptr;
  Card->SetActive(false);
}

bool Notice::IsShown() const {
  return Card->ActiveSelf();
}

const std::string& Notice::Text() const {
  return Label->text;
}

void Notice::PressAction() {
  if (!IsShown() || !action_) return;
  // The callback is taken out before Hide clears it, and runs last so that a notice it shows is
  // not closed again.
  std::function<void()> action = std::move(action_);
  Hide();
  action();
}

Platform::Sequence Notice::Run(double seconds) {
  Platform::LayoutRect& rect = Card->Rect();
  // The card's pivot is its middle: 40 + 104 / 2 = 92 leaves 40 units below it. The rise starts at
  // 68.
  const float restY = kBottomMargin + kHeight / 2;
  // Ease in (fade and rise), stay, ease out; all in real time so a paused game still shows it.
  const double fade = std::min(kFadeSeconds, seconds / 4);
  const float rise = Platform::Motion::Reduced() ? 0.0f : kRise;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    Group->alpha = t;
    rect.anchoredPosition.y = restY - rise * (1 - t);
    if (i < kSteps) co_await Platform::RealSeconds(fade / kSteps);
  }
  // The fades count towards the total: 4 seconds give 0.2 + 3.6 + 0.2, and 0.4 seconds give 0.1 +
  // 0.2 + 0.1.
  co_await Platform::RealSeconds(std::max(0.0, seconds - 2 * fade));
  for (int i = kSteps; i >= 0; --i) {
    Group->alpha = static_cast<float>(i) / kSteps;
    if (i > 0) co_await Platform::RealSeconds(fade / kSteps);
  }
  // Ends as Hide does, but without stopping running_, which is this very sequence.
  action_ = nullptr;
  Card->SetActive(false);
}

Notice& AddNotice(Platform::SceneObject& sceneRoot) {
  Platform::SceneObject& root = Kit::AddObject(sceneRoot, "Notice");
  auto& notice = root.AddComponent<Notice>();
  Platform::SceneObject& card = Kit::AddObject(
      root, "Card",
      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, kBottomMargin + kHeight / 2}, {kWidth, kHeight}});
  notice.Group = &card.AddComponent<Platform::PanelGroup>();
  Kit::AddImage(
      card, "Shadow",
      {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {36, 36}}, .sprite = "card_shadow"});
  Kit::AddImage(card, "Face",
                {.sprite = "card", .color = Kit::Palette::Card, .raycastTarget = true});
  notice.Label = &Kit::AddLabel(card, "Message",
                                {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-56, -28}},
                                 .fontSize = 30,
                                 .minFontSize = 16,
                                 .align = Platform::HorizontalAlignment::Left,
                                 .color = Kit::Palette::Ink});
  const Kit::ButtonParts action =
      Kit::AddButton(card, "Action",
                     {.rect = {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {kActionWidth, 72}},
                      .kind = Kit::ButtonKind::Primary});
  notice.ActionObject = &action.button->Owner();
  notice.ActionButton = action.button;
  notice.ActionLabel = action.label;
  Notice* self = &notice;
  action.button->AddListener([self] { self->PressAction(); });
  notice.Card = &card;
  card.SetActive(false);
  notice.ActionObject->SetActive(false);
  return notice;
}

}  // namespace Utilities::UI
