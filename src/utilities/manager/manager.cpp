#include "utilities/manager/manager.h"

#include "platform/core/engine.h"

namespace Utilities::Manager {

void Manager::Own(std::unique_ptr<Data::DataManager> data,
                  std::unique_ptr<Localization::LocalizationManager> localization) {
  ownedData_ = std::move(data);
  ownedLocalization_ = std::move(localization);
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

}  // namespace Utilities::Manager
