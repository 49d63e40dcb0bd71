/*
 * Records the first instance in S and makes its owner persist; a later copy returns before either
 * step.
 */
#include "utilities/environment/environment.h"

#include "platform/core/engine.h"

namespace Utilities::Environment {

void Environment::OnCreate() {
  if (S && S.Get() != this) {
    Owner().GetEngine().Destroy(Owner());
    return;
  }
  S = this;
  Owner().GetEngine().KeepAcrossScenes(Owner());
}

}  // namespace Utilities::Environment
