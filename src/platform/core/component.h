// Behaviour attached to a scene object. The engine calls the hooks below; see engine.h for the
// order within a frame. Hooks may create and destroy objects: new objects join at the next
// phase, destroyed ones read as absent at once and are freed at the end of the frame.
#pragma once

#include <cstddef>

#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace Platform {

class SceneObject;
class LayoutRect;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  LayoutRect& Rect() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled, and its object active in the hierarchy and not destroyed.
  bool IsActiveAndEnabled() const;

  // Starts a sequence owned by this component: its first step runs inside this call.
  SequenceHandle StartSequence(Sequence sequence);
  void StopAllSequences();

 protected:
  // Once, when the creation scope that made the component ends (fields are assigned by then).
  virtual void OnCreate() {}
  // Once, before the first frame in which the component is active and enabled.
  virtual void OnStart() {}
  // Every frame while active and enabled, after pointer events, before sequences resume.
  virtual void OnUpdate() {}
  // When the app quits, before anything is destroyed, and when it goes to the background
  // (Engine::Suspend), after which it goes on: so it may run more than once.
  virtual void OnQuit() {}
  // When the app may be stopped without a quit soon (its window lost the focus): keep what
  // must not be lost, cheaply; the game goes on.
  virtual void OnPause() {}
  // When the component or its object is destroyed (only after OnCreate ran).
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class SequenceScheduler;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int liveSequences_ = 0;  // sequences started by this component that have not ended
};

}  // namespace Platform
