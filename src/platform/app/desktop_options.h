// The desktop command line: the few options the game takes on a desktop build.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct DesktopOptions {
  std::optional<std::string> dataDir;
  std::string scene = "Menu";
  bool headless = false;
  bool software = false;
  bool fullscreen = false;
  bool autoplay = false;
  // Autoplay at the fastest pace its steps allow, for roads that only want the puzzle done.
  bool autoplayFast = false;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --size was on the command line (over the remembered window)
  long frames = 0;         // 0: run until quit
  double seconds = 0;      // > 0: quit after this much wall time
  bool noVsync = false;
  bool drawEveryFrame = false;
  std::optional<std::string> frameStats;  // a JSON file the frame loop's figures go to
  std::optional<std::string> screenshot;
  std::optional<std::string> picture;  // an image file to open in the creation scene
  // A language code ("de", "pt-BR") the texts follow instead of the device's language.
  std::optional<std::string> language;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  DesktopOptions options;
  std::string error;  // empty when the command line is valid
};

ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args);
std::string DesktopUsage(const std::string& program);

}  // namespace Platform
