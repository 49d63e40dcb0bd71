#include "utilities/ui_kit/services_with_notice.h"

#include <memory>

#include "utilities/manager/services_layout.h"
#include "utilities/ui_kit/notice.h"

namespace Utilities::UI {
namespace {
// Reads the run's notice at each call: the one that serves the whole run is the first built.
class NoticeNews final : public Manager::PlayerNews {
 public:
  bool CanShow() const override { return static_cast<bool>(Notice::S); }
  void Show(std::string text, std::optional<double> seconds) override {
    Notice::S->Show(std::move(text), seconds.value_or(Notice::kDefaultSeconds));
  }
};
}  // namespace

Manager::Manager& AddServicesWithNotice(Platform::SceneObject& sceneRoot) {
  Manager::Manager& manager = Manager::AddServicesHub(sceneRoot);
  AddNotice(sceneRoot);
  // The hub that lives on is the run's first one (this one when there is none yet): it is the
  // one that needs somewhere to show its news, even when an earlier scene gave it none.
  Manager::Manager& lives = Manager::Manager::S ? *Manager::Manager::S.Get() : manager;
  if (!lives.News) lives.News = std::make_unique<NoticeNews>();
  return manager;
}

}  // namespace Utilities::UI
