// The hub of one scene: holds the scene's model, view and controller and routes every command
// of the scene's interface to the controller. Each scene's Application derives from this.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "utilities/extensions/notification_data.h"

namespace Utilities::Manager {

template <class TApplication, class TModel, class TView, class TController, class TNotification>
class SceneHub : public Platform::Component {
 public:
  // The hub of the scene that is loaded now; a hub whose scene is gone reads as absent.
  static inline Platform::Ref<TApplication> S;

  Platform::Ref<TModel> Model;
  Platform::Ref<TView> View;
  Platform::Ref<TController> Controller;

  // Carries the command out at once, on the caller's stack: no check, no queue.
  void Notify(TNotification p_event, Platform::Object* p_target = nullptr,
              const Extensions::NotificationData& p_data = {}) {
    Controller->OnNotification(p_event, p_target, p_data);
  }

 protected:
  void OnCreate() override {
    if (!S) {
      S = static_cast<TApplication*>(this);
    } else if (S.Get() != this) {
      Owner().GetEngine().Destroy(Owner());
    }
  }
};

}  // namespace Utilities::Manager
