// State of the New scene.
#pragma once

#include "platform/core/component.h"

namespace Scenes::New {

class Model : public Platform::Component {};

}  // namespace Scenes::New
