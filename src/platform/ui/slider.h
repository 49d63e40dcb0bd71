// A horizontal slider over its own rectangle: a press on the track jumps the value there, a
// drag follows the pointer (a press on the knob keeps the knob under the finger), and the value
// always lies in [minValue, maxValue]. The fill image's fillAmount and the knob's anchors follow
// the value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/pointer_target.h"
#include "platform/ui/handlers.h"
#include "platform/ui/image.h"

namespace Platform {

class Slider : public Component, public PointerTarget {
 public:
  Handlers<float> onValueChanged;

  bool interactable = true;
  float minValue = 0;
  float maxValue = 1;
  Ref<Image> fill;          // drawn from the left up to the value
  Ref<SceneObject> handle;  // the knob, a child placed at the value along the track

  float Value() const { return value_; }
  // 0 at minValue, 1 at maxValue.
  float NormalizedValue() const;
  // Clamps into the range; listeners hear it when the value changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  bool IsInteractable() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void Set(float value, bool notify);
  void UpdateVisuals();
  // The value under a screen point, keeping the knob offset of the press.
  bool ValueAt(Vector2 screen, float& value) const;
  float LocalX(Vector2 screen, bool& ok) const;

  float value_ = 0;
  bool dragging_ = false;
  float grabOffset_ = 0;  // layout units between the press and the knob's centre
};

}  // namespace Platform
