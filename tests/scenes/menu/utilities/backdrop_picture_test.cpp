#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "scenes/menu/utilities/backdrop_picture.h"

namespace Scenes::Menu::Utilities {
namespace {

// An assets folder of the test's own holding only the first preset, made the game's assets
// folder; the real one is put back afterwards.
class BackdropPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* value = std::getenv("TESSELLARY_ASSETS")) saved_ = value;
    real_ = Platform::AssetsRoot();
    folder_ = std::filesystem::temp_directory_path() /
              ("tessellary-backdrop-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "presets");
    std::filesystem::copy_file(real_ / kBackdropSource, folder_ / kBackdropSource,
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    if (saved_) {
      setenv("TESSELLARY_ASSETS", saved_->c_str(), 1);
    } else {
      unsetenv("TESSELLARY_ASSETS");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  void UseOwnFolder() { setenv("TESSELLARY_ASSETS", folder_.c_str(), 1); }

  std::optional<std::string> saved_;
  std::filesystem::path real_;
  std::filesystem::path folder_;
};

// The shipped half-size file holds exactly the pixels the menu would make from the preset
// without it, so the table's pieces look the same either way (a repainted preset without a
// remade file fails here).
TEST_F(BackdropPicture, TheShippedFileIsThePresetHalvedPixelForPixel) {
  ASSERT_TRUE(std::filesystem::is_regular_file(real_ / kBackdropFile));
  const Platform::DecodedImage shipped = LoadBackdropPicture();
  UseOwnFolder();
  const Platform::DecodedImage made = LoadBackdropPicture();
  const Platform::DecodedImage preset = Platform::DecodeImageFile(folder_ / kBackdropSource);
  EXPECT_EQ(made.width, preset.width / 2);
  EXPECT_EQ(made.height, preset.height / 2);
  ASSERT_EQ(shipped.width, made.width);
  ASSERT_EQ(shipped.height, made.height);
  EXPECT_TRUE(shipped.pixels == made.pixels);
}

// A ready file is what the menu decodes: the preset is not touched when it is there.
TEST_F(BackdropPicture, AReadyFileIsTakenAsItIs) {
  UseOwnFolder();
  const std::vector<Platform::Rgba> pixels{
      {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {1, 2, 3, 255}};
  const std::vector<std::uint8_t> png = Platform::EncodePng(2, 2, pixels);
  std::ofstream(folder_ / kBackdropFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const Platform::DecodedImage picture = LoadBackdropPicture();
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 2);
  EXPECT_TRUE(picture.pixels == pixels);
}

}  // namespace
}  // namespace Scenes::Menu::Utilities
