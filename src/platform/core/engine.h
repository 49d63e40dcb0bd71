// The engine: owns the scene tree, runs frames, sequences and scene loads.
//
// One frame (Step), in this order:
//   1. time advances (FrameTime), the frame's input becomes current (InputState);
//   2. creation hooks run for components made outside a creation scope;
//   3. before-first-frame hooks run for components that have not started (creation order);
//   4. pointer events are delivered (press, drag, release, click);
//   5. per-frame hooks run for started components, in creation order, over a snapshot;
//   6. sequences whose wait is over resume;
//   7. a requested scene load replaces the scene (the new scene's creation hooks run here, and
//      its before-first-frame hooks right after, so it is set up when first drawn);
//   8. on quit, quit hooks run;
//   9. destroyed objects are freed; layout groups lay out their children;
//  10. background work that runs on the main loop has its share of the frame (work/work.h).
// Rendering is separate (Render) and only reads the tree. A loop that draws only on change asks
// SecondsUntilChange after each Step how long it may sleep; the time it sleeps comes in as
// FrameInput::waitedSeconds and counts in full. Anything a hook, handler or sequence
// throws is logged at error level and the frame goes on.
// Changing the tree while it is walked is safe: loops walk snapshots; objects made mid-frame
// start next frame; destruction invalidates at once and frees at step 9.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/pointer_dispatch.h"
#include "platform/core/pointer_target.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/device/screen_metrics.h"
#include "platform/input/input.h"
#include "platform/time/clock.h"
#include "platform/time/time.h"

namespace Platform {

class Renderer;
class BusyIndicator;

// A background scene load; the engine applies it between frames and then marks it done.
struct SceneLoad {
  std::string sceneName;
  bool isDone = false;
};

using SceneBuilder = std::function<void(SceneObject& sceneRoot)>;

struct EngineConfig {
  Clock* clock = nullptr;           // the steady clock when null
  Vector2 screenSize{1280, 720};    // pixels
  float referenceShortSide = 1080;  // layout units along the screen's shorter side; 0: pixels
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (one at a time).
  static Engine& Current();
  static bool HasCurrent();

  // --- objects ---------------------------------------------------------------------------
  // The root of the loaded scene, and the root of objects kept across scene changes. Both
  // cover the whole screen in layout units; persistent objects draw above the scene.
  SceneObject& SceneRoot() { return *sceneRoot_; }
  SceneObject& PersistentRoot() { return *persistentRoot_; }
  SceneObject& CreateObject(std::string name) { return sceneRoot_->AddChild(std::move(name)); }
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void KeepAcrossScenes(SceneObject& object);
  bool IsPersistent(const SceneObject& object) const;

  // Creation hooks of components made inside a scope run when the outermost scope ends, so a
  // builder or template can assign every field first.
  class CreationScope {
   public:
    explicit CreationScope(Engine& engine);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

   private:
    Engine& engine_;
  };

  // --- frames ----------------------------------------------------------------------------
  void Step(const FrameInput& input = {});
  void Render(Renderer& renderer);
  // Lays out layout groups now (they also lay out at the end of every frame).
  void ForceLayoutUpdate();

  // Pointer events made by code (autoplay, demos) join the next frame's input after the
  // platform's own, and take exactly the path a player's do.
  void QueuePointer(const PointerInput& event) { queuedPointer_.push_back(event); }

  const FrameTime& Time() const { return time_; }
  FrameTime& MutableTime() { return time_; }
  const InputState& Input() const { return input_; }

  // --- waking -----------------------------------------------------------------------------
  // How long after the last Step nothing the engine knows of can change what is shown: 0
  // when the next frame must run (input waiting, a sequence on the next frame, a scene load,
  // the busy indicator turning, work waiting on the main loop), else the time to the first sequence
  // deadline or requested frame, at most kIdlePoll (per-frame hooks may poll things no one
  // announces).
  static constexpr double kIdlePoll = 0.25;
  double SecondsUntilChange() const;
  // A hook that knows its display changes at a time (a clock label's next second) asks for a
  // frame then; requests last until the next Step.
  void RequestFrameWithin(double realSeconds);

  void RequestQuit() { quitRequested_ = true; }
  bool HasQuit() const { return quit_; }
  // The app went to the background, where it may be closed without notice: every quit hook runs
  // now, so what the game keeps at quit is kept, and the game goes on. Quit hooks must therefore
  // be safe to run more than once.
  void Suspend();
  // The window lost the focus: every pause hook runs now.
  void Pause();

  // --- screen ----------------------------------------------------------------------------
  // The next frame drawn is drawn whole, not only where it changed (for a change the draw
  // list cannot see: a language, a device).
  void RequestFullRedraw() { fullRedrawRequested_ = true; }
  bool TakeFullRedrawRequest() { return std::exchange(fullRedrawRequested_, false); }
  void SetScreenSize(Vector2 pixels);
  Vector2 ScreenSize() const { return screenSize_; }
  // The part of the screen no system strip covers (ScreenMetrics::SafeInsets), in pixels. The
  // roots' rectangles span it, so every layout keeps its controls there; what must reach the
  // screen's edges (the table, a window's veil) bleeds past it (ScreenBleed).
  Rect SafeArea() const;
  // Pixels per layout unit.
  float CanvasScale() const { return canvasScale_; }
  void SetReferenceShortSide(float units);

  // --- scenes ----------------------------------------------------------------------------
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
  // Replaces the scene between frames; the operation reads done once the new scene is built.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Builds a scene at once (the first scene of a run, tests).
  void LoadSceneNow(const std::string& name);
  const std::string& ActiveSceneName() const { return activeScene_; }

  BusyIndicator& Busy() { return *busy_; }

  // --- sequences (see sequence.h) ----------------------------------------------------------
  SequenceHandle StartSequence(Component& owner, Sequence sequence);
  bool IsSequenceRunning(std::uint64_t id) const;
  void StopSequence(std::uint64_t id);
  void StopSequencesOf(const Component& owner);
  std::size_t RunningSequenceCount() const;
  const Component* SequenceOwner(std::uint64_t id) const;

  // Runs `fn`, logging anything it throws at error level (`where` names the hook).
  static void Guarded(const char* where, const SceneObject* object,
                      const std::function<void()>& fn);
  // Inside a catch block: logs the exception being handled, as Guarded does.
  static void LogEscaped(const char* where, const SceneObject* object);

 private:
  friend class SceneObject;

  void OnComponentAttached(Component& component);
  void FlushCreation();
  void RunStarts();
  void RunUpdates();
  bool ApplySceneLoads();
  void RunQuit();
  void RunQuitHooks();
  // Runs `hook` of every created, active and enabled component, each guarded.
  void RunHooksOfCreated(const char* phase, void (Component::*hook)());
  void FreeDestroyed();
  void LayoutTree(SceneObject& object);
  void MarkDestroyed(SceneObject& object);
  void MarkDestroyed(Component& component);
  void BuildScene(const std::string& name);
  void UpdateRootRects();
  std::vector<SceneObject*> HitTestRoots() const;

  Clock* clock_;
  std::unique_ptr<Clock> ownedClock_;
  double lastNow_ = 0;
  FrameTime time_;
  InputState input_;
  Vector2 screenSize_;
  ScreenMetrics::Insets safeInsets_;
  float referenceShortSide_;
  float canvasScale_ = 1;

  std::unique_ptr<SceneObject> sceneRoot_;
  std::unique_ptr<SceneObject> persistentRoot_;
  // Creation order. A destroyed component stays listed, flagged, until the end of the frame,
  // when one pass drops every flagged entry: destroying costs O(1).
  std::vector<Component*> components_;
  std::vector<Component*> pendingCreation_;
  bool destroyedThisFrame_ = false;
  int creationDepth_ = 0;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;

  SequenceScheduler sequences_{time_};
  std::vector<PointerInput> queuedPointer_;
  PointerDispatch pointer_;

  std::map<std::string, SceneBuilder> builders_;
  std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;
  std::string activeScene_;

  std::unique_ptr<BusyIndicator> busy_;
  double frameRequestedWithin_ = kIdlePoll;
  bool quitRequested_ = false;
  bool fullRedrawRequested_ = false;
  bool quit_ = false;
};

}  // namespace Platform
