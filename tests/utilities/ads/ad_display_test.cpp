/*
 * Checks when a scene holding the ad display asks for its placement: not while the scene is being
 * loaded, but once its frames run, and once more after it is left and loaded again. A desktop ad
 * service installed by the fixture records the requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/desktop_ad_service.h"
#include "platform/log/log.h"
#include "support/engine_fixture.h"
#include "utilities/ads/ad_display_layout.h"

namespace Utilities::Ads {
namespace {

class AdRequests : public TestSupport::EngineTest {
 protected:
  AdRequests() {
    auto service = std::make_unique<Platform::DesktopAdService>();
    // Taken before the move below, which hands the service over and leaves the local pointer null.
    service_ = service.get();
    Platform::Ads::SetAdService(std::move(service));
    engine().RegisterScene("WithAd", [](Platform::SceneObject& root) { AddAdDisplay(root); });
    engine().RegisterScene("WithoutAd", [](Platform::SceneObject&) {});
  }
  ~AdRequests() override { Platform::Ads::SetAdService(nullptr); }

  Platform::DesktopAdService* service_ = nullptr;
};

TEST_F(AdRequests, EachLoadOfTheSceneRequestsTheGamePlacementOnce) {
  Platform::LogCapture log;
  engine().LoadSceneNow("WithAd");
  EXPECT_TRUE(service_->Requests().empty()) << "the request comes before the first frame";
  Frames(3);
  EXPECT_EQ(service_->Requests(), (std::vector<std::string>{"StartGame"}));
  // Going through a scene without the ad makes the second load a new one. The service stays the
  // same, so its list grows from one entry to two.
  engine().LoadSceneAsync("WithoutAd");
  Frames(2);
  engine().LoadSceneAsync("WithAd");
  Frames(3);
  EXPECT_EQ(service_->Requests(), (std::vector<std::string>{"StartGame", "StartGame"}));
  EXPECT_EQ(log.Messages(Platform::LogLevel::Info).size(), 2u);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "StartGame"));
}

}  // namespace
}  // namespace Utilities::Ads
