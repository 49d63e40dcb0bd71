// A second persistent single instance; like the services hub, a later copy removes itself.
#pragma once

#include "platform/core/component.h"

namespace Utilities::Environment {

class Environment : public Platform::Component {
 public:
  static bool HasInstance() { return static_cast<bool>(S); }

 protected:
  void OnCreate() override;

 private:
  static inline Platform::Ref<Environment> S;
};

}  // namespace Utilities::Environment
