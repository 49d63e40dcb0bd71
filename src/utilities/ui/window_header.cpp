#include "utilities/ui/window_header.h"

#include <utility>

#include "utilities/localization/text_style.h"
#include "utilities/ui/captions.h"

namespace Utilities::UI {

void WindowHeader::SetHeading(std::string key) {
  HeadingKey = std::move(key);
  if (HeadingTMP && !HeadingKey.empty())
    Kit::SetCaption(*HeadingTMP, HeadingKey, Localization::TextStyle::Button);
}

void WindowHeader::OnStart() {
  SetHeading(HeadingKey);
  if (!CloseButton) return;
  CloseButton->RemoveAllListeners();
  CloseButton->AddListener([this] {
    // A closed window's button cannot be pressed (its panel group turns controls off); the
    // check keeps a scripted press from closing it twice.
    if (!TargetWindow || TargetWindow->IsClosed()) return;
    Kit::PlayClick();
    TargetWindow->OnClose();
  });
}

}  // namespace Utilities::UI
