/*
 * Resolves the device type from a process-wide override, falling back to the compiled-in constant.
 */
#include "utilities/version/version.h"

namespace Utilities::Version {
namespace {
std::optional<DeviceType>& Override() {
  // Starts empty, so kBuildDeviceType applies.
  static std::optional<DeviceType> type;
  return type;
}
}  // namespace

DeviceType Version::GetDeviceType() {
  return Override().value_or(kBuildDeviceType);
}

void Version::SetDeviceTypeOverride(std::optional<DeviceType> type) {
  Override() = type;
}

}  // namespace Utilities::Version
