#include "utilities/manager/manager.h"

#include "platform/core/engine.h"

namespace Utilities::Manager {

void Manager::OnCreate() {
  if (S && S.Get() != this) {
    Owner().GetEngine().Destroy(Owner());
    return;
  }
  S = this;
  Owner().GetEngine().KeepAcrossScenes(Owner());
}

}  // namespace Utilities::Manager
