// The map of the screen that the end-to-end driver reads: what is listed, where, and when the
// file is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/automation/ui_map.h"
#include "platform/core/hit_areas.h"
#include "platform/core/panel_group.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using Platform::Automation::DescribeScreen;

// Places objects by plain pixel coordinates and looks their entries up by name in the JSON that
// DescribeScreen returns.
class UiMap : public TestSupport::EngineTest {
 protected:
  // An object at (x, y) pixels from the screen's bottom-left, w by h pixels.
  Platform::SceneObject& Add(Platform::SceneObject& parent, const std::string& name, float x,
                             float y, float w = 100, float h = 50) {
    Platform::SceneObject& object = parent.AddChild(name);
    // With both anchors and the pivot on the parent's bottom-left corner, anchoredPosition is the
    // object's own bottom-left corner and sizeDelta is its full size.
    object.Rect().anchorMin = object.Rect().anchorMax = object.Rect().pivot = {0, 0};
    object.Rect().sizeDelta = {w, h};
    object.Rect().anchoredPosition = {x, y};
    return object;
  }
  Platform::SceneObject& Add(const std::string& name, float x, float y) {
    return Add(engine().SceneRoot(), name, x, y);
  }

  // The result points into `map`, so the map must outlive it. The first match wins, so names
  // looked up in a test have to be unique. Null means the object is not listed.
  static const json* Find(const json& map, const std::string& name) {
    for (const json& o : map["objects"])
      if (o["name"] == name) return &o;
    return nullptr;
  }
};

TEST_F(UiMap, RectanglesAreInWindowPointsFromTheTopLeft) {
  Add("Button", 10, 20).AddComponent<Platform::Button>();
  Frame();
  // The screen is 1920 x 1080 pixels; a window of half that many points.
  const json map = DescribeScreen(engine(), {0.5f, 0.5f});
  const json* button = Find(map, "Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["path"], "Scene/Button");
  EXPECT_FLOAT_EQ((*button)["rect"]["x"].get<float>(), 5);
  // The y axis flips: the button's top edge is 1080 - 20 - 50 = 1010 pixels below the screen's
  // top, which is 505 points at a scale of 0.5.
  EXPECT_FLOAT_EQ((*button)["rect"]["y"].get<float>(), (1080 - 20 - 50) * 0.5f);
  EXPECT_FLOAT_EQ((*button)["rect"]["w"].get<float>(), 50);
  EXPECT_FLOAT_EQ((*button)["rect"]["h"].get<float>(), 25);
  EXPECT_FLOAT_EQ(map["window"]["w"].get<float>(), 960);
  EXPECT_FLOAT_EQ(map["window"]["h"].get<float>(), 540);
}

TEST_F(UiMap, ListsOnlyWhatIsShownAndMarksOnlyWhatTakesThePointer) {
  // Everything here overlaps at the same spot, yet Plain is expected in the map, so being covered
  // by a later object does not unlist it.
  Add("Plain", 0, 0).AddComponent<Platform::Button>();
  Add("Disabled", 0, 0).AddComponent<Platform::Button>().interactable = false;
  Platform::SceneObject& hidden = Add("Hidden", 0, 0);
  Add(hidden, "InsideHidden", 0, 0).AddComponent<Platform::Button>();
  // Only the parent is switched off; the child has to disappear through its ancestor. The faded,
  // locked and pass-through groups below test inheritance in the same way.
  hidden.SetActive(false);
  Platform::SceneObject& faded = Add("Faded", 0, 0);
  faded.AddComponent<Platform::PanelGroup>().alpha = 0;
  Add(faded, "InsideFaded", 0, 0).AddComponent<Platform::Button>();
  Platform::SceneObject& locked = Add("Locked", 0, 0);
  locked.AddComponent<Platform::PanelGroup>().interactable = false;
  Add(locked, "InsideLocked", 0, 0).AddComponent<Platform::Button>();
  // The image still shows in a locked group, so it stays listed but not as a control. The button
  // beside it has no picture or text of its own, so nothing of it remains to list.
  Add(locked, "ImageInsideLocked", 0, 0).AddComponent<Platform::Image>();
  Platform::SceneObject& through = Add("PassThrough", 0, 0);
  through.AddComponent<Platform::PanelGroup>().blocksInput = false;
  Add(through, "InsidePassThrough", 0, 0).AddComponent<Platform::Button>();
  Add("Label", 0, 0).AddComponent<Platform::TextLabel>().text = "HELLO";
  Add("Invisible", 0, 0).AddComponent<Platform::Image>().color.a = 0;
  Add("Switch", 0, 0).AddComponent<Platform::Toggle>().SetIsOnWithoutNotify(true);
  Add("Empty", 0, 0);
  Frame();
  const json map = DescribeScreen(engine());

  struct Case {
    const char* name;
    bool listed;
    bool control;
  };
  const Case cases[] = {
      {"Plain", true, true},
      {"Disabled", false, false},
      {"InsideHidden", false, false},
      {"InsideFaded", false, false},
      {"InsideLocked", false, false},
      {"ImageInsideLocked", true, false},
      {"InsidePassThrough", false, false},
      {"Label", true, false},
      {"Invisible", false, false},
      {"Switch", true, true},
      {"Empty", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const json* entry = Find(map, c.name);
    ASSERT_EQ(entry != nullptr, c.listed);
    if (entry != nullptr) {
      // A missing `control` key counts as false, so entries may leave it out.
      EXPECT_EQ(entry->value("control", false), c.control);
    }
  }
  // Find can be dereferenced here because the loop's ASSERT_EQ has already stopped the test if
  // Label or Switch was not listed.
  EXPECT_EQ((*Find(map, "Label"))["text"], "HELLO");
  EXPECT_EQ((*Find(map, "Switch"))["on"], true);
  EXPECT_EQ(map["scene"], engine().ActiveSceneName());
}

// What a page's tap listener asks: the control a press at a window point goes to, through the
// press's own path (the topmost graphic, then up to its control), so a cover above it wins.
TEST_F(UiMap, NamesTheControlAPressAtAPointGoesTo) {
  Platform::SceneObject& button = Add("Button", 0, 1030);
  button.AddComponent<Platform::Image>();
  button.AddComponent<Platform::Button>();
  Add(button, "Icon", 10, 10, 20, 20).AddComponent<Platform::Image>();
  Platform::SceneObject& off = Add("Off", 200, 1030);
  off.AddComponent<Platform::Image>();
  off.AddComponent<Platform::Button>().interactable = false;
  Add(engine().SceneRoot(), "Cover", 50, 1030, 50, 50).AddComponent<Platform::Image>();
  Frame();
  // The screen is 1920 x 1080 pixels, the window half as many points: the button's top-left
  // corner is at (0, 0) points, 50 by 25.
  struct Case {
    Platform::Vector2 point;
    const char* control;
  };
  const Case cases[] = {
      {{8, 14}, "Button"},                        // on its icon
      {{20, 2}, "Button"},  {{30, 10}, nullptr},  // under the cover
      {{105, 10}, nullptr},                       // a button that is off
      {{5, 40}, nullptr},                         // nothing there
  };
  for (const Case& c : cases) {
    const json found = Platform::Automation::DescribeControlAt(engine(), c.point, {0.5f, 0.5f});
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    if (c.control == nullptr) {
      EXPECT_TRUE(found.is_null()) << found.dump();
      continue;
    }
    ASSERT_TRUE(found.is_object());
    EXPECT_EQ(found["name"], c.control);
    EXPECT_EQ(found["path"], std::string("Scene/") + c.control);
    EXPECT_FLOAT_EQ(found["rect"]["w"].get<float>(), 50);
  }
}

// Each control a press can reach gives its hit area: its shape with the mouse, grown to the
// finger's minimum on a touch screen; a covered control gives none.
TEST_F(UiMap, GivesEachReachableControlItsHitArea) {
  Platform::SceneObject& small = Add(engine().SceneRoot(), "Small", 400, 400, 20, 20);
  small.AddComponent<Platform::Image>();
  small.AddComponent<Platform::Button>();
  Platform::SceneObject& covered = Add("Covered", 0, 0);
  covered.AddComponent<Platform::Image>();
  covered.AddComponent<Platform::Button>();
  Add("Cover", 0, 0).AddComponent<Platform::Image>();
  Frame();
  const auto hit = [&](const char* name) {
    return (*Find(DescribeScreen(engine()), name)).value("hit", json());
  };
  EXPECT_EQ(hit("Small"), (*Find(DescribeScreen(engine()), "Small"))["rect"]);
  EXPECT_TRUE(hit("Covered").is_null());
  Platform::HitAreas::SetRules({.minimumSide = 48});
  const json touch = hit("Small");
  Platform::HitAreas::SetRules({});
  EXPECT_FLOAT_EQ(touch["w"].get<float>(), 48);
  EXPECT_FLOAT_EQ(touch["h"].get<float>(), 48);
  EXPECT_FLOAT_EQ(touch["x"].get<float>(), 400 - 14);
}

TEST_F(UiMap, WriterReplacesTheFileOnlyWhenTheScreenChangedAndOnItsFrames) {
  const auto path = DataFolder() / "map.json";
  // The 2 is the interval in frames: calls 0, 2 and 4 are looked at, calls 1 and 3 are skipped.
  Platform::Automation::UiMapWriter writer(path, 2);
  Platform::SceneObject& button = Add("Button", 0, 0);
  button.AddComponent<Platform::Button>();
  Frame();
  // Each call counts as one frame for the writer, without running the engine's own frame. The move
  // below must therefore show up straight from the object's rectangle.
  auto after = [&] { writer.AfterFrame(engine(), {1, 1}); };

  after();  // frame 0: the first map
  EXPECT_EQ(writer.WriteCount(), 1);
  button.Rect().anchoredPosition = {300, 0};
  after();  // frame 1: not a frame the writer looks at
  EXPECT_EQ(writer.WriteCount(), 1);
  after();  // frame 2: the button moved
  EXPECT_EQ(writer.WriteCount(), 2);
  after();
  after();  // frame 4: nothing changed
  EXPECT_EQ(writer.WriteCount(), 2);

  // The count alone does not prove what reached the disk; x = 300 shows that the file holds the
  // second map, not the first.
  std::ifstream file(path);
  const json map = json::parse(file);
  EXPECT_FLOAT_EQ((*Find(map, "Button"))["rect"]["x"].get<float>(), 300);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

// The map's file and, when set to a positive number, its frames come from the environment.
TEST_F(UiMap, WriterFromTheEnvironmentLooksEveryFramesItIsTold) {
  const auto path = DataFolder() / "env-map.json";
  Platform::SceneObject& button = Add("Button", 0, 0);
  button.AddComponent<Platform::Button>();
  Frame();
  const struct {
    const char* frames;
    int writes;  // in seven frames with the screen changing on each
  } cases[] = {{"3", 3}, {nullptr, 2}, {"0", 2}, {"3x", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames ? c.frames : "unset");
    setenv(Platform::Automation::kUiMapVariable, path.c_str(), 1);
    if (c.frames)
      setenv(Platform::Automation::kUiMapFramesVariable, c.frames, 1);
    else
      unsetenv(Platform::Automation::kUiMapFramesVariable);
    auto writer = Platform::Automation::UiMapWriter::FromEnvironment();
    unsetenv(Platform::Automation::kUiMapVariable);
    unsetenv(Platform::Automation::kUiMapFramesVariable);
    ASSERT_NE(writer, nullptr);
    for (int frame = 0; frame < 7; ++frame) {
      button.Rect().anchoredPosition = {static_cast<float>(frame * 10), 0};
      writer->AfterFrame(engine(), {1, 1});
    }
    EXPECT_EQ(writer->WriteCount(), c.writes);
  }
}

}  // namespace
