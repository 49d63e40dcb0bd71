// The image choice: six preset pictures and the gallery button, and one line that tells the
// player why a picture of theirs did not open.
#pragma once

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "scenes/new/ui/preset_puzzle.h"
#include "utilities/ui/window.h"

namespace Scenes::New::UI {

class SelectImage : public ::Utilities::UI::Window {
 public:
  Platform::Ref<PresetPuzzle> Preset1;
  Platform::Ref<PresetPuzzle> Preset2;
  Platform::Ref<PresetPuzzle> Preset3;
  Platform::Ref<PresetPuzzle> Preset4;
  Platform::Ref<PresetPuzzle> Preset5;
  Platform::Ref<PresetPuzzle> Preset6;
  Platform::Ref<Platform::Button> SelectImageBtn;
  Platform::Ref<Platform::TextLabel> SelectImageTMP;
  // The notice line: its object (shown only with a message) and its text.
  Platform::Ref<Platform::SceneObject> Notice;
  Platform::Ref<Platform::TextLabel> NoticeTMP;

  // How long a notice stays, in real seconds.
  static constexpr double kNoticeSeconds = 6;

  void Set() override;
  void OnClose() override {}

  // Shows `text` on the notice line for a few seconds; an empty text hides the line.
  void ShowNotice(const std::string& text);
  std::string NoticeText() const;

 private:
  void SetNotice(const std::string& text);
  Platform::SequenceHandle noticeSequence_;
};

}  // namespace Scenes::New::UI
