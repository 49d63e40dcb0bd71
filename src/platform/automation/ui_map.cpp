/*
 * Turns the live scene tree into JSON, either for the whole screen or for the control under one
 * point, and keeps a file of the former up to date. Both descriptions first collect the hit areas
 * once, then read the controls' components and convert screen rectangles to window points. The
 * whole-screen walk passes panel group state down from parent to child, while the point query
 * starts from a hit test and climbs to the ancestors for the path. The writer compares each new
 * description with the last one it stored and replaces the file only when they differ.
 */
#include "platform/automation/ui_map.h"

#include <SDL.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/hit_areas.h"
#include "platform/core/panel_group.h"
#include "platform/device/busy_indicator.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace Platform::Automation {
namespace {

// What the walk carries down from the ancestors.
struct Inherited {
  std::string path;
  float alpha = 1;  // product of the panel groups' alphas
  bool interactable = true;
  bool reachable = true;  // no panel group above lets the pointer pass through
};

struct Screen {
  float height = 0;                                   // pixels
  Vector2 scale;                                      // points per pixel
  std::unordered_map<const SceneObject*, Rect> hits;  // each reachable control's hit area
};

std::vector<SceneObject*> Roots(Engine& engine) {
  // Hit-test order: what is kept across scenes draws above the scene.
  return {&engine.PersistentRoot(), &engine.SceneRoot()};
}

// Hit areas are collected once for both roots together and keyed by control, so that the walk can
// look each one up without repeating the collection.
Screen MeasureScreen(Engine& engine, Vector2 pointsPerPixel) {
  Screen screen{engine.ScreenSize().y, pointsPerPixel, {}};
  for (const HitAreas::Area& area : HitAreas::Collect(Roots(engine)))
    screen.hits[area.control] = area.hit;
  return screen;
}

// Screen pixels have y running up from the bottom, window points run down from the top, so the
// rectangle's upper edge becomes its y. On a 1000 pixel high screen at 0.5 points per pixel, y 100
// and height 50 give top 850, written as 425.
nlohmann::json WindowRect(const Rect& pixels, const Screen& screen) {
  const float top = screen.height - (pixels.y + pixels.height);
  return {{"x", pixels.x * screen.scale.x},
          {"y", top * screen.scale.y},
          {"w", pixels.width * screen.scale.x},
          {"h", pixels.height * screen.scale.y}};
}

// Adds the fields of a control that takes the pointer; false when it does not take it now.
bool DescribeControl(const SceneObject& object, nlohmann::json& entry) {
  // Each enabled pointer target counts, including kinds with no extra fields here. One that is not
  // interactable is skipped before it writes anything, so a false result leaves `entry` as it was.
  bool takesPointer = false;
  for (const auto& component : object.Components()) {
    if (!component->Enabled() || dynamic_cast<PointerTarget*>(component.get()) == nullptr) continue;
    if (const auto* button = dynamic_cast<const Button*>(component.get())) {
      if (!button->interactable) continue;
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(component.get())) {
      if (!toggle->interactable) continue;
      entry["on"] = toggle->IsOn();
    } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
      if (!slider->interactable) continue;
      entry["value"] = slider->NormalizedValue();
    } else if (const auto* field = dynamic_cast<const TextInputField*>(component.get())) {
      entry["field"] = field->Text();
    }
    takesPointer = true;
  }
  return takesPointer;
}

// `inherited` is taken by value: an object's own group changes what its children receive, but
// never what its siblings do.
void Walk(const SceneObject& object, Inherited inherited, const Screen& screen,
          nlohmann::json& out) {
  // Returning here drops the whole subtree, so children of an inactive or destroyed object are not
  // listed even if active themselves.
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  inherited.path += (inherited.path.empty() ? "" : "/") + object.Name();
  if (const auto* group = object.GetComponent<PanelGroup>(); group != nullptr && group->Enabled()) {
    // Nested groups multiply, so 0.5 inside 0.5 leaves 0.25, and a zero anywhere above hides
    // everything below it.
    inherited.alpha *= group->alpha;
    inherited.interactable = inherited.interactable && group->interactable;
    inherited.reachable = inherited.reachable && group->blocksInput;
  }

  nlohmann::json entry = nlohmann::json::object();
  bool shown = false;
  if (inherited.alpha > 0) {
    // DescribeControl must stay last in this condition because it writes into `entry`: run
    // earlier, it would leave fields such as "on" on an object that no press can reach.
    if (inherited.interactable && inherited.reachable && DescribeControl(object, entry)) {
      entry["control"] = true;
      shown = true;
    }
    for (const Graphic* graphic : object.Graphics()) {
      if (!graphic->Enabled() || graphic->color.a <= 0) continue;
      if (const auto* label = dynamic_cast<const TextLabel*>(graphic)) {
        // An object has one "text" field, so with several visible labels the last in its graphics
        // list wins.
        entry["text"] = label->text;
        shown = true;
      } else if (dynamic_cast<const Image*>(graphic) != nullptr) {
        entry["image"] = true;
        shown = true;
      }
    }
  }
  if (shown) {
    entry["name"] = object.Name();
    entry["path"] = inherited.path;
    entry["rect"] = WindowRect(object.Rect().ScreenBounds(), screen);
    // An object shown just for its text or image gets no "hit", and neither does a control for
    // which no area was collected.
    if (const auto hit = screen.hits.find(&object);
        entry.contains("control") && hit != screen.hits.end())
      entry["hit"] = WindowRect(hit->second, screen);
    out.push_back(std::move(entry));
  }
  for (const auto& child : object.Children())
    Walk(*child, inherited, screen, out);
}

}  // namespace

nlohmann::json DescribeScreen(Engine& engine, Vector2 pointsPerPixel) {
  const Vector2 pixels = engine.ScreenSize();
  const Screen screen = MeasureScreen(engine, pointsPerPixel);
  nlohmann::json objects = nlohmann::json::array();
  // Drawing order: the scene first, then what is kept across scenes, drawn above it.
  Walk(engine.SceneRoot(), {}, screen, objects);
  // This order is the reverse of Roots, which lists the topmost tree first for hit testing.
  Walk(engine.PersistentRoot(), {}, screen, objects);
  return {{"scene", engine.ActiveSceneName()},
          {"busy", engine.Busy().IsRunning()},
          {"window", {{"w", pixels.x * pointsPerPixel.x}, {"h", pixels.y * pointsPerPixel.y}}},
          {"objects", std::move(objects)}};
}

nlohmann::json DescribeControlAt(Engine& engine, Vector2 point, Vector2 pointsPerPixel) {
  const Screen screen = MeasureScreen(engine, pointsPerPixel);
  // The inverse of WindowRect: with height 1000 and 0.5 points per pixel, a point at y 425 becomes
  // 1000 - 850 = 150. Both scales must be nonzero.
  const Vector2 at{point.x / pointsPerPixel.x, screen.height - point.y / pointsPerPixel.y};
  // The press's own path: the control whose hit area holds the point, or the one drawn there.
  const SceneObject* target = HitAreas::TargetAt(Roots(engine), at);
  nlohmann::json entry = nlohmann::json::object();
  // The hit test may name a target that takes no press at the moment; the answer is then JSON
  // null, and the partly filled entry is dropped.
  if (target == nullptr || !IsInteractable(*target) || !DescribeControl(*target, entry))
    return nullptr;
  std::string path = target->Name();
  // Climbs from the target to the topmost ancestor, putting each name in front, so the path reads
  // from the root down.
  for (const SceneObject* o = target->Parent(); o != nullptr; o = o->Parent())
    path = o->Name() + "/" + path;
  entry["control"] = true;
  entry["name"] = target->Name();
  entry["path"] = path;
  entry["rect"] = WindowRect(target->Rect().ScreenBounds(), screen);
  if (const auto hit = screen.hits.find(target); hit != screen.hits.end())
    entry["hit"] = WindowRect(hit->second, screen);
  return entry;
}

// A window 800 points wide with a 1600 pixel drawable gives 0.5. Missing or zero sizes give 1,
// which keeps the result usable as a divisor.
Vector2 PointsPerPixel(const Renderer& renderer) {
  SDL_Window* window = SDL_RenderGetWindow(renderer.Native());
  const Vector2 drawable = renderer.OutputSize();
  int width = 0, height = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &width, &height);
  if (width <= 0 || height <= 0 || drawable.x <= 0 || drawable.y <= 0) return {1, 1};
  return {static_cast<float>(width) / drawable.x, static_cast<float>(height) / drawable.y};
}

std::unique_ptr<UiMapWriter> UiMapWriter::FromEnvironment() {
  const char* path = std::getenv(kUiMapVariable);
  if (path == nullptr || *path == '\0') return nullptr;
  int everyFrames = 4;
  if (const char* frames = std::getenv(kUiMapFramesVariable); frames != nullptr) {
    int value = 0;
    const char* end = frames + std::strlen(frames);
    // The whole value must parse as a positive int: "8" is taken, while "8x", "0", "-2" or a
    // number too large for int leave the default of 4.
    if (const auto [at, error] = std::from_chars(frames, end, value);
        error == std::errc{} && at == end && value > 0)
      everyFrames = value;
  }
  return std::make_unique<UiMapWriter>(path, everyFrames);
}

// At least 1, because AfterFrame takes the frame count modulo this value.
UiMapWriter::UiMapWriter(std::filesystem::path path, int everyFrames)
    : path_(std::move(path)), everyFrames_(everyFrames < 1 ? 1 : everyFrames) {}

void UiMapWriter::AfterFrame(Engine& engine, Vector2 pointsPerPixel) {
  // The count starts at 0, so the first call looks at once; with 4, the calls numbered 0, 4 and 8
  // do the work.
  if (frame_++ % everyFrames_ != 0) return;
  std::string text = DescribeScreen(engine, pointsPerPixel).dump(1);
  if (text == last_) return;
  // The temporary file sits beside the map so that the rename never crosses file systems.
  std::filesystem::path temporary = path_;
  temporary += ".tmp";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << text << '\n';
    if (!file.flush()) {
      Log::Warning("Unable to write the UI map " + temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path_, error);
  if (error) {
    Log::Warning("Unable to write the UI map " + path_.string() + ": " + error.message());
    return;
  }
  // Remembered only after the rename succeeded, so a failed write is tried again at the next look
  // even if the screen has not changed.
  last_ = std::move(text);
  ++writes_;
}

}  // namespace Platform::Automation
