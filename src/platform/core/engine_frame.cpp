// The frame loop: one Step runs the phases in the order engine.h states; Render draws the tree.
#include <algorithm>

#include "platform/core/draw_tree.h"
#include "platform/core/engine.h"
#include "platform/core/graphic.h"
#include "platform/core/layout_controller.h"
#include "platform/core/panel_group.h"
#include "platform/device/busy_indicator.h"
#include "platform/render/renderer.h"
#include "platform/work/work.h"

namespace Platform {

void Engine::Step(const FrameInput& input) {
  const double now = clock_->NowSeconds();
  time_.Advance(std::max(0.0, now - lastNow_), input.waitedSeconds);
  lastNow_ = now;
  frameRequestedWithin_ = kIdlePoll;
  if (input.screenSize) SetScreenSize(*input.screenSize);
  if (const ScreenMetrics::Insets insets = ScreenMetrics::SafeInsets(); insets != safeInsets_) {
    safeInsets_ = insets;
    UpdateRootRects();
    RequestFullRedraw();
  }
  if (queuedPointer_.empty()) {
    input_.BeginFrame(input);
  } else {
    FrameInput merged = input;
    merged.pointer.insert(merged.pointer.end(), queuedPointer_.begin(), queuedPointer_.end());
    queuedPointer_.clear();
    input_.BeginFrame(merged);
  }
  if (input.quit) quitRequested_ = true;
  if (input.suspend)
    Suspend();
  else if (input.pause)
    Pause();

  FlushCreation();
  RunStarts();
  pointer_.Deliver(input_.Frame().pointer, HitTestRoots());
  RunUpdates();
  sequences_.RunDue();
  // A scene loaded now starts before it is first drawn, so its first frame shows it set up.
  if (ApplySceneLoads()) RunStarts();
  if (quitRequested_ && !quit_) RunQuit();
  FreeDestroyed();
  ForceLayoutUpdate();
  Work::Current().RunSlices(Work::kSliceBudget);
}

void Engine::RunStarts() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->destroyed_ || !c->created_ || c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded("start", c->owner_, [c] { c->OnStart(); });
  }
}

void Engine::RunUpdates() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->destroyed_ || !c->started_ || !c->IsActiveAndEnabled()) continue;
    Guarded("update", c->owner_, [c] { c->OnUpdate(); });
  }
}

void Engine::RunQuit() {
  quit_ = true;
  RunQuitHooks();
}

void Engine::Suspend() {
  if (!quit_) RunQuitHooks();
}

void Engine::Pause() {
  if (!quit_) RunHooksOfCreated("pause", &Component::OnPause);
}

void Engine::RunQuitHooks() {
  RunHooksOfCreated("quit", &Component::OnQuit);
}

void Engine::RunHooksOfCreated(const char* phase, void (Component::*hook)()) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c->destroyed_ || !c->created_ || !c->IsActiveAndEnabled()) continue;
    Guarded(phase, c->owner_, [c, hook] { (c->*hook)(); });
  }
}

double Engine::SecondsUntilChange() const {
  if (!queuedPointer_.empty() || !pendingLoads_.empty() || busy_->IsRunning() ||
      (quitRequested_ && !quit_))
    return 0;
  // A condition is tested at the idle poll: what makes it true (a tap, a worker's result)
  // comes with input or is seen then.
  double until = std::min(frameRequestedWithin_, sequences_.SecondsUntilDue(kIdlePoll));
  // Work that runs on the main loop goes on only while frames run.
  if (const std::optional<double> slice = Work::Current().SecondsUntilSlice())
    until = std::min(until, *slice);
  return until;
}

void Engine::RequestFrameWithin(double realSeconds) {
  frameRequestedWithin_ = std::min(frameRequestedWithin_, std::max(0.0, realSeconds));
}

std::vector<SceneObject*> Engine::HitTestRoots() const {
  // Persistent objects draw above the scene, so they take the pointer first.
  return {persistentRoot_.get(), sceneRoot_.get()};
}

void Engine::FreeDestroyed() {
  // Flags are read before anything is freed: a flagged entry's memory lives until here.
  if (destroyedThisFrame_) {
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    std::erase_if(pendingCreation_, [](const Component* c) { return c->destroyed_; });
    destroyedThisFrame_ = false;
  }
  graveyard_.clear();
  componentGraveyard_.clear();
  sequences_.Compact();
}

void Engine::LayoutTree(SceneObject& object) {
  if (!object.active_ || object.destroyed_) return;
  for (LayoutController* layout : object.layouts_) {
    auto* component = dynamic_cast<Component*>(layout);
    if (component != nullptr && component->Enabled())
      Guarded("layout", &object, [layout] { layout->ApplyLayout(); });
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i)
    LayoutTree(*object.children_[i]);
}

void Engine::ForceLayoutUpdate() {
  LayoutTree(*sceneRoot_);
  LayoutTree(*persistentRoot_);
}

void Engine::Render(Renderer& renderer) {
  for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()})
    DrawTree(*root, Affine{}, Rect{}, 1.0f, renderer);
  busy_->Draw(renderer, screenSize_, time_.realtimeSinceStartup);
}

}  // namespace Platform
