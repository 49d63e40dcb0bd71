#include "platform/core/engine.h"

#include <algorithm>

#include "platform/device/busy_indicator.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_controller.h"
#include "platform/ui/panel_group.h"

namespace Platform {
namespace {
Engine* g_current = nullptr;

std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

struct Engine::SequenceEntry {
  std::uint64_t id = 0;
  Sequence::Handle handle;
  const Component* owner = nullptr;
  std::string ownerName;
  long suspendedFrame = 0;
  bool running = false;
  bool stopRequested = false;
  bool ended = false;
};

Engine::Engine(EngineConfig config)
    : clock_(config.clock),
      screenSize_(config.screenSize),
      referenceShortSide_(config.referenceShortSide),
      busy_(std::make_unique<BusyIndicator>()) {
  PLATFORM_CHECK(g_current == nullptr, "only one engine may run at a time");
  g_current = this;
  if (clock_ == nullptr) {
    ownedClock_ = std::make_unique<SteadyClock>();
    clock_ = ownedClock_.get();
  }
  lastNow_ = clock_->NowSeconds();
  sceneRoot_ = std::make_unique<SceneObject>(*this, "Scene");
  persistentRoot_ = std::make_unique<SceneObject>(*this, "Persistent");
  SetScreenSize(screenSize_);
}

Engine::~Engine() {
  for (SceneObject* root : {persistentRoot_.get(), sceneRoot_.get()}) {
    std::vector<SceneObject*> children;
    for (auto& c : root->Children())
      children.push_back(c.get());
    for (SceneObject* c : children)
      Destroy(*c);
  }
  FreeDestroyed();
  for (auto& entry : sequences_)
    if (entry->handle) entry->handle.destroy();
  sequences_.clear();
  sceneRoot_.reset();
  persistentRoot_.reset();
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
    Log::Error(Describe(std::current_exception()) + " (in " + where +
               (object != nullptr ? " of " + object->Name() : std::string()) + ")");
  }
}

// --- objects -----------------------------------------------------------------------------

Engine::CreationScope::CreationScope(Engine& engine) : engine_(engine) {
  ++engine_.creationDepth_;
}

Engine::CreationScope::~CreationScope() {
  if (--engine_.creationDepth_ == 0) engine_.FlushCreation();
}

void Engine::OnComponentAttached(Component& component) {
  component.engineIndex_ = components_.size();
  components_.push_back(&component);
  pendingCreation_.push_back(&component);
}

void Engine::FlushCreation() {
  while (!pendingCreation_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingCreation_);
    for (Component* c : batch) {
      if (c == nullptr || c->destroyed_ || c->created_) continue;
      c->created_ = true;
      Guarded("creation", c->owner_, [c] { c->OnCreate(); });
    }
  }
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroyed_) return;
  PLATFORM_CHECK(&object != sceneRoot_.get() && &object != persistentRoot_.get(),
                 "the scene roots cannot be destroyed");
  MarkDestroyed(object);
  graveyard_.push_back(object.DetachFromParent());
}

void Engine::Destroy(Component& component) {
  if (component.destroyed_) return;
  MarkDestroyed(component);
  SceneObject& owner = *component.owner_;
  std::erase(owner.graphics_, dynamic_cast<Graphic*>(&component));
  std::erase(owner.layouts_, dynamic_cast<LayoutController*>(&component));
  auto& list = owner.components_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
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
  StopSequencesOf(component);
  if (component.created_) Guarded("destroy", component.owner_, [&] { component.OnDestroy(); });
  component.InvalidateHandle();
  std::replace(components_.begin(), components_.end(), &component,
               static_cast<Component*>(nullptr));
  std::replace(pendingCreation_.begin(), pendingCreation_.end(), &component,
               static_cast<Component*>(nullptr));
}

void Engine::KeepAcrossScenes(SceneObject& object) {
  SceneObject* top = &object;
  while (top->Parent() != nullptr && top->Parent() != sceneRoot_.get() &&
         top->Parent() != persistentRoot_.get())
    top = top->Parent();
  if (top->Parent() == sceneRoot_.get()) top->SetParent(*persistentRoot_);
}

bool Engine::IsPersistent(const SceneObject& object) const {
  return object.IsChildOf(*persistentRoot_);
}

void Engine::FreeDestroyed() {
  graveyard_.clear();
  componentGraveyard_.clear();
  if (std::find(components_.begin(), components_.end(), nullptr) != components_.end()) {
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i)
      components_[i]->engineIndex_ = i;
  }
  std::erase_if(sequences_, [](const auto& e) { return e->ended && !e->running; });
}

// --- frames ------------------------------------------------------------------------------

void Engine::Step(const FrameInput& input) {
  const double now = clock_->NowSeconds();
  time_.Advance(std::max(0.0, now - lastNow_));
  lastNow_ = now;
  if (input.screenSize) SetScreenSize(*input.screenSize);
  if (queuedPointer_.empty()) {
    input_.BeginFrame(input);
  } else {
    FrameInput merged = input;
    merged.pointer.insert(merged.pointer.end(), queuedPointer_.begin(), queuedPointer_.end());
    queuedPointer_.clear();
    input_.BeginFrame(merged);
  }
  if (input.quit) quitRequested_ = true;

  FlushCreation();
  RunStarts();
  DispatchPointer();
  RunUpdates();
  RunSequences();
  // A scene loaded now starts before it is first drawn, so its first frame shows it set up.
  if (ApplySceneLoads()) RunStarts();
  if (quitRequested_ && !quit_) RunQuit();
  FreeDestroyed();
  ForceLayoutUpdate();
}

void Engine::RunStarts() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->created_ || c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    Guarded("start", c->owner_, [c] { c->OnStart(); });
  }
}

void Engine::RunUpdates() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->started_ || !c->IsActiveAndEnabled()) continue;
    Guarded("update", c->owner_, [c] { c->OnUpdate(); });
  }
}

void Engine::RunQuit() {
  quit_ = true;
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c == nullptr || !c->created_ || !c->IsActiveAndEnabled()) continue;
    Guarded("quit", c->owner_, [c] { c->OnQuit(); });
  }
}

// --- pointer -----------------------------------------------------------------------------

SceneObject* Engine::HitTestTree(SceneObject& object, Vector2 screen, bool& blocked) {
  if (!object.active_ || object.destroyed_) return nullptr;
  if (const auto* group = object.GetComponent<PanelGroup>();
      group != nullptr && group->Enabled() && !group->blocksInput)
    return nullptr;
  for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it)
    if (SceneObject* hit = HitTestTree(**it, screen, blocked)) return hit;
  for (auto it = object.graphics_.rbegin(); it != object.graphics_.rend(); ++it) {
    Graphic* g = *it;
    if (g->Enabled() && g->raycastTarget && g->HitTest(screen)) return &object;
  }
  return nullptr;
}

SceneObject* Engine::HitTest(Vector2 screen) {
  bool blocked = false;
  if (SceneObject* hit = HitTestTree(*persistentRoot_, screen, blocked)) return hit;
  return HitTestTree(*sceneRoot_, screen, blocked);
}

namespace {
SceneObject* PointerTargetObject(SceneObject* hit) {
  for (SceneObject* o = hit; o != nullptr; o = o->Parent())
    for (const auto& c : o->Components())
      if (c->Enabled() && dynamic_cast<PointerTarget*>(c.get()) != nullptr) return o;
  return nullptr;
}

template <class Fn>
void ForEachPointerTarget(SceneObject& object, Fn fn) {
  std::vector<Ref<Component>> targets;
  for (const auto& c : object.Components())
    if (c->Enabled() && dynamic_cast<PointerTarget*>(c.get()) != nullptr)
      targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.Get())
      Engine::Guarded("pointer handler", &object, [&] { fn(*dynamic_cast<PointerTarget*>(c)); });
}
}  // namespace

void Engine::DispatchPointer() {
  for (const PointerInput& event : input_.Frame().pointer) {
    SceneObject* hit = HitTest(event.position);
    PointerEventData data{event.position, pressPosition_, hit};
    switch (event.phase) {
      case PointerInput::Phase::Down: {
        pressPosition_ = event.position;
        data.pressPosition = event.position;
        SceneObject* target = PointerTargetObject(hit);
        pressTarget_ = target;
        if (target != nullptr)
          ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnPointerDown(data); });
        break;
      }
      case PointerInput::Phase::Move:
        if (SceneObject* target = pressTarget_.Get())
          ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnDrag(data); });
        break;
      case PointerInput::Phase::Up: {
        SceneObject* target = pressTarget_.Get();
        pressTarget_ = nullptr;
        if (target == nullptr) break;
        ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnPointerUp(data); });
        if (target->IsAlive() && PointerTargetObject(HitTest(event.position)) == target)
          ForEachPointerTarget(*target, [&](PointerTarget& t) { t.OnPointerClick(data); });
        break;
      }
    }
  }
}

// --- layout and rendering ------------------------------------------------------------------

void Engine::SetScreenSize(Vector2 pixels) {
  screenSize_ = pixels;
  UpdateRootRects();
}

void Engine::SetReferenceShortSide(float units) {
  referenceShortSide_ = units;
  UpdateRootRects();
}

void Engine::UpdateRootRects() {
  const float shortSide = std::min(screenSize_.x, screenSize_.y);
  canvasScale_ = (referenceShortSide_ > 0 && shortSide > 0) ? shortSide / referenceShortSide_ : 1;
  for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    LayoutRect& r = root->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = screenSize_ / canvasScale_;
    r.localScale = {canvasScale_, canvasScale_};
  }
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

namespace {
void DrawTree(SceneObject& object, const Affine& parentToScreen, const Rect& parentRect,
              float parentAlpha, Renderer& renderer) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  const LayoutRect& rect = object.Rect();
  const Affine toScreen = parentToScreen * rect.LocalToParent(parentRect);
  float alpha = parentAlpha;
  if (const auto* group = object.GetComponent<PanelGroup>(); group != nullptr && group->Enabled())
    alpha *= group->alpha;
  if (alpha <= 0) return;
  if (!object.Graphics().empty()) {
    DrawContext context{renderer, toScreen, alpha};
    for (Graphic* g : object.Graphics()) {
      if (!g->Enabled()) continue;
      try {
        g->Draw(context);
      } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " (in draw of " + object.Name() + ")");
      }
    }
  }
  const Rect own = rect.LocalRect(parentRect);
  for (const auto& child : object.Children())
    DrawTree(*child, toScreen, own, alpha, renderer);
}
}  // namespace

void Engine::Render(Renderer& renderer) {
  for (SceneObject* root : {sceneRoot_.get(), persistentRoot_.get()})
    DrawTree(*root, Affine{}, Rect{}, 1.0f, renderer);
  busy_->Draw(renderer, screenSize_, time_.realtimeSinceStartup);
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
  loads.swap(pendingLoads_);
  for (auto& load : loads) {
    BuildScene(load->sceneName);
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
  activeScene_ = name;
  CreationScope scope(*this);
  Guarded("scene build", sceneRoot_.get(), [&] { builders_.at(name)(*sceneRoot_); });
}

// --- sequences ---------------------------------------------------------------------------

SequenceHandle Engine::StartSequence(Component& owner, Sequence sequence) {
  PLATFORM_CHECK(!owner.destroyed_, "starting a sequence on a destroyed component");
  auto entry = std::make_unique<SequenceEntry>();
  entry->id = nextSequenceId_++;
  entry->handle = sequence.Release();
  PLATFORM_CHECK(entry->handle != nullptr, "starting an empty sequence");
  entry->handle.promise().id = entry->id;
  entry->owner = &owner;
  entry->ownerName = owner.owner_ != nullptr ? owner.owner_->Name() : std::string();
  SequenceEntry& ref = *entry;
  sequences_.push_back(std::move(entry));
  const std::uint64_t id = ref.id;
  // The first step runs on the caller's stack, so its failure is the caller's, as a plain
  // call's would be; later steps fail on their own.
  if (std::exception_ptr error = ResumeSequence(ref, /*propagate=*/true))
    std::rethrow_exception(error);
  return SequenceHandle(id);
}

std::exception_ptr Engine::ResumeSequence(SequenceEntry& entry, bool propagate) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  auto& promise = entry.handle.promise();
  if (promise.error) {
    std::exception_ptr error = promise.error;
    if (!propagate) Log::Error(Describe(error) + " (in a sequence of " + entry.ownerName + ")");
    FinishSequence(entry);
    return propagate ? error : nullptr;
  } else if (entry.handle.done() || entry.stopRequested) {
    FinishSequence(entry);
  } else {
    entry.suspendedFrame = time_.frameCount;
  }
  return nullptr;
}

void Engine::FinishSequence(SequenceEntry& entry) {
  if (entry.ended) return;
  entry.ended = true;
  const SequenceWait wait = entry.handle.promise().wait;
  entry.handle.destroy();
  entry.handle = nullptr;
  // A sequence stopped while it waits for a child takes the child with it.
  if (wait.kind == SequenceWait::Kind::Sequence) StopSequence(wait.other);
}

bool Engine::IsSequenceRunning(std::uint64_t id) const {
  for (const auto& e : sequences_)
    if (e->id == id) return !e->ended;
  return false;
}

void Engine::StopSequence(std::uint64_t id) {
  for (auto& e : sequences_) {
    if (e->id != id || e->ended) continue;
    if (e->running)
      e->stopRequested = true;  // it ends when it next suspends and never resumes
    else
      FinishSequence(*e);
    return;
  }
}

void Engine::StopSequencesOf(const Component& owner) {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    SequenceEntry& e = *sequences_[i];
    if (e.owner == &owner && !e.ended) StopSequence(e.id);
  }
}

const Component* Engine::SequenceOwner(std::uint64_t id) const {
  for (const auto& e : sequences_)
    if (e->id == id) return e->owner;
  return nullptr;
}

std::size_t Engine::RunningSequenceCount() const {
  return static_cast<std::size_t>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const auto& e) { return !e->ended; }));
}

void Engine::RunSequences() {
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    SequenceEntry& e = *sequences_[i];
    if (e.ended || e.running || e.suspendedFrame >= time_.frameCount) continue;
    const SequenceWait& wait = e.handle.promise().wait;
    bool ready = false;
    switch (wait.kind) {
      case SequenceWait::Kind::NextFrame:
        ready = true;
        break;
      case SequenceWait::Kind::ScaledTime:
        ready = time_.time >= wait.until;
        break;
      case SequenceWait::Kind::RealTime:
        ready = time_.realtimeSinceStartup >= wait.until;
        break;
      case SequenceWait::Kind::Condition:
        try {
          ready = wait.condition();
        } catch (...) {
          Log::Error(Describe(std::current_exception()) + " (in a sequence of " + e.ownerName +
                     ")");
          FinishSequence(e);
          continue;
        }
        break;
      case SequenceWait::Kind::Sequence:
        ready = !IsSequenceRunning(wait.other);
        break;
    }
    if (ready) ResumeSequence(e, /*propagate=*/false);
  }
}

}  // namespace Platform
