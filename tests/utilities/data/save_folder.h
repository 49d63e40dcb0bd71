// A fixture that gives each test its own empty persistent data folder and a pinned memory size,
// so that no test sees another's save file or the player's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/device/device.h"
#include "platform/image/sprite.h"
#include "utilities/data/local_data.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_file_notices.h"

namespace Utilities::Data::Testing {

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Platform::Device::PersistentDataPath();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("tessellary-data-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
               "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    Platform::Device::SetPersistentDataPath(folder_);
    Platform::Device::SetSystemMemorySizeOverride(4096);
    TakeSaveFileNotices();  // posted by an earlier test in this process
  }
  void TearDown() override {
    Platform::Device::SetSystemMemorySizeOverride(std::nullopt);
    Platform::Device::SetPersistentDataPath(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::filesystem::path SavePath() const { return LocalData::PathToFile(); }
  bool SaveExists() const { return std::filesystem::exists(SavePath()); }
  std::vector<std::uint8_t> SaveBytes() const { return SaveFile::ReadAll(SavePath()); }
  void WriteSave(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(SavePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // The files of the folder other than the save file itself.
  std::vector<std::filesystem::path> OtherFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path() != SavePath()) files.push_back(entry.path());
    return files;
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

// An opaque picture with a smooth pattern and some grain, deterministic for its size.
inline std::shared_ptr<Platform::Sprite> TestPicture(int width, int height,
                                                     std::uint32_t seed = 1) {
  auto texture = Platform::Texture::Create(width, height);
  std::uint32_t noise = seed;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 29);
      texture->SetPixel(x, y,
                        {static_cast<std::uint8_t>((x * 255 / width + grain) & 0xFF),
                         static_cast<std::uint8_t>((y * 255 / height + grain) & 0xFF),
                         static_cast<std::uint8_t>(((x + y) * 2 + seed * 40) & 0xFF), 255});
    }
  return Platform::Sprite::Whole(texture);
}

}  // namespace Utilities::Data::Testing
