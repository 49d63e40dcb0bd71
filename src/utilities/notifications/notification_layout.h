// Builds the prompt manager into a scene: a full-screen object kept above every scene, its
// play-time counter, the layer its prompt views appear in, and the prompt view template.
// Call it after the services hub, in each scene that should be able to start a run.
#pragma once

#include "platform/core/scene_object.h"

namespace Utilities::Notifications {

class NotificationManager;
class NotificationView;

NotificationManager& AddNotificationManager(Platform::SceneObject& sceneRoot);

// One prompt view, built under `parent` (which it covers): a card like the game's windows,
// with its title, text and the declining and accepting buttons side by side.
NotificationView& BuildNotificationView(Platform::SceneObject& parent);

}  // namespace Utilities::Notifications
