/*
 * Keeps an engine's objects, scenes and screen layout from construction to teardown, while Step
 * drives the frames. A new component enters components_ and pendingCreation_, and FlushCreation
 * runs its creation hook when the outermost CreationScope closes or during the next Step.
 * Destruction has two stages: objects are flagged and unlinked at once, then wait in the
 * graveyards until FreeDestroyed, so raw pointers held by a running loop stay valid. Hooks and
 * scene builders go through Guarded, so a throw is logged and the caller carries on.
 */
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/graphic.h"
#include "platform/core/layout_controller.h"
#include "platform/device/busy_indicator.h"
#include "platform/device/links.h"
#include "platform/errors/describe_exception.h"
#include "platform/log/log.h"

namespace Platform {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineConfig config)
    : clock_(config.clock),
      screenSize_(config.screenSize),
      referenceShortSide_(config.referenceShortSide),
      busy_(std::make_unique<BusyIndicator>()) {
  PLATFORM_CHECK(g_current == nullptr, "only one engine may run at a time");
  g_current = this;
  Time::Bind(&time_);
  Device::SetQuitHandler([this] { RequestQuit(); });
  if (clock_ == nullptr) {
    ownedClock_ = std::make_unique<SteadyClock>();
    clock_ = ownedClock_.get();
  }
  lastNow_ = clock_->NowSeconds();
  sceneRoot_ = std::make_unique<SceneObject>(*this, "Scene");
  persistentRoot_ = std::make_unique<SceneObject>(*this, "Persistent");
  safeInsets_ = ScreenMetrics::SafeInsets();
  // Comes last because it writes the rectangles of both roots, using the insets just read.
  SetScreenSize(screenSize_);
}

Engine::~Engine() {
  for (SceneObject* root : {persistentRoot_.get(), sceneRoot_.get()}) {
    // Copied first, since Destroy detaches each child and so changes the list being walked.
    std::vector<SceneObject*> children;
    for (auto& c : root->Children())
      children.push_back(c.get());
    for (SceneObject* c : children)
      Destroy(*c);
  }
  FreeDestroyed();
  sceneRoot_.reset();
  persistentRoot_.reset();
  Device::SetQuitHandler(nullptr);
  Time::Bind(nullptr);
  // Cleared after the destroy hooks above have run, so they can still reach Engine::Current().
  g_current = nullptr;
}

Engine& Engine::Current() {
  PLATFORM_CHECK(g_current != nullptr, "no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::Guarded(const char* where, const SceneObject* object,
                     const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    LogEscaped(where, object);
  }
}

void Engine::LogEscaped(const char* where, const SceneObject* object) {
  Log::Error(DescribeException(std::current_exception()) + " (in " + where +
             (object != nullptr ? " of " + object->Name() : std::string()) + ")");
}

// --- objects -----------------------------------------------------------------------------

Engine::CreationScope::CreationScope(Engine& engine) : engine_(engine) {
  ++engine_.creationDepth_;
}

Engine::CreationScope::~CreationScope() {
  // Nested scopes only count: closing the inner of two leaves the depth at 1 and runs nothing.
  if (--engine_.creationDepth_ == 0) engine_.FlushCreation();
}

void Engine::OnComponentAttached(Component& component) {
  components_.push_back(&component);
  pendingCreation_.push_back(&component);
}

void Engine::FlushCreation() {
  while (!pendingCreation_.empty()) {
    std::vector<Component*> batch;
    // A creation hook may attach more components; they land in the emptied list and the outer loop
    // takes them as the next batch.
    batch.swap(pendingCreation_);
    for (Component* c : batch) {
      if (c->destroyed_ || c->created_) continue;
      // Set before the hook, so one that throws is not run a second time.
      c->created_ = true;
      Guarded("creation", c->owner_, [c] { c->OnCreate(); });
    }
  }
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  PLATFORM_CHECK(&object != sceneRoot_.get() && &object != persistentRoot_.get(),
                 "the scene roots cannot be destroyed");
  // Marked while still attached, so destroy hooks see the object in its place in the tree; the
  // graveyard then takes ownership.
  MarkDestroyed(object);
  graveyard_.push_back(object.DetachFromParent());
}

void Engine::Destroy(Component& component) {
  if (component.destroyed_) return;
  MarkDestroyed(component);
  SceneObject& owner = *component.owner_;
  std::erase(owner.graphics_, dynamic_cast<Graphic*>(&component));
  std::erase(owner.layouts_, dynamic_cast<LayoutController*>(&component));
  if (SceneObject::DrawsShaped(component)) --owner.drawShapers_;
  auto& list = owner.components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    // Ownership moves out before the erase, which would otherwise free a component whose own hook
    // may be running.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

void Engine::MarkDestroyed(SceneObject& object) {
  object.destroyed_ = true;
  for (auto& component : object.components_)
    MarkDestroyed(*component);
  for (auto& child : object.children_)
    MarkDestroyed(*child);
  object.InvalidateHandle();
}

void Engine::MarkDestroyed(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  destroyedThisFrame_ = true;
  // Sequences stop before the destroy hook runs. A component destroyed before its creation hook
  // gets no destroy hook either, which keeps the two paired.
  sequences_.StopOwnedBy(component);
  if (component.created_) Guarded("destroy", component.owner_, [&] { component.OnDestroy(); });
  component.InvalidateHandle();
}

void Engine::KeepAcrossScenes(SceneObject& object) {
  SceneObject* top = &object;
  // Climbs to the ancestor directly under a root, so the whole top-level branch moves, not just
  // `object`. Nothing moves if that branch is already persistent or hangs under neither root.
  while (top->Parent() != nullptr && top->Parent() != sceneRoot_.get() &&
         top->Parent() != persistentRoot_.get())
    top = top->Parent();
  if (top->Parent() == sceneRoot_.get()) top->SetParent(*persistentRoot_);
}

bool Engine::IsPersistent(const SceneObject& object) const {
  return object.IsChildOf(*persistentRoot_);
}

// --- screen ------------------------------------------------------------------------------

void Engine::SetScreenSize(Vector2 pixels) {
  screenSize_ = pixels;
  UpdateRootRects();
}

void Engine::SetReferenceShortSide(float units) {
  referenceShortSide_ = units;
  UpdateRootRects();
}

Rect Engine::SafeArea() const {
  // Insets that leave too little (a tiny window, a bad report) are ignored on that axis.
  const ScreenMetrics::Insets& in = safeInsets_;
  Rect area{0, 0, screenSize_.x, screenSize_.y};
  // The sum must stay below half the width: on 1000 pixels, insets of 300 and 200 reach 500, so
  // both are dropped and the area keeps x 0 and width 1000.
  if (in.left >= 0 && in.right >= 0 && in.left + in.right < screenSize_.x / 2) {
    area.x = in.left;
    area.width = screenSize_.x - in.left - in.right;
  }
  if (in.bottom >= 0 && in.top >= 0 && in.bottom + in.top < screenSize_.y / 2) {
    area.y = in.bottom;
    area.height = screenSize_.y - in.bottom - in.top;
  }
  return area;
}

void Engine::UpdateRootRects() {
  const Rect area = SafeArea();
  const float shortSide = std::min(area.width, area.height);
  // With a 1280x720 area and a reference of 1080, the scale is 720 / 1080, about 0.667, and the
  // roots measure 1920x1080 units. A reference of 0 gives scale 1, so units are pixels.
  canvasScale_ = (referenceShortSide_ > 0 && shortSide > 0) ? shortSide / referenceShortSide_ : 1;
  for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    LayoutRect& r = root->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {area.x, area.y};
    r.sizeDelta = area.Size() / canvasScale_;
    r.localScale = {canvasScale_, canvasScale_};
  }
}

// --- scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  PLATFORM_CHECK(HasScene(name), "no scene named \"" + name + "\" is registered");
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  pendingLoads_.push_back(load);
  return load;
}

void Engine::LoadSceneNow(const std::string& name) {
  PLATFORM_CHECK(HasScene(name), "no scene named \"" + name + "\" is registered");
  BuildScene(name);
}

bool Engine::ApplySceneLoads() {
  std::vector<std::shared_ptr<SceneLoad>> loads;
  // Loads requested while a scene is being built go to the emptied list and wait for the next
  // Step. Several requests from one frame are built in order, each replacing the one before, so
  // the last scene stays.
  loads.swap(pendingLoads_);
  for (auto& load : loads) {
    BuildScene(load->sceneName);
    // Also set when the builder threw, because BuildScene logs that and returns normally; done
    // does not mean the build succeeded.
    load->isDone = true;
  }
  return !loads.empty();
}

void Engine::BuildScene(const std::string& name) {
  std::vector<SceneObject*> old;
  for (auto& c : sceneRoot_->Children())
    old.push_back(c.get());
  for (SceneObject* o : old)
    Destroy(*o);
  // Set before the builder and the creation hooks run, so both read the new scene's name.
  activeScene_ = name;
  // Closes after the builder returns, so creation hooks see the fields it assigned. Inside a
  // caller's own scope they wait for that one to end.
  CreationScope scope(*this);
  Guarded("scene build", sceneRoot_.get(), [&] { builders_.at(name)(*sceneRoot_); });
}

// --- sequences (run by the scheduler) --------------------------------------------------

SequenceHandle Engine::StartSequence(Component& owner, Sequence sequence) {
  PLATFORM_CHECK(!owner.destroyed_, "starting a sequence on a destroyed component");
  return sequences_.Start(owner, owner.owner_ != nullptr ? owner.owner_->Name() : std::string(),
                          std::move(sequence));
}

bool Engine::IsSequenceRunning(std::uint64_t id) const {
  return sequences_.IsRunning(id);
}

void Engine::StopSequence(std::uint64_t id) {
  sequences_.Stop(id);
}

void Engine::StopSequencesOf(const Component& owner) {
  sequences_.StopOwnedBy(owner);
}

const Component* Engine::SequenceOwner(std::uint64_t id) const {
  return sequences_.Owner(id);
}

std::size_t Engine::RunningSequenceCount() const {
  return sequences_.RunningCount();
}

}  // namespace Platform
