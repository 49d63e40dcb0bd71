/*
 * Joins a store prefix with the app's identifier and asks the system to open the result. The
 * device type picks the link, and rating takes the same path as opening the page, so a change to
 * one affects both.
 */
#include "utilities/store/mobile_store.h"

#include "platform/device/links.h"
#include "platform/log/log.h"
#include "utilities/version/version.h"

namespace Utilities::Store {
namespace {

void Open(const std::string& url) {
  if (!Platform::Device::OpenURL(url))
    Platform::Log::Warning("Unable to open the store page " + url);
}

}  // namespace

std::string MobileStore::AndroidCompleteApplicationPath() {
  // Both parts are string views, so they are copied into strings before being joined.
  return std::string(androidMarketPath) + std::string(androidCompleteIdentifier);
}

std::string MobileStore::AndroidWebApplicationPath() {
  return std::string(androidWebPath) + std::string(androidCompleteIdentifier);
}

std::string MobileStore::IOSCompleteApplicationPath() {
  return std::string(iosMarketPath) + iosCompleteIdentifier;
}

void MobileStore::OpenCompleteApplicationInStore() {
  // Each branch returns after at most one attempt; a link that fails to open does not fall back to
  // another store address.
  switch (Version::Version::GetDeviceType()) {
    case Version::DeviceType::android:
      Open(AndroidCompleteApplicationPath());
      return;
    case Version::DeviceType::ios:
      // Without the identifier the link leads nowhere; say so instead of opening it.
      if (iosCompleteIdentifier.empty()) {
        Platform::Log::Warning("No iOS app identifier is set; the store page cannot be opened");
        return;
      }
      Open(IOSCompleteApplicationPath());
      return;
    case Version::DeviceType::editor:
      Open(AndroidWebApplicationPath());
      return;
  }
}

void MobileStore::RateApplicationInStore() {
  OpenCompleteApplicationInStore();
}

}  // namespace Utilities::Store
