/*
 * Checks when and in what order the engine runs component hooks. Recorder components append
 * "tag.hook" entries to one list, which the Lifecycle fixture owns and publishes through g_calls.
 * Tests build objects, step the engine with Frame, and compare the list with the expected
 * sequence, often clearing it first so that it holds just the step under test. The engine must be
 * gone before the list is, because tearing it down can still run hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"

namespace Platform {
namespace {

// Points at the current fixture's list. The hooks use it without a null check, so a Recorder may
// exist only while a Lifecycle fixture does.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  std::function<void()> onUpdate;

 protected:
  void OnCreate() override { g_calls->push_back(tag_ + ".create"); }
  void OnStart() override { g_calls->push_back(tag_ + ".start"); }
  void OnUpdate() override {
    g_calls->push_back(tag_ + ".update");
    // Runs after the update is recorded, so whatever the callback triggers is listed behind it,
    // and an update that throws still leaves its entry.
    if (onUpdate) onUpdate();
  }
  void OnQuit() override { g_calls->push_back(tag_ + ".quit"); }
  void OnDestroy() override { g_calls->push_back(tag_ + ".destroy"); }

 private:
  std::string tag_;
};

class Lifecycle : public TestSupport::EngineTest {
 protected:
  Lifecycle() { g_calls = &calls; }
  ~Lifecycle() override {
    // Members of this class die before those of the base. Left to the base, the engine would run
    // destroy hooks that write to a list already gone.
    engine_.reset();
    g_calls = nullptr;
  }
  std::vector<std::string> calls;
};

TEST_F(Lifecycle, BuilderObjectsCreateTogetherThenStartBeforeTheirFirstFrame) {
  engine().RegisterScene("S", [](SceneObject& root) {
    root.AddChild("a").AddComponent<Recorder>("a");
    root.AddChild("b").AddComponent<Recorder>("b");
  });
  engine().LoadSceneNow("S");
  EXPECT_EQ(calls, (std::vector<std::string>{"a.create", "b.create"}));
  calls.clear();
  Frame();
  // Starting is a pass of its own: both objects start before either one updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(Lifecycle, ObjectMadeMidFrameStartsBeforeItsFirstUpdateNextFrame) {
  auto& a = engine().CreateObject("a").AddComponent<Recorder>("a");
  Frame();
  calls.clear();
  a.onUpdate = [&] {
    // Creation hooks run when this scope closes, which puts late.create inside the current frame;
    // start and update wait for the next.
    Engine::CreationScope scope(engine());
    engine().CreateObject("late").AddComponent<Recorder>("late");
    a.onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "late.create"}));
  calls.clear();
  Frame();
  // The late object starts ahead of the older object's update, yet takes its own update turn after
  // it.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.start", "a.update", "late.update"}));
}

TEST_F(Lifecycle, DestroyedObjectReadsAbsentAtOnceAndIsFreedAtFrameEnd) {
  SceneObject& parent = engine().CreateObject("parent");
  auto& child = parent.AddChild("child").AddComponent<Recorder>("child");
  Frame();
  Ref<SceneObject> parentRef(parent);
  Ref<Recorder> childRef(child);
  calls.clear();
  engine().Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The child's destroy hook runs inside Destroy, before any frame, although only its parent was
  // named.
  EXPECT_EQ(calls, (std::vector<std::string>{"child.destroy"}));
  EXPECT_EQ(engine().SceneRoot().ChildCount(), 0u);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"child.destroy"}));  // no update after destroy
}

// Destroyed entries stay flagged in the engine's lists until the frame ends: whatever is
// destroyed in between, before or after its hooks ran, none is called again, the survivors
// keep their order, and nothing is read after it was freed (the sanitizers watch this).
TEST_F(Lifecycle, ManyDestroyedInOneFrameLeaveTheSurvivorsInOrder) {
  std::vector<Recorder*> all;
  for (int i = 0; i < 6; ++i)
    all.push_back(&engine()
                       .CreateObject("o" + std::to_string(i))
                       .AddComponent<Recorder>("o" + std::to_string(i)));
  Frame();
  calls.clear();
  Recorder* late = nullptr;
  // Runs in the middle of the update pass, with o1 to o5 still to come, so the engine has to skip
  // entries destroyed ahead of its position.
  all[0]->onUpdate = [&] {
    // Made outside a creation scope: it waits for its creation hook, and dies first.
    late = &engine().CreateObject("late").AddComponent<Recorder>("late");
    // Never finishes by itself, so the count of zero after the frame shows that destroying the
    // owner ended it.
    late->StartSequence([]() -> Sequence {
      for (;;)
        co_await NextFrame();
    }());
    engine().Destroy(late->Owner());
    for (int i : {1, 3, 4})
      engine().Destroy(all[static_cast<std::size_t>(i)]->Owner());
    all[0]->onUpdate = nullptr;  // last: this ends the lambda's captures
  };
  Frame();
  // The late object is missing altogether: it died before its creation hook ran, so it gets no
  // destroy hook either.
  EXPECT_EQ(calls, (std::vector<std::string>{"o0.update", "o1.destroy", "o3.destroy", "o4.destroy",
                                             "o2.update", "o5.update"}));
  EXPECT_EQ(engine().RunningSequenceCount(), 0u);
  calls.clear();
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"o0.update", "o2.update", "o5.update", "o0.update",
                                             "o2.update", "o5.update"}));
}

TEST_F(Lifecycle, ReusedSlotNeverRevivesAnOldRef) {
  SceneObject& first = engine().CreateObject("first");
  Ref<SceneObject> old(first);
  engine().Destroy(first);
  // The frame's end frees the first object; without it the second could not take over its slot.
  Frame();
  SceneObject& second = engine().CreateObject("second");
  EXPECT_FALSE(old);
  EXPECT_TRUE(Ref<SceneObject>(second));
}

TEST_F(Lifecycle, InactiveObjectsNeitherStartNorUpdateUntilActivated) {
  SceneObject& o = engine().CreateObject("o");
  o.AddComponent<Recorder>("o");
  o.SetActive(false);
  Frame();
  // Creation does not depend on being active; just start and update are held back.
  EXPECT_EQ(calls, (std::vector<std::string>{"o.create"}));
  o.SetActive(true);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"o.create", "o.start", "o.update"}));
}

TEST_F(Lifecycle, FailureInAHookIsLoggedAndTheFrameGoesOn) {
  auto& a = engine().CreateObject("a").AddComponent<Recorder>("a");
  engine().CreateObject("b").AddComponent<Recorder>("b");
  a.onUpdate = [] { throw std::runtime_error("boom"); };
  LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  // The throwing object comes first in the order, so this entry proves that the pass continued
  // beyond it.
  EXPECT_EQ(calls.back(), "b.update");
}

TEST_F(Lifecycle, QuitRunsQuitHooksOnce) {
  engine().CreateObject("a").AddComponent<Recorder>("a");
  Frame();
  calls.clear();
  FrameInput quit;
  quit.quit = true;
  Frame(quit);
  // A further frame after the quit, to catch a quit hook that would run again.
  Frame();
  EXPECT_TRUE(engine().HasQuit());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.quit"), 1);
}

TEST_F(Lifecycle, KeptObjectsSurviveASceneChange) {
  engine().RegisterScene("A", [](SceneObject& root) {
    SceneObject& keep = root.AddChild("keep");
    keep.AddComponent<Recorder>("keep");
    // Moves the object from the scene's root to the persistent root, which a scene change does not
    // clear.
    root.GetEngine().KeepAcrossScenes(keep);
    root.AddChild("scene").AddComponent<Recorder>("scene");
  });
  engine().RegisterScene("B", [](SceneObject&) {});
  engine().LoadSceneNow("A");
  Frame();
  calls.clear();
  auto load = engine().LoadSceneAsync("B");
  // The load is only queued here; the old scene stays until the next frame performs the change.
  EXPECT_FALSE(load->isDone);
  Frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(engine().ActiveSceneName(), "B");
  EXPECT_EQ(engine().PersistentRoot().ChildCount(), 1u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "scene.destroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "keep.destroy"), 0);
}

TEST_F(Lifecycle, SuspendRunsQuitHooksAndTheGameGoesOnUntilItsRealQuit) {
  engine().CreateObject("a").AddComponent<Recorder>("a");
  Frame();
  calls.clear();
  engine().Suspend();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.quit"}));
  EXPECT_FALSE(engine().HasQuit());
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.update"}));
  FrameInput quit;
  quit.quit = true;
  Frame(quit);
  // The list was cleared after the suspend, so this counts the real quit alone: an earlier suspend
  // must not use up the hook.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.quit"), 1);
  calls.clear();
  engine().Suspend();
  EXPECT_TRUE(calls.empty()) << "after the quit nothing runs its quit hook again";
}

}  // namespace
}  // namespace Platform
