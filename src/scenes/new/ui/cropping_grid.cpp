#include "scenes/new/ui/cropping_grid.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/engine.h"
#include "scenes/new/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui/captions.h"

namespace Scenes::New::UI {

using ::Utilities::UI::Kit::PlayClick;

void CroppingGrid::Set() {
  // Old listeners go first, so that a second call to Set does not make one press send two steps.
  ReduceButton->RemoveAllListeners();
  ReduceButton->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::Magnify, nullptr, {false});
  });
  AugmentButton->RemoveAllListeners();
  AugmentButton->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::Magnify, nullptr, {true});
  });
  if (FitButton) {
    FitButton->RemoveAllListeners();
    FitButton->AddListener([this] {
      PlayClick();
      Fit();
    });
  }
  ValidateButton->RemoveAllListeners();
  ValidateButton->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::ValidateCrop);
  });
  ::Utilities::UI::Kit::SetCaption(*ValidateTMP, ::Utilities::Localization::TextKey::SELECT,
                                   ::Utilities::Localization::TextStyle::Button);
  if (FitTMP)
    ::Utilities::UI::Kit::SetCaption(*FitTMP, ::Utilities::Localization::TextKey::FIT_PICTURE,
                                     ::Utilities::Localization::TextStyle::Button);
  if (TMPBrain) TMPBrain->AdjustTexts();
}

// Does not test the limits itself; the wheel, pinch and fit code check the matching button before
// calling it.
void CroppingGrid::Step(bool augment) {
  Application::S->Notify(Notification::Magnify, nullptr, {augment});
}

// Stops once ReduceButton is no longer interactable. Nothing in this class changes that flag, so
// the loop relies on the handling of Magnify to do it, and the cap of 200 bounds the loop if the
// flag stays on.
void CroppingGrid::Fit() {
  // Each step narrows by a tenth down to the frame's limit, so this ends in a few dozen.
  for (int i = 0; i < 200 && ReduceButton->interactable; ++i)
    Step(false);
}

void CroppingGrid::FollowWheelAndPinch() {
  const Platform::InputState& input = Owner().GetEngine().Input();
  const Platform::LayoutRect& area = *PixelRT;
  for (const Platform::WheelInput& wheel : input.Frame().wheel) {
    if (!area.ContainsScreenPoint(wheel.position)) continue;
    const bool augment = wheel.delta > 0;
    // Looked up for each notch, because the step before it may have reached the limit.
    const Platform::Button& limit = augment ? *AugmentButton : *ReduceButton;
    if (limit.interactable) Step(augment);
  }
  if (!input.IsHeld() || !input.SecondHeld()) {
    // Lifting either finger ends the pinch, so the next one measures from its own starting
    // distance.
    pinching_ = false;
    return;
  }
  const Platform::Vector2 d = input.Position() - input.SecondPosition();
  // Held at 1 or more: with a reference of 0, any distance would pass the test for a step in.
  const float distance = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1.0f);
  if (!pinching_) {
    pinching_ = true;
    pinchDistance_ = distance;
    return;
  }
  // The reference moves only when a step is taken. Starting at 200 pixels, a step in comes at
  // about 220; from there the next is at about 242, or a step out at about 200. At most one step
  // is sent per update, however fast the fingers move.
  if (distance >= pinchDistance_ * kPinchStep && AugmentButton->interactable) {
    Step(true);
    pinchDistance_ = distance;
  } else if (distance <= pinchDistance_ / kPinchStep && ReduceButton->interactable) {
    Step(false);
    pinchDistance_ = distance;
  }
}

void CroppingGrid::FitToScreen() {
  Platform::Engine& engine = Owner().GetEngine();
  laidOutFor_ = engine.SafeArea();
  const float scale = engine.CanvasScale();
  PixelRT->anchorMin = PixelRT->anchorMax = PixelRT->pivot = {0.5f, 0.5f};
  PixelRT->anchoredPosition = {0, 0};
  PixelRT->localScale = {1 / scale, 1 / scale};
  const Platform::SceneObject* parent = PixelRT->Owner().Parent();
  const Platform::Vector2 units =
      parent != nullptr ? parent->Rect().Size() : laidOutFor_.Size() / scale;
  PixelRT->sizeDelta = units * scale;
  // An upright screen is too narrow for the frame inside the usual side margins and for the
  // four buttons in one row: the frame takes nearly the whole width and the zoom buttons go in
  // a row of their own above the confirm button.
  const bool narrow = units.x < kOneRowWidth;
  BorderWidthPercentage = narrow ? kNarrowBorderWidth : kBorderWidth;
  PlaceButtons(narrow);
  SetContentSize();
  const Platform::Vector2 area = ContentRT->Size();
  const float height = std::min(area.y, area.x / kFrameAspect);
  CroppingFrameRT->anchorMin = CroppingFrameRT->anchorMax = CroppingFrameRT->pivot = {0.5f, 0.5f};
  CroppingFrameRT->anchoredPosition = {0, 0};
  CroppingFrameRT->sizeDelta = {height * kFrameAspect, height};
  ++layoutVersion_;
}

void CroppingGrid::PlaceButtons(bool twoRows) {
  // Offsets from the bottom centre, in the scene's units; each row is centred as a whole, so a
  // caption that needs a wider button moves its neighbours instead of shrinking.
  constexpr float kBottom = 40, kUpper = kBottom + 104 + 36, kGap = 28;
  auto row = [](std::initializer_list<Platform::Button*> buttons, float y) {
    float width = -kGap;
    for (Platform::Button* button : buttons)
      if (button != nullptr) width += button->Owner().Rect().sizeDelta.x + kGap;
    float left = -width / 2;
    for (Platform::Button* button : buttons) {
      if (button == nullptr) continue;
      Platform::LayoutRect& rect = button->Owner().Rect();
      rect.anchoredPosition = {left + rect.sizeDelta.x / 2, y};
      left += rect.sizeDelta.x + kGap;
    }
  };
  if (twoRows) {
    row({ReduceButton.Get(), FitButton.Get(), AugmentButton.Get()}, kUpper);
    row({ValidateButton.Get()}, kBottom);
  } else {
    row({FitButton.Get(), ReduceButton.Get(), ValidateButton.Get(), AugmentButton.Get()}, kBottom);
  }
}

void CroppingGrid::OnCreate() {
  FitToScreen();
  Window::OnCreate();
}

void CroppingGrid::OnUpdate() {
  if (Owner().GetEngine().SafeArea() != laidOutFor_) FitToScreen();
  if (!IsClosed()) FollowWheelAndPinch();
}

}  // namespace Scenes::New::UI
