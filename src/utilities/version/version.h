// Which kind of device this build is for: fixed when the game is built. A desktop build is
// `editor` unless the build defines TESSELLARY_DEVICE_ANDROID or TESSELLARY_DEVICE_IOS.
#pragma once

#include <optional>

#include "utilities/version/device_type.h"

namespace Utilities::Version {

#if defined(TESSELLARY_DEVICE_ANDROID) || defined(__ANDROID__)
inline constexpr DeviceType kBuildDeviceType = DeviceType::android;
#elif defined(TESSELLARY_DEVICE_IOS)
inline constexpr DeviceType kBuildDeviceType = DeviceType::ios;
#else
inline constexpr DeviceType kBuildDeviceType = DeviceType::editor;
#endif

class Version {
 public:
  Version() = delete;

  static DeviceType GetDeviceType();
  // Tests stand in for another build; nullopt restores the build's own type.
  static void SetDeviceTypeOverride(std::optional<DeviceType> type);
};

}  // namespace Utilities::Version
