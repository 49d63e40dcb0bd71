#include "scenes/new/ui/cropping_grid.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "scenes/new/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui_kit/captions.h"

namespace Scenes::New::UI {

using ::Utilities::UI::Kit::PlayClick;

void CroppingGrid::Set() {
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
  ValidateButton->RemoveAllListeners();
  ValidateButton->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::ValidateCrop);
  });
  ::Utilities::UI::Kit::SetCaption(*ValidateTMP, ::Utilities::Localization::TextKey::SELECT,
                                   ::Utilities::Localization::TextStyle::Button);
  if (TMPBrain) TMPBrain->AdjustTexts();
}

void CroppingGrid::FitToScreen() {
  Platform::Engine& engine = Owner().GetEngine();
  laidOutFor_ = engine.ScreenSize();
  const float scale = engine.CanvasScale();
  PixelRT->anchorMin = PixelRT->anchorMax = PixelRT->pivot = {0.5f, 0.5f};
  PixelRT->anchoredPosition = {0, 0};
  PixelRT->localScale = {1 / scale, 1 / scale};
  const Platform::SceneObject* parent = PixelRT->Owner().Parent();
  const Platform::Vector2 units = parent != nullptr ? parent->Rect().Size() : laidOutFor_ / scale;
  PixelRT->sizeDelta = units * scale;
  SetContentSize();
  const Platform::Vector2 area = ContentRT->Size();
  const float height = std::min(area.y, area.x / kFrameAspect);
  CroppingFrameRT->anchorMin = CroppingFrameRT->anchorMax = CroppingFrameRT->pivot = {0.5f, 0.5f};
  CroppingFrameRT->anchoredPosition = {0, 0};
  CroppingFrameRT->sizeDelta = {height * kFrameAspect, height};
  ++layoutVersion_;
}

void CroppingGrid::OnCreate() {
  FitToScreen();
  Window::OnCreate();
}

void CroppingGrid::OnUpdate() {
  if (Owner().GetEngine().ScreenSize() != laidOutFor_) FitToScreen();
}

}  // namespace Scenes::New::UI
