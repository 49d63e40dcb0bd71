// Localized captions for labels that belong to no window: each gets its style and its key's
// text in upper case once, before the first frame.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text_label.h"
#include "utilities/localization/text_style.h"

namespace Scenes::Game::UI {

class CaptionSet : public Platform::Component {
 public:
  void Add(
      Platform::TextLabel& label, std::string_view key,
      ::Utilities::Localization::TextStyle style = ::Utilities::Localization::TextStyle::Button);
  // Only the style: for labels whose text is set in code (numbers).
  void AddStyleOnly(Platform::TextLabel& label, ::Utilities::Localization::TextStyle style);

 protected:
  void OnStart() override;

 private:
  struct Caption {
    Platform::Ref<Platform::TextLabel> label;
    std::string_view key;
    ::Utilities::Localization::TextStyle style;
  };
  std::vector<Caption> captions_;
};

}  // namespace Scenes::Game::UI
