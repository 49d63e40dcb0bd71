// A pressable control: calls its click listeners when a press that began on it is released
// over it, while it and every panel group above it are interactable. Its target image shows
// the normal, pressed and disabled looks as a tint; an optional content object sinks by
// `pressedOffset` while pressed (the darker bottom edge flattening under the finger).
#pragma once

#include "platform/core/component.h"
#include "platform/core/pointer_target.h"
#include "platform/math/color.h"
#include "platform/ui/handlers.h"
#include "platform/ui/image.h"

namespace Platform {

class Button : public Component, public PointerTarget {
 public:
  Handlers<> onClick;

  bool interactable = true;
  Ref<Image> targetImage;
  Color normalColor = kWhite;
  Color pressedColor{0.8f, 0.8f, 0.8f, 1};
  Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
  Ref<SceneObject> content;
  float pressedOffset = 0;  // layout units

  void AddListener(std::function<void()> listener) { onClick.AddListener(std::move(listener)); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }

  // Interactable itself and not inside a panel group that turned controls off.
  bool IsInteractable() const;
  // Held down with the pointer still over it.
  bool IsPressed() const { return held_ && over_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  bool AcceptsPointer() const override { return IsInteractable(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyLook();

  bool held_ = false;
  bool over_ = false;
  float appliedOffset_ = 0;
};

// Whether `hit` is `object` or lies inside it.
bool IsOverObject(const SceneObject* hit, const SceneObject& object);

}  // namespace Platform
