/*
 * Turns a text key and a callback into one timed notice: both texts come from the localization
 * manager, which is reached only once a notice is known to exist, and the callback moves into the
 * notice's action.
 */
#include "utilities/ui_kit/undo_offer.h"

#include <string>
#include <utility>

#include "platform/text/upper_case.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/ui_kit/notice.h"

namespace Utilities::UI::Kit {

void OfferUndo(std::string_view key, std::function<void()> undo) {
  Notice* notice = Notice::S.Get();
  if (notice == nullptr) return;
  auto& localization = *Manager::Manager::S->LocalizationManager;
  notice->Show(localization.Get(key), kUndoSeconds,
               Notice::Action{Platform::ToUpper(localization.Get(Localization::TextKey::UNDO)),
                              std::move(undo)});
}

}  // namespace Utilities::UI::Kit
