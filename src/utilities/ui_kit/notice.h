// A short message on a card near the bottom of the screen, above every scene and kept across
// scene changes: a save that failed, an undo offer. It eases in, stays for a few seconds and
// eases out; an optional action button (text and callback) runs its callback once and closes
// the notice. A newer notice replaces the one shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/panel_group.h"
#include "platform/core/scene_object.h"
#include "platform/core/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace Utilities::UI {

class Notice : public Platform::Component {
 public:
  static inline Platform::Ref<Notice> S;

  struct Action {
    std::string text;  // already in the player's language
    std::function<void()> onPress;
  };

  static constexpr double kDefaultSeconds = 4.0;
  static constexpr double kFadeSeconds = 0.2;

  // Shows `text` (already in the player's language) for `seconds` of real time.
  void Show(std::string text, double seconds = kDefaultSeconds,
            std::optional<Action> action = std::nullopt);
  // Closes at once, without running the action.
  void Hide();
  bool IsShown() const;
  const std::string& Text() const;
  bool HasAction() const { return static_cast<bool>(action_); }
  // Runs the action as its button does (once), and closes.
  void PressAction();

  // The parts, assigned by AddNotice.
  Platform::SceneObject* Card = nullptr;
  Platform::PanelGroup* Group = nullptr;
  Platform::TextLabel* Label = nullptr;
  Platform::SceneObject* ActionObject = nullptr;
  Platform::Button* ActionButton = nullptr;
  Platform::TextLabel* ActionLabel = nullptr;

 protected:
  // The first notice serves the whole run; copies made by later scenes remove themselves.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Platform::Sequence Run(double seconds);

  Platform::SequenceHandle running_;
  std::function<void()> action_;
};

// Builds the notice over the whole screen of `sceneRoot` (it catches touches on its card only)
// and moves it under the persistent root.
Notice& AddNotice(Platform::SceneObject& sceneRoot);

}  // namespace Utilities::UI
