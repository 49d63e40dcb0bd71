/*
 * Tracks a press with two flags, held and pointer-over, and reworks the look from them on create,
 * update, destroy and after press, drag and release. The click arrives as a pointer event of its
 * own and checks interactability again at that moment.
 */
#include "platform/ui/button.h"

#include "platform/core/panel_group.h"
#include "platform/core/scene_object.h"

namespace Platform {

bool IsOverObject(const SceneObject* hit, const SceneObject& object) {
  return hit != nullptr && (hit == &object || hit->IsChildOf(object));
}

bool Button::IsInteractable() const {
  return interactable && Platform::IsInteractable(Owner());
}

void Button::OnCreate() {
  ApplyLook();
}

void Button::OnUpdate() {
  // Interactable flags (the button's and its panel groups') change without telling anyone.
  ApplyLook();
}

void Button::OnDestroy() {
  // Letting go first makes the look pass undo any offset still applied to the content.
  held_ = false;
  ApplyLook();
}

void Button::OnPointerDown(PointerEventData&) {
  // A press that starts while disabled stays unheld, even if the button is enabled before the
  // release.
  held_ = IsInteractable();
  over_ = true;
  ApplyLook();
}

void Button::OnDrag(PointerEventData& data) {
  over_ = IsOverObject(data.hit, Owner());
  ApplyLook();
}

void Button::OnPointerUp(PointerEventData&) {
  held_ = false;
  ApplyLook();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::ApplyLook() {
  const bool pressed = IsPressed() && IsInteractable();
  if (Image* image = targetImage.Get())
    image->tint = !IsInteractable() ? disabledColor : pressed ? pressedColor : normalColor;
  const float offset = pressed ? pressedOffset : 0;
  if (SceneObject* c = content.Get(); c != nullptr && offset != appliedOffset_) {
    // Moves by the difference only, keeping the position the layout gave: with an offset of 4,
    // pressing adds 0 - 4 and releasing adds 4 - 0.
    c->Rect().anchoredPosition.y += appliedOffset_ - offset;
    appliedOffset_ = offset;
  }
}

}  // namespace Platform
