/*
 * Checks that AssetPath joins a relative name to the source asset folder when the environment
 * variable is unset, and to the variable's folder when it is set.
 */
#include "platform/device/assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Platform {
namespace {

TEST(AssetPath, ExplicitFolderWinsOverTheSourceTree) {
  const char* before = std::getenv("TESSELLARY_ASSETS");
  // Copied, because the pointer from getenv may not survive the setenv and unsetenv calls below.
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  unsetenv("TESSELLARY_ASSETS");
  EXPECT_EQ(AssetPath("localization/english.json"),
            std::filesystem::path(TESSELLARY_SOURCE_ASSETS) / "localization/english.json");

  setenv("TESSELLARY_ASSETS", "/tmp/elsewhere", 1);
  EXPECT_EQ(AssetPath("sounds/snap.ogg"), std::filesystem::path("/tmp/elsewhere/sounds/snap.ogg"));

  if (saved) {
    setenv("TESSELLARY_ASSETS", saved->c_str(), 1);
  } else {
    unsetenv("TESSELLARY_ASSETS");
  }
}

}  // namespace
}  // namespace Platform
