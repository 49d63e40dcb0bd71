/*
 * Turns pointer positions into a value and shows it on the fill and the knob. Presses and drags go
 * through ValueAt, which maps the pointer to a value, then through Set, which alone writes it.
 * OnPointerDown begins a drag and fixes the grab offset that OnDrag keeps using until OnPointerUp
 * clears it.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/core/panel_group.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace Platform {

void Slider::OnCreate() {
  Set(value_, false);
}

bool Slider::IsInteractable() const {
  return interactable && Platform::IsInteractable(Owner());
}

float Slider::NormalizedValue() const {
  // Equal ends would divide by zero. A reversed range works: from 10 to 0, a value of 4 gives (4 -
  // 10) / (0 - 10) = 0.6.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::Set(float value, bool notify) {
  // std::clamp needs the lower bound first, and minValue may be the larger of the two.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  const bool changed = value != value_;
  value_ = value;
  UpdateVisuals();
  // Listeners run last, so they find the new value stored and the knob already moved.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (Image* image = fill.Get()) image->fillAmount = t;
  if (SceneObject* knob = handle.Get()) {
    LayoutRect& r = knob->Rect();
    r.anchorMin.x = r.anchorMax.x = t;
    r.anchoredPosition.x = 0;
  }
}

float Slider::LocalX(Vector2 screen, bool& ok) const {
  Vector2 local;
  ok = Rect().ScreenPointToLocal(screen, local);
  return local.x;
}

bool Slider::ValueAt(Vector2 screen, float& value) const {
  bool ok = false;
  const float x = LocalX(screen, ok) - grabOffset_;
  const Platform::Rect track = Rect().LocalRect();
  if (!ok || track.width <= 0) return false;
  const float t = std::clamp((x - track.x) / track.width, 0.0f, 1.0f);
  value = minValue + (maxValue - minValue) * t;
  return true;
}

void Slider::OnPointerDown(PointerEventData& data) {
  dragging_ = IsInteractable() && IsActiveAndEnabled();
  if (!dragging_) return;
  grabOffset_ = 0;
  // A press on the knob drags it from where it was taken, so the value does not jump.
  if (SceneObject* knob = handle.Get(); knob != nullptr && IsOverObject(data.hit, *knob)) {
    bool ok = false;
    const float x = LocalX(data.position, ok);
    const Platform::Rect track = Rect().LocalRect();
    // On a track starting at -100 and 200 wide, half value puts the knob at 0. A press at 6 stores
    // 6, which ValueAt subtracts again, so the value stays at half.
    if (ok) grabOffset_ = x - (track.x + track.width * NormalizedValue());
  }
  if (float v = 0; ValueAt(data.position, v)) SetValue(v);
}

void Slider::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsInteractable()) return;
  if (float v = 0; ValueAt(data.position, v)) SetValue(v);
}

void Slider::OnPointerUp(PointerEventData&) {
  dragging_ = false;
  grabOffset_ = 0;
}

}  // namespace Platform
