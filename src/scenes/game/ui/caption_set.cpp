/*
 * Gathers labels with their keys and styles and applies them all in OnStart, so entries must be
 * added before it runs.
 */
#include "scenes/game/ui/caption_set.h"

#include "utilities/ui/captions.h"

namespace Scenes::Game::UI {

void CaptionSet::Add(Platform::TextLabel& label, std::string_view key,
                     ::Utilities::Localization::TextStyle style) {
  // The key is kept as a view, so its characters must live until OnStart.
  captions_.push_back({&label, key, style});
}

void CaptionSet::AddStyleOnly(Platform::TextLabel& label,
                              ::Utilities::Localization::TextStyle style) {
  captions_.push_back({&label, {}, style});
}

void CaptionSet::OnStart() {
  for (const Caption& caption : captions_) {
    if (!caption.label) continue;
    // An empty key marks a style-only entry, whose text stays untouched.
    if (caption.key.empty())
      ::Utilities::Manager::Manager::S->LocalizationManager->ApplyStyle(*caption.label,
                                                                        caption.style);
    else
      ::Utilities::UI::Kit::SetCaption(*caption.label, caption.key, caption.style);
  }
}

}  // namespace Scenes::Game::UI
