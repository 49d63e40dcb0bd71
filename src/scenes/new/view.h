// The New scene's interface: shows and hides what the controller asks for.
#pragma once

#include "platform/core/component.h"

namespace Scenes::New {

class View : public Platform::Component {};

}  // namespace Scenes::New
