// Helper of the headless prompt run. Two commands:
//   prompt_run save DIR SECONDS   writes a fresh save in DIR whose total play time is SECONDS
//   prompt_run check SHOT.png     exits 0 when the 1920x1080 screenshot shows the rating prompt
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/device/device.h"
#include "platform/image/image_codec.h"
#include "platform/math/color.h"
#include "utilities/data/data_manager.h"
#include "utilities/data/local_data.h"
#include "utilities/ui_kit/palette.h"

namespace {

namespace Palette = Utilities::UI::Kit::Palette;

int Save(const std::filesystem::path& folder, float seconds) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Platform::Device::SetPersistentDataPath(folder);
  Utilities::Data::DataManager data;
  data.Initialize();
  data.SetTimePlayedBefore(seconds);
  std::printf("Wrote %s with %.0f s of play\n", Utilities::Data::LocalData::PathToFile().c_str(),
              static_cast<double>(seconds));
  return 0;
}

bool Near(Platform::Rgba pixel, Platform::Color expected) {
  auto close = [](std::uint8_t actual, float want) {
    return std::abs(static_cast<float>(actual) - want * 255.0f) <= 6.0f;
  };
  return close(pixel.r, expected.r) && close(pixel.g, expected.g) && close(pixel.b, expected.b);
}

// Points in screen pixels (origin bottom-left) where the prompt's card and its accepting button
// lie at 1920x1080, away from any text.
int Check(const std::filesystem::path& shot) {
  const auto texture = Platform::DecodeTextureFile(shot);
  if (texture->Width() != 1920 || texture->Height() != 1080) {
    std::fprintf(stderr, "%s is %dx%d, not 1920x1080\n", shot.c_str(), texture->Width(),
                 texture->Height());
    return 1;
  }
  struct Probe {
    int x, y;
    Platform::Color color;
    const char* what;
  };
  const Probe probes[] = {
      {470, 540, Palette::Card, "the card's left margin"},
      {1450, 540, Palette::Card, "the card's right margin"},
      {960, 250, Palette::Card, "the card's bottom margin"},
      {1030, 336, Palette::Amber, "the accepting button"},
  };
  int failures = 0;
  for (const Probe& p : probes) {
    const Platform::Rgba pixel = texture->GetPixel(p.x, p.y);
    if (!Near(pixel, p.color)) {
      std::fprintf(stderr, "no prompt: %s at (%d, %d) is #%02X%02X%02X\n", p.what, p.x, p.y,
                   pixel.r, pixel.g, pixel.b);
      ++failures;
    }
  }
  if (failures == 0) std::printf("The rating prompt is on screen in %s\n", shot.c_str());
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "save" && argc == 4) return Save(argv[2], std::stof(argv[3]));
    if (command == "check" && argc == 3) return Check(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "prompt_run: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: prompt_run save DIR SECONDS | prompt_run check SHOT.png\n");
  return 2;
}
