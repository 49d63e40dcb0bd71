// The puzzle parameters window: the picture's preview, the title field, the seven (or ten) size
// toggles, the background switch, the switch that turns the pieces and the start button.
#pragma once

#include <memory>

#include "platform/image/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "utilities/ui/window.h"

namespace Scenes::New::UI {

class PuzzleParameters : public ::Utilities::UI::Window {
 public:
  Platform::Ref<Platform::Image> PreviewImage;
  Platform::Ref<Platform::TextInputField> TitleInput;
  Platform::Ref<Platform::TextLabel> TitleTMP;
  Platform::Ref<Platform::TextLabel> InputTMP;
  Platform::Ref<Platform::TextLabel> UserInputTMP;
  Platform::Ref<Platform::TextLabel> NumberOfPiecesTMP;
  Platform::Ref<Platform::Toggle> ShowBackgroundToggle;
  Platform::Ref<Platform::TextLabel> ShowBackgroundTMP;
  Platform::Ref<Platform::Toggle> TurnPiecesToggle;
  Platform::Ref<Platform::TextLabel> TurnPiecesTMP;
  Platform::Ref<Platform::Button> StartGameBtn;
  Platform::Ref<Platform::TextLabel> StartGameTMP;

  // The preview shows `sprite`.
  void Set(std::shared_ptr<Platform::Sprite> sprite);
  void Set() override;
  void OnClose() override {}
};

}  // namespace Scenes::New::UI
