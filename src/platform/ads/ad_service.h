// The ad service the game asks to show a placement by name. It reports no result: nothing in
// the game waits for an advertisement or reacts to one.
#pragma once

#include <memory>
#include <string>

namespace Platform {

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void Show(const std::string& placementId) = 0;
};

namespace Ads {
// The installed service: the desktop one unless another was installed.
AdService& Service();
// Installs another service (tests); null restores the desktop one.
void SetAdService(std::unique_ptr<AdService> service);
void Show(const std::string& placementId);
}  // namespace Ads

}  // namespace Platform
