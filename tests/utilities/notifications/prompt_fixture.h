// A headless run with the services hub and the prompt manager in a scene of their own, on a
// clock the test advances in quarter seconds (below the frame-time clamp, so game time and real
// time stay equal). The save file can be prepared before the run and read back after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/device/links.h"
#include "platform/math/vector2.h"
#include "support/engine_fixture.h"
#include "utilities/data/data_manager.h"
#include "utilities/manager/manager.h"
#include "utilities/manager/services_layout.h"
#include "utilities/notifications/notification_layout.h"
#include "utilities/notifications/notification_manager.h"
#include "utilities/notifications/notification_view.h"

namespace Utilities::Notifications::Testing {

// Remembers every link instead of opening it, and lets a test look around as it opens.
class RecordingLinkOpener final : public Platform::LinkOpener {
 public:
  explicit RecordingLinkOpener(std::vector<std::string>& opened, bool succeed = true,
                               std::function<void()> onOpen = {})
      : opened_(&opened), succeed_(succeed), onOpen_(std::move(onOpen)) {}
  bool Open(const std::string& url) override {
    opened_->push_back(url);
    if (onOpen_) onOpen_();
    return succeed_;
  }

 private:
  std::vector<std::string>* opened_;
  bool succeed_;
  std::function<void()> onOpen_;
};

class PromptTest : public TestSupport::EngineTest {
 protected:
  static constexpr double kStep = 0.25;

  PromptTest() {
    Platform::Device::SetLinkOpener(std::make_unique<RecordingLinkOpener>(opened_, true, [this] {
      if (onOpen_) onOpen_();
    }));
    RegisterScenes();
  }
  ~PromptTest() override { Platform::Device::SetLinkOpener(nullptr); }

  // "Prompts" carries the services hub and the prompt manager; "Other" carries them too, as
  // every scene that may start a run does.
  void RegisterScenes() {
    for (const char* name : {"Prompts", "Other"}) {
      engine().RegisterScene(name, [this](Platform::SceneObject& root) {
        Manager::AddServicesHub(root);
        NotificationManager& manager = AddNotificationManager(root);
        if (!manager_) manager_ = &manager;
      });
    }
  }

  static void WriteSave(float timePlayedBefore, bool dontShowRateNotifications = false) {
    Data::DataManager data;
    data.Initialize();
    data.SetTimePlayedBefore(timePlayedBefore);
    data.SetDontShowRateNotifications(dontShowRateNotifications);
  }
  // The save once the running game's writes are done.
  static Data::LocalData ReadSave() {
    if (Manager::Manager::S) Manager::Manager::S->DataManager->WaitForSaves();
    Data::DataManager data;
    data.Initialize();
    return data.Data();
  }

  // Builds the scene; its first frame has not run yet.
  void Build(const char* scene = "Prompts") { engine().LoadSceneNow(scene); }
  void Start(const char* scene = "Prompts") {
    Build(scene);
    Step();
  }
  void Step(const Platform::FrameInput& input = {}) {
    clock_.Advance(kStep);
    engine().Step(input);
  }
  void Play(double seconds) {
    for (double t = 0; t < seconds; t += kStep)
      Step();
  }
  // The game ends and a new run starts on the same data folder.
  void Restart() {
    engine_.reset();
    engine_ = std::make_unique<Platform::Engine>(Config());
    manager_ = nullptr;
    RegisterScenes();
  }
  void Quit() {
    engine().RequestQuit();
    Step();
  }

  NotificationManager& TheManager() { return *manager_; }
  // The prompt views that exist and are open.
  std::vector<NotificationView*> OpenViews() {
    std::vector<NotificationView*> views;
    for (const auto& child : TheManager().ContentRT->Owner().Children())
      if (auto* view = child->GetComponent<NotificationView>();
          view != nullptr && view->IsAlive() && !view->IsClosed())
        views.push_back(view);
    return views;
  }
  void Press(const Platform::Button& button) {
    const Platform::Vector2 at = button.Rect().ScreenBounds().Center();
    Step(Platform::FrameInput().Down(at));
    Step(Platform::FrameInput().Up(at));
  }

  std::vector<std::string> opened_;
  std::function<void()> onOpen_;  // runs as a link opens
  Platform::Ref<NotificationManager> manager_;
};

}  // namespace Utilities::Notifications::Testing
