// Components that take pointer events implement this. A press goes to the topmost graphic
// that accepts input under the pointer, and from there up the tree to the first object with
// a pointer target; moves while held and the release go to that same target.
#pragma once

#include "platform/math/vector2.h"

namespace Platform {

class SceneObject;

struct PointerEventData {
  Vector2 position;            // screen pixels, origin bottom-left
  Vector2 pressPosition;       // where the press began
  SceneObject* hit = nullptr;  // the object under the pointer now (may be null)
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  // Release over the object that took the press.
  virtual void OnPointerClick(PointerEventData&) {}
  // Pointer moved while this target holds the press.
  virtual void OnDrag(PointerEventData&) {}
  // Whether presses near it may go to it (a control that is off lets them go to its neighbours).
  virtual bool AcceptsPointer() const { return true; }
};

}  // namespace Platform
