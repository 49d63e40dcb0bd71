// The ad service of the desktop build: there is no ad network, so it records and logs each
// requested placement and shows nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_service.h"

namespace Platform {

class DesktopAdService final : public AdService {
 public:
  void Show(const std::string& placementId) override;
  // Every placement requested so far, in order.
  const std::vector<std::string>& Requests() const { return requests_; }

 private:
  std::vector<std::string> requests_;
};

}  // namespace Platform
