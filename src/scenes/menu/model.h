// State of the Menu scene.
#pragma once

#include "platform/core/component.h"

namespace Scenes::Menu {

class Model : public Platform::Component {};

}  // namespace Scenes::Menu
