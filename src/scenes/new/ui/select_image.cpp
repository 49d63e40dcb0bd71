/*
 * Fills the image choice and shares the game's one notice with other users of it. The window
 * remembers the text it last put there and counts the notice as its own only while it is shown and
 * still reads that text; taking it back and reading it both rest on this comparison.
 */
#include "scenes/new/ui/select_image.h"

#include "scenes/new/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui/captions.h"
#include "utilities/ui_kit/notice.h"

namespace Scenes::New::UI {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;

void SelectImage::Set() {
  for (const auto& preset : {Preset1, Preset2, Preset3, Preset4, Preset5, Preset6})
    preset->Set();
  // Old listeners go first, so that a second Set does not make one press notify twice.
  SelectImageBtn->RemoveAllListeners();
  SelectImageBtn->AddListener([] {
    ::Utilities::UI::Kit::PlayClick();
    Application::S->Notify(Notification::SelectImage);
  });
  ::Utilities::UI::Kit::SetCaption(*SelectImageTMP, TextKey::SELECT_IMAGE_FROM_GALLERY,
                                   TextStyle::Button);
  ShowNotice("");
  TMPBrain->AdjustTexts();
}

void SelectImage::ShowNotice(const std::string& text, bool lasting) {
  ::Utilities::UI::Notice* notice = ::Utilities::UI::Notice::S.Get();
  // Without a notice object shown_ stays as it was.
  if (notice == nullptr) return;
  if (text.empty()) {
    if (!shown_.empty() && notice->IsShown() && notice->Text() == shown_) notice->Hide();
    shown_.clear();
    return;
  }
  shown_ = text;
  notice->Show(text, lasting ? kLastingSeconds : kNoticeSeconds);
}

std::string SelectImage::NoticeText() const {
  const ::Utilities::UI::Notice* notice = ::Utilities::UI::Notice::S.Get();
  return notice != nullptr && !shown_.empty() && notice->IsShown() && notice->Text() == shown_
             ? shown_
             : std::string();
}

}  // namespace Scenes::New::UI
