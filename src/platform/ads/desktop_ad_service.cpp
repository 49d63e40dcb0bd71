/*
 * Records and logs each requested placement, and sends the free Show to whichever service sits in
 * one shared slot.
 */
#include "platform/ads/desktop_ad_service.h"

#include "platform/log/log.h"

namespace Platform {

void DesktopAdService::Show(const std::string& placementId) {
  requests_.push_back(placementId);
  Log::Info("Ad placement requested: " + placementId);
}

namespace Ads {
namespace {
// Created on first use holding the desktop service; SetAdService swaps the content without leaving
// null, so Service can dereference it.
std::unique_ptr<AdService>& Installed() {
  static std::unique_ptr<AdService> service = std::make_unique<DesktopAdService>();
  return service;
}
}  // namespace

AdService& Service() {
  return *Installed();
}

void SetAdService(std::unique_ptr<AdService> service) {
  Installed() = service ? std::move(service) : std::make_unique<DesktopAdService>();
}

void Show(const std::string& placementId) {
  Service().Show(placementId);
}

}  // namespace Ads
}  // namespace Platform
