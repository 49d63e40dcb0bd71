// Tells the screen reader which control the focus ring of a screen is on, whenever it moves or
// the control's state changes, and says the game's language once the screen starts.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/ui/focus_navigator.h"
#include "utilities/accessibility/control_words.h"

namespace Utilities::Accessibility {

class FocusReader : public Platform::Component {
 public:
  Platform::Ref<Platform::FocusNavigator> Navigator;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  ControlFocusCache controls_;
  bool shown_ = false;
  std::string last_;
};

// A reader for `navigator`, on its object.
FocusReader& AddFocusReader(Platform::FocusNavigator& navigator);

}  // namespace Utilities::Accessibility
