#include "utilities/ui/window.h"

#include "platform/core/contract.h"
#include "platform/core/scene_object.h"
#include "platform/time/time.h"

namespace Utilities::UI {

void Window::Show(bool show) {
  PLATFORM_CHECK(PanelGroup, "Window.PanelGroup must be assigned");
  if (show && IsClosed()) openedFrame_ = Platform::Time::FrameCount();
  PanelGroup->alpha = show ? 1.0f : 0.0f;
  PanelGroup->interactable = show;
  PanelGroup->blocksInput = show;
  if (show) SetContentSize();
}

bool Window::IsClosed() const {
  PLATFORM_CHECK(PanelGroup, "Window.PanelGroup must be assigned");
  return PanelGroup->alpha == 0.0f;
}

void Window::SetContentSize() {
  PLATFORM_CHECK(MainRT != nullptr, "Window.MainRT must be assigned");
  PLATFORM_CHECK(ContentRT != nullptr, "Window.ContentRT must be assigned");
  const Platform::Vector2 outer = MainRT->Size();
  ContentRT->SetSizeWithCurrentAnchors(Platform::Axis::Horizontal,
                                       outer.x * (1 - 2 * BorderWidthPercentage));
  ContentRT->SetSizeWithCurrentAnchors(Platform::Axis::Vertical,
                                       outer.y * (1 - 2 * BorderHeightPercentage));
  // Local position zero: the content's pivot on the origin of its parent's space.
  const Platform::SceneObject* parent = ContentRT->Owner().Parent();
  const Platform::Rect parentRect =
      parent != nullptr ? parent->Rect().LocalRect() : Platform::Rect{};
  const Platform::Vector2 anchor =
      ContentRT->anchorMin + Scale(ContentRT->anchorMax - ContentRT->anchorMin, ContentRT->pivot);
  ContentRT->anchoredPosition = -(parentRect.Min() + Scale(parentRect.Size(), anchor));
  if (Localization::TMPBrain* brain = TMPBrain.Get()) brain->AdjustTexts();
}

void Window::OnCreate() {
  SetContentSize();
}

void Window::OnStart() {
  Set();
}

}  // namespace Utilities::UI
