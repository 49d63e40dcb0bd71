/*
 * Drives a slider with simulated pointer input and direct calls, then checks its value, the fill,
 * the knob's position and the notifications. The fixture builds the track with its fill and knob
 * as children, wires them to the slider and runs one frame before each test body. Expected values
 * follow from the pointer's distance along the 400-pixel track.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/slider.h"
#include "widget_fixture.h"

namespace Platform {
namespace {

// A 400-pixel track across the screen's centre (x 760..1160) with a fill and a 40-pixel knob.
class SliderTest : public TestSupport::WidgetTest {
 protected:
  SliderTest() {
    SceneObject& track = AddBox(Root(), "track", {400, 20});
    AddImage(track);
    SceneObject& fillObject = AddBox(track, "fill", {0, 0});
    fillObject.Rect().Stretch();
    fillImage = &AddImage(fillObject);
    // Keeps the fill, which lies over the track, from being a pointer target itself.
    fillImage->raycastTarget = false;
    knob = &AddBox(track, "knob", {40, 40});
    AddImage(*knob);
    slider = &track.AddComponent<Slider>();
    slider->fill = fillImage;
    slider->handle = *knob;
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    Frame();
  }
  // Turns a distance from the track's left end into a screen point at mid-height: Track(100) is
  // (860, 540).
  static Vector2 Track(float x) { return {760 + x, 540}; }

  Slider* slider = nullptr;
  Image* fillImage = nullptr;
  SceneObject* knob = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, PressJumpsAndDragFollowsThePointerWithinTheRange) {
  slider->minValue = 10;
  slider->maxValue = 20;
  struct Step {
    PointerInput::Phase phase;
    float x;  // along the track, pixels
    float value;
  } steps[] = {
      {PointerInput::Phase::Down, 100, 12.5f},  // jumps to the press
      {PointerInput::Phase::Move, 300, 17.5f},  // follows the drag
      {PointerInput::Phase::Move, 900, 20},     // clamps beyond the right end
      {PointerInput::Phase::Move, -50, 10},     // and the left end
      {PointerInput::Phase::Move, 200, 15},    {PointerInput::Phase::Up, 200, 15},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.x);
    FrameInput input;
    input.pointer.push_back({s.phase, Track(s.x)});
    Frame(input);
    EXPECT_FLOAT_EQ(slider->Value(), s.value);
  }
  // Six steps give five notifications, because the release at 200 leaves the value at 15.
  EXPECT_EQ(heard, (std::vector<float>{12.5f, 17.5f, 20, 10, 15}));
  EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(knob->Rect().ScreenBounds().Center().x, 960);

  Frame(FrameInput().Move(Track(400)));  // released: moves no longer drag
  EXPECT_FLOAT_EQ(slider->Value(), 15);
}

TEST_F(SliderTest, PressOnTheKnobKeepsItUnderTheFinger) {
  slider->SetValue(0.5f);
  Frame(FrameInput().Down(Track(210)));  // 10 px right of the knob's centre
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  // The press was 10 pixels right of the knob's centre and that offset is kept: the centre goes to
  // 250 - 10 = 240, and 240 / 400 = 0.6.
  Frame(FrameInput().Move(Track(250)));
  EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
  EXPECT_FLOAT_EQ(knob->Rect().ScreenBounds().Center().x, 760 + 240);
}

TEST_F(SliderTest, SettingTheValueClampsAndNotifiesOnlyOnChange) {
  slider->SetValue(3);
  slider->SetValue(1);
  slider->SetValue(-2);
  slider->SetValueWithoutNotify(0.25f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.25f);
  // 3 is clamped to 1 and heard, 1 changes nothing, -2 is clamped to 0 and heard, and the silent
  // 0.25 is missing.
  EXPECT_EQ(heard, (std::vector<float>{1, 0}));

  slider->interactable = false;
  Frame(FrameInput().Down(Track(300)).Move(Track(350)));
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

}  // namespace
}  // namespace Platform
