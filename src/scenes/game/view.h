// The Game scene's interface: shows and hides what the controller asks for.
#pragma once

#include "platform/core/component.h"

namespace Scenes::Game {

class View : public Platform::Component {};

}  // namespace Scenes::Game
