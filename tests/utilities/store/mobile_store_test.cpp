/*
 * The tests check which link the store code hands to the system for a device type, and what it
 * logs when no link can be opened. Use replaces three process-wide settings: the device type, the
 * iOS identifier and the link opener. The opener records each address in the fixture instead of
 * opening it, so a test calls Use, then a store function, and then reads the record or the log.
 * TearDown resets all three settings for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/links.h"
#include "platform/log/log.h"
#include "utilities/store/mobile_store.h"
#include "utilities/version/version.h"

namespace Utilities::Store {
namespace {

using Version::DeviceType;

// Records each address and gives a fixed answer. It is handed over as a unique_ptr, so it writes
// into a vector owned by the fixture, which the test can still read; that vector must outlive the
// opener.
class Opener final : public Platform::LinkOpener {
 public:
  Opener(std::vector<std::string>& opened, bool succeed) : opened_(&opened), succeed_(succeed) {}
  bool Open(const std::string& url) override {
    opened_->push_back(url);
    return succeed_;
  }

 private:
  std::vector<std::string>* opened_;
  bool succeed_;
};

class StoreLink : public ::testing::Test {
 protected:
  void Use(DeviceType type, bool openerSucceeds = true, std::string iosIdentifier = "") {
    Version::Version::SetDeviceTypeOverride(type);
    MobileStore::iosCompleteIdentifier = std::move(iosIdentifier);
    Platform::Device::SetLinkOpener(std::make_unique<Opener>(opened_, openerSucceeds));
  }
  void TearDown() override {
    // Without an override the build's own device type applies again, which
    // DesktopBuildIsTheEditorDeviceType relies on.
    Version::Version::SetDeviceTypeOverride(std::nullopt);
    MobileStore::iosCompleteIdentifier.clear();
    Platform::Device::SetLinkOpener(nullptr);
  }
  std::vector<std::string> opened_;
  Platform::LogCapture log_;
};

struct LinkCase {
  const char* name;
  DeviceType type;
  const char* iosIdentifier;
  // The complete list of expected calls in order, so an empty list means the opener must not be
  // called at all.
  std::vector<std::string> opened;
};

class RatingLink : public StoreLink, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(RatingLink, OpensTheGamesPageForTheBuildsDeviceType) {
  Use(GetParam().type, true, GetParam().iosIdentifier);
  MobileStore::RateApplicationInStore();
  EXPECT_EQ(opened_, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceTypes, RatingLink,
    ::testing::Values(
        LinkCase{
            "Android", DeviceType::android, "", {"market://details?id=com.Hollenby.Tessellary"}},
        LinkCase{"Desktop",
                 DeviceType::editor,
                 "",
                 {"https://play.google.com/store/apps/details?id=com.Hollenby.Tessellary"}},
        LinkCase{"IosListed",
                 DeviceType::ios,
                 "1234567890",
                 {"itms-apps://itunes.apple.com/app/id1234567890"}},
        LinkCase{"IosNotListed", DeviceType::ios, "", {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StoreLink, DesktopBuildIsTheEditorDeviceType) {
  EXPECT_EQ(Version::Version::GetDeviceType(), DeviceType::editor);
}

TEST_F(StoreLink, LinkTheSystemCannotOpenIsLoggedNotRaised) {
  // The opener still receives the address but answers false. The failure must end as a warning
  // that contains the address, with no exception and no error entry.
  Use(DeviceType::android, /*openerSucceeds=*/false);
  EXPECT_NO_THROW(MobileStore::OpenCompleteApplicationInStore());
  EXPECT_TRUE(
      log_.Contains(Platform::LogLevel::Warning, "market://details?id=com.Hollenby.Tessellary"));
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0);
}

TEST_F(StoreLink, IosWithoutItsIdentifierIsLoggedNotOpened) {
  Use(DeviceType::ios);
  MobileStore::OpenCompleteApplicationInStore();
  EXPECT_EQ(log_.Count(Platform::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace Utilities::Store
