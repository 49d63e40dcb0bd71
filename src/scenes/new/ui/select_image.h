// The image choice: six preset pictures and the gallery button. Why a picture of the player's
// did not open is said in the game's notice.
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
  // How long a notice stays, in real seconds.
  static constexpr double kNoticeSeconds = 6;
  // A lasting notice: far longer than anything it waits for.
  static constexpr double kLastingSeconds = 24 * 3600;

  void Set() override;
  void OnClose() override {}

  // Shows `text` in the notice for a few seconds (`lasting`: until it is replaced or taken
  // back); an empty text takes back the one this window showed (a notice of another kind stays).
  void ShowNotice(const std::string& text, bool lasting = false);
  // What this window's notice says while it is shown, else empty.
  std::string NoticeText() const;

 private:
  std::string shown_;
};

}  // namespace Scenes::New::UI
