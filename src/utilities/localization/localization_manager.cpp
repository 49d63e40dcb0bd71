/*
 * Hands text lookups and label styling on to the assigned library, checking first that there is
 * one: Library starts out null, so the assignment has to come before the first call.
 */
#include "utilities/localization/localization_manager.h"

#include "platform/errors/contract.h"

namespace Utilities::Localization {

std::string LocalizationManager::Get(std::string_view key) const {
  PLATFORM_CHECK(Library != nullptr, "LocalizationManager.Library must be assigned before Get");
  return Library->Get(key);
}

void LocalizationManager::ApplyStyle(Platform::TextLabel& label, TextStyle style) const {
  PLATFORM_CHECK(Library != nullptr,
                 "LocalizationManager.Library must be assigned before ApplyStyle");
  Library->ApplyStyle(label, style);
}

}  // namespace Utilities::Localization
