/*
 * Shows and hides the picture overlay from presses on its button. The pointer handlers tell a hold
 * from a tap by real time, and the update closes a picture left open, but only while the button is
 * not pressed.
 */
#include "scenes/game/ui/box_look.h"

#include "platform/core/engine.h"
#include "platform/core/layout_rect.h"
#include "scenes/game/application.h"

namespace Scenes::Game::UI {

void BoxLook::Show(bool show) {
  shown_ = show;
  if (show) Picture->sprite = Application::S->Model->PuzzleSprite;
  Overlay->SetActive(show);
}

void BoxLook::OnPointerDown(Platform::PointerEventData&) {
  pressed_ = true;
  // Kept from before the press, because Show(true) would otherwise hide whether this tap should
  // open or close.
  shownBeforePress_ = shown_;
  pressedAt_ = Owner().GetEngine().Time().realtimeSinceStartup;
  Show(true);
}

void BoxLook::OnPointerUp(Platform::PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  const bool held = Owner().GetEngine().Time().realtimeSinceStartup - pressedAt_ >= kHoldSeconds;
  // A short first tap fails both tests and leaves the picture open.
  if (held || shownBeforePress_) Show(false);
}

void BoxLook::OnUpdate() {
  if (!shown_ || pressed_) return;
  const Platform::InputState& input = Owner().GetEngine().Input();
  for (Platform::Key key : input.Frame().keys)
    if (key == Platform::Key::Escape) return Show(false);
  // A press anywhere but on the button puts the picture away (the overlay takes the press).
  if (input.PressedThisFrame() && !Owner().Rect().ContainsScreenPoint(input.Position()))
    Show(false);
}

}  // namespace Scenes::Game::UI
