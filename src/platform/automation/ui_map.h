// A description of what the screen shows, for programs that drive the game from outside (the
// end-to-end tests): the active scene and, in drawing order, every visible control that takes
// the pointer, every text label and every drawn image, with its rectangle in window points
// (origin top-left, y down), as a desktop pointer tool addresses the window; a control a press
// can reach also gives its hit area as "hit" (larger than its shape on a touch screen:
// platform/core/hit_areas.h).
// It only reads the tree; nothing of it runs unless TESSELLARY_UI_MAP names a file.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/math/vector2.h"

namespace Platform {

class Engine;
class Renderer;

namespace Automation {

// The environment variable that names the file the map is written to.
inline constexpr const char* kUiMapVariable = "TESSELLARY_UI_MAP";
// The frames between two looks at the screen, when a reader needs the map less often than
// the default (a long run that is only watched for its end).
inline constexpr const char* kUiMapFramesVariable = "TESSELLARY_UI_MAP_FRAMES";

// `pointsPerPixel` converts the engine's screen pixels into window points.
nlohmann::json DescribeScreen(Engine& engine, Vector2 pointsPerPixel = {1, 1});

// The control a press at `point` (window points) goes to, as the map describes it, or null when
// no control takes a press there. A page's own listeners read it inside a tap's DOM event.
nlohmann::json DescribeControlAt(Engine& engine, Vector2 point, Vector2 pointsPerPixel = {1, 1});

// Window points per drawable pixel of the renderer's window (1 without a window).
Vector2 PointsPerPixel(const Renderer& renderer);

// Writes the map every few frames when it changed: to a temporary file in the same folder,
// then renamed over the old one, so a reader never sees half a map.
class UiMapWriter {
 public:
  // The writer named by TESSELLARY_UI_MAP, or null when it is unset or empty; every
  // TESSELLARY_UI_MAP_FRAMES frames when that holds a positive number.
  static std::unique_ptr<UiMapWriter> FromEnvironment();

  explicit UiMapWriter(std::filesystem::path path, int everyFrames = 4);

  // Call once per frame, after the engine's step; see PointsPerPixel.
  void AfterFrame(Engine& engine, Vector2 pointsPerPixel);
  int WriteCount() const { return writes_; }

 private:
  std::filesystem::path path_;
  int everyFrames_;
  long frame_ = 0;
  int writes_ = 0;
  std::string last_;
};

}  // namespace Automation
}  // namespace Platform
