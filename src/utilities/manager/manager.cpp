/*
 * Keeps one services hub for the run, owns its two plain-object services and turns a failed save
 * into a log warning and, where possible, a notice. Own sets the raw service pointers, and
 * OnUpdate polls the data service for a failure.
 */
#include "utilities/manager/manager.h"

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui/notice.h"

namespace Utilities::Manager {

void Manager::Own(std::unique_ptr<Data::DataManager> data,
                  std::unique_ptr<Localization::LocalizationManager> localization) {
  ownedData_ = std::move(data);
  ownedLocalization_ = std::move(localization);
  // The raw pointers are read from the members because the parameters are empty after the moves. A
  // second Own destroys the old services, so pointers copied from here earlier must not be kept.
  DataManager = ownedData_.get();
  LocalizationManager = ownedLocalization_.get();
}

void Manager::OnCreate() {
  if (S && S.Get() != this) {
    Owner().GetEngine().Destroy(Owner());
    return;
  }
  S = this;
  Owner().GetEngine().KeepAcrossScenes(Owner());
  // A save file that cannot be read fails here; the game then runs on the defaults.
  DataManager->Initialize();
}

void Manager::OnUpdate() {
  if (DataManager == nullptr) return;
  const std::optional<Data::SaveWriter::Failure> failure = DataManager->TakeSaveFailure();
  if (!failure) return;
  Platform::Log::Warning("The game could not be saved: " + failure->message);
  if (!UI::Notice::S || LocalizationManager == nullptr) return;
  using Localization::TextKey;
  // The general message stands unless the kind is NoSpace or ReadOnly.
  std::string_view key = TextKey::SAVE_FAILED;
  if (failure->kind == Data::SaveWriter::FailureKind::NoSpace) key = TextKey::SAVE_FAILED_NO_SPACE;
  if (failure->kind == Data::SaveWriter::FailureKind::ReadOnly)
    key = TextKey::SAVE_FAILED_READ_ONLY;
  UI::Notice::S->Show(LocalizationManager->Get(key));
}

}  // namespace Utilities::Manager
