// The kinds of device a build can be made for.
#pragma once

namespace Utilities::Version {

enum class DeviceType {
  ios = 0,
  android = 1,
  editor = 2,  // the desktop build
};

}  // namespace Utilities::Version
