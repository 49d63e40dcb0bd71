// State of the Game scene.
#pragma once

#include "platform/core/component.h"

namespace Scenes::Game {

class Model : public Platform::Component {};

}  // namespace Scenes::Game
