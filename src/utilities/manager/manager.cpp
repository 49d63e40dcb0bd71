#include "utilities/manager/manager.h"

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "utilities/data/save_file_notices.h"
#include "utilities/localization/text_key.h"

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
  using Localization::TextKey;
  if (const std::optional<Data::SaveWriter::Failure> failure = DataManager->TakeSaveFailure()) {
    Platform::Log::Warning("The game could not be saved: " + failure->message);
    if (News && News->CanShow() && LocalizationManager != nullptr) {
      std::string_view key = TextKey::SAVE_FAILED;
      if (failure->kind == Data::SaveWriter::FailureKind::NoSpace)
        key = TextKey::SAVE_FAILED_NO_SPACE;
      if (failure->kind == Data::SaveWriter::FailureKind::ReadOnly)
        key = TextKey::SAVE_FAILED_READ_ONLY;
      News->Show(LocalizationManager->Get(key), std::nullopt);
    }
  }
  // What happened to the save file itself waits for somewhere to show it; the newest one is
  // shown, with the file's place on a line of its own and the time to read it.
  if (!News || !News->CanShow() || LocalizationManager == nullptr) return;
  const std::vector<Data::SaveFileNotice> notices = Data::TakeSaveFileNotices();
  if (notices.empty()) return;
  using Kind = Data::SaveFileNotice::Kind;
  const Data::SaveFileNotice& notice = notices.back();
  const std::string_view key = notice.kind == Kind::KeptAside   ? TextKey::SAVE_KEPT_ASIDE
                               : notice.kind == Kind::NotOpened ? TextKey::SAVE_NOT_OPENED
                                                                : TextKey::SAVE_PARTLY_KEPT_ASIDE;
  constexpr double kSaveFileNoticeSeconds = 12.0;
  News->Show(LocalizationManager->Get(key) + "\n" + notice.path.string(), kSaveFileNoticeSeconds);
}

}  // namespace Utilities::Manager
