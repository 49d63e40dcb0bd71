// The game's page in the device's app store: the links, and opening them for rating. Opening
// reports nothing to the player; a link the system cannot open is logged as a warning.
#pragma once

#include <string>
#include <string_view>

namespace Utilities::Store {

class MobileStore {
 public:
  MobileStore() = delete;

  static constexpr std::string_view androidMarketPath = "market://details?id=";
  static constexpr std::string_view androidCompleteIdentifier = "com.Hollenby.Tessellary";
  // The same store entry as a web page, for builds without a store app (the desktop).
  static constexpr std::string_view androidWebPath =
      "https://play.google.com/store/apps/details?id=";
  static constexpr std::string_view iosMarketPath = "itms-apps://itunes.apple.com/app/id";
  // The app's numeric identifier in the iOS app store; empty until the app is listed there.
  static inline std::string iosCompleteIdentifier;

  static std::string AndroidCompleteApplicationPath();
  static std::string AndroidWebApplicationPath();
  static std::string IOSCompleteApplicationPath();

  // Opens the game's store page for the build's device type.
  static void OpenCompleteApplicationInStore();
  // Rating happens on the store's page of the game.
  static void RateApplicationInStore();
};

}  // namespace Utilities::Store
