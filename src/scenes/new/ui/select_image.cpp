/*
 * Wires the presets and the gallery button, and runs the notice line. ShowNotice writes the
 * message and starts a timed sequence that clears it; noticeSequence_ holds that timer so a newer
 * message can cancel it.
 */
#include "scenes/new/ui/select_image.h"

#include "scenes/new/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui_kit/captions.h"

namespace Scenes::New::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;

void SelectImage::Set() {
  for (const auto& preset : {Preset1, Preset2, Preset3, Preset4, Preset5, Preset6})
    preset->Set();
  SelectImageBtn->RemoveAllListeners();
  SelectImageBtn->AddListener([] {
    ::Utilities::UI::Kit::PlayClick();
    Application::S->Notify(Notification::SelectImage);
  });
  ::Utilities::UI::Kit::SetCaption(*SelectImageTMP, TextKey::SELECT_IMAGE_FROM_GALLERY,
                                   TextStyle::Button);
  if (NoticeTMP) {
    ::Utilities::Manager::Manager::S->LocalizationManager->ApplyStyle(*NoticeTMP,
                                                                      TextStyle::RegularWhite);
  }
  // Clears a notice left from an earlier showing, together with its timer.
  ShowNotice("");
  TMPBrain->AdjustTexts();
}

void SelectImage::ShowNotice(const std::string& text) {
  // Without this, a message shown 4 seconds after another would vanish at the older one's 6
  // seconds, after only 2 of its own.
  noticeSequence_.Stop();
  SetNotice(text);
  if (text.empty()) return;
  // The window is passed as a parameter, not captured: a coroutine keeps its parameters in its
  // frame, while captures would be lost with the temporary lambda.
  noticeSequence_ = StartSequence([](SelectImage* self) -> Platform::Sequence {
    co_await Platform::RealSeconds(kNoticeSeconds);
    self->SetNotice("");
  }(this));
}

void SelectImage::SetNotice(const std::string& text) {
  if (NoticeTMP) NoticeTMP->text = text;
  if (Notice) Notice->SetActive(!text.empty());
}

std::string SelectImage::NoticeText() const {
  return Notice && Notice->ActiveSelf() && NoticeTMP ? NoticeTMP->text : std::string();
}

}  // namespace Scenes::New::UI
