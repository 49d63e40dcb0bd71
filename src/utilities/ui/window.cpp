/*
 * Shows and hides a window through its panel group, whose alpha is also the record of whether it
 * is open. The content is sized from the outer rectangle on creation and again on each showing.
 */
#include "utilities/ui/window.h"

#include "platform/core/scene_object.h"
#include "platform/errors/contract.h"
#include "platform/time/time.h"

namespace Utilities::UI {

void Window::Show(bool show) {
  PLATFORM_CHECK(PanelGroup, "Window.PanelGroup must be assigned");
  // Must precede the alpha change, which IsClosed reads. Showing an open window again keeps the
  // earlier frame.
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

void SizeWithinBorders(Platform::LayoutRect& content, const Platform::LayoutRect& outer,
                       float borderWidth, float borderHeight) {
  const Platform::Vector2 size = outer.Size();
  // The border is a fraction taken from both sides: 0.05 of a width of 400 leaves 360.
  content.SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, size.x * (1 - 2 * borderWidth));
  content.SetSizeWithCurrentAnchors(Platform::Axis::Vertical, size.y * (1 - 2 * borderHeight));
  // Local position zero: the content's pivot on the origin of its parent's space.
  const Platform::SceneObject* parent = content.Owner().Parent();
  const Platform::Rect parentRect =
      parent != nullptr ? parent->Rect().LocalRect() : Platform::Rect{};
  const Platform::Vector2 anchor =
      content.anchorMin + Scale(content.anchorMax - content.anchorMin, content.pivot);
  // Negating the anchor point cancels it: in a parent starting at x = -200 and 400 wide, anchor
  // 0.25 lies at -100, so the offset is 100.
  content.anchoredPosition = -(parentRect.Min() + Scale(parentRect.Size(), anchor));
}

void Window::SetContentSize() {
  PLATFORM_CHECK(MainRT != nullptr, "Window.MainRT must be assigned");
  PLATFORM_CHECK(ContentRT != nullptr, "Window.ContentRT must be assigned");
  SizeWithinBorders(*ContentRT, *MainRT, BorderWidthPercentage, BorderHeightPercentage);
  if (Localization::TMPBrain* brain = TMPBrain.Get()) brain->AdjustTexts();
}

void Window::OnCreate() {
  SetContentSize();
}

void Window::OnStart() {
  Set();
}

}  // namespace Utilities::UI
