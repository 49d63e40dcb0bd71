/*
 * Moves keyboard focus among the pressable controls of the whole scene tree. Each update drops the
 * focus on a pointer press or a yield, otherwise feeds the frame's keys to stepping, pressing and
 * sliding; it then drops a focus that can no longer be used, and last places or hides the ring.
 * The list of controls is gathered afresh from the root when needed, so only the focused object
 * carries over between frames.
 */
#include "platform/ui/focus_navigator.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/layout_rect.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"

namespace Platform {
namespace {
// The first of the three components found decides alone: an object with a disabled button is not
// pressable, even if it also has an enabled toggle.
bool Pressable(const SceneObject& object) {
  if (const auto* button = object.GetComponent<Button>()) return button->IsInteractable();
  if (const auto* toggle = object.GetComponent<Toggle>()) return toggle->IsInteractable();
  if (const auto* slider = object.GetComponent<Slider>()) return slider->IsInteractable();
  return false;
}

// Walks depth first, a parent before its children, and skips an inactive child with everything
// below it. `typing` is set but never cleared here, so the caller starts it at false.
void Collect(const SceneObject& object, std::vector<SceneObject*>& out, bool& typing) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (const auto* field = child->GetComponent<TextInputField>(); field && field->IsFocused())
      typing = true;
    if (Pressable(*child)) out.push_back(child.get());
    Collect(*child, out, typing);
  }
}
}  // namespace

SceneObject& FocusNavigator::Root() const {
  SceneObject* root = &Owner();
  while (root->Parent() != nullptr)
    root = root->Parent();
  return *root;
}

std::vector<SceneObject*> FocusNavigator::Controls() const {
  std::vector<SceneObject*> controls;
  bool typing = false;
  Collect(Root(), controls, typing);
  return controls;
}

void FocusNavigator::Step(int step) {
  const std::vector<SceneObject*> controls = Controls();
  if (controls.empty()) {
    focused_ = nullptr;
    return;
  }
  const int count = static_cast<int>(controls.size());
  const auto at = std::find(controls.begin(), controls.end(), focused_.Get());
  // With no focus in the list, start just outside it so the first step lands on an end: with 3
  // controls, Tab gives -1 + 1 = 0 and Shift+Tab gives 3 - 1 = 2.
  int index =
      at == controls.end() ? (step > 0 ? -1 : count) : static_cast<int>(at - controls.begin());
  // A C++ remainder keeps the sign of its left side, hence the second modulo: stepping back from 0
  // of 3 gives -1, then (-1 + 3) % 3 = 2.
  index = ((index + step) % count + count) % count;
  focused_ = controls[index];
}

void FocusNavigator::Press() {
  SceneObject* focused = focused_.Get();
  if (focused == nullptr) return;
  // Calls the listeners directly, without a pointer event, so the button's held state is not
  // touched.
  if (auto* button = focused->GetComponent<Button>()) button->onClick.Invoke();
  if (auto* toggle = focused->GetComponent<Toggle>()) toggle->SetIsOn(!toggle->IsOn());
}

void FocusNavigator::Slide(int steps) {
  SceneObject* focused = focused_.Get();
  Slider* slider = focused == nullptr ? nullptr : focused->GetComponent<Slider>();
  if (slider == nullptr) return;
  // A slider from 0 to 5 moves by 0.5 per step.
  slider->SetValue(slider->Value() + steps * (slider->maxValue - slider->minValue) / 10);
}

void FocusNavigator::OnUpdate() {
  const InputState& input = Owner().GetEngine().Input();
  // Comes before the keys, so a Tab in the same frame as a press starts again from an end of the
  // list.
  if (input.PressedThisFrame()) focused_ = nullptr;
  if (yield && yield()) {
    focused_ = nullptr;
  } else {
    bool typing = false;
    std::vector<SceneObject*> unused;
    // Only `typing` is wanted from this walk; it is read once and holds for all keys of the frame.
    Collect(Root(), unused, typing);
    for (Key key : input.Frame().keys) {
      if (key == Key::Tab) Step(1);
      if (key == Key::BackTab) Step(-1);
      // While a text field takes the typing, Enter and Space belong to it.
      if ((key == Key::Return || key == Key::Space) && !typing) Press();
      if (key == Key::Right || key == Key::Up) Slide(1);
      if (key == Key::Left || key == Key::Down) Slide(-1);
    }
  }
  // A control that went away (a window closed) takes the ring with it.
  if (focused_ && (!focused_->ActiveInHierarchy() || !Pressable(*focused_))) focused_ = nullptr;
  if (!Ring) return;
  if (SceneObject* focused = focused_.Get()) {
    Ring->Show(focused->Rect().ScreenBounds());
  } else if (Ring->IsShown()) {
    Ring->Hide();
  }
}

FocusNavigator& AddFocusNavigator(SceneObject& sceneRoot) {
  SceneObject& object = sceneRoot.AddChild("KeyFocus");
  FocusNavigator& navigator = object.AddComponent<FocusNavigator>();
  SceneObject& ring = sceneRoot.AddChild("KeyFocusRing");
  LayoutRect& rect = ring.Rect();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  navigator.Ring = &ring.AddComponent<FocusRing>();
  return navigator;
}

}  // namespace Platform
