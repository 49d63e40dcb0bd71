// One entry of the browser: a saved puzzle's title, picture, difficulty and best time, with a
// button to play it and one to delete it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "scenes/menu/utilities/picture_previews.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/localization/tmp_brain.h"

namespace Scenes::Menu::UI {

class LoadElement : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> TitleTMP;
  Platform::Ref<Platform::Image> PreviewImage;
  Platform::Ref<Platform::Button> LoadButton;
  Platform::Ref<Platform::TextLabel> DifficultyTMP;
  Platform::Ref<Platform::TextLabel> ScoreTMP;
  Platform::Ref<Platform::Button> DeleteButton;
  Platform::Ref<::Utilities::Localization::TMPBrain> TMPBrain;
  // Shown instead of the picture when it cannot be decoded.
  Platform::Ref<Platform::Image> PlaceholderImage;
  // Where the small copy of the picture comes from; without it the entry shows the record's
  // full picture.
  Platform::Ref<Utilities::PicturePreviews> Previews;

  // Fills the entry and attaches its two handlers. Called once per entry. The picture comes
  // when it is asked for (RequestPreview); until then the frame stays empty. The texts are
  // fitted when the entry is first shown: the browser fits a page's entries together
  // (UnfittedTexts, MarkTextsFitted), and an entry shown otherwise fits itself before it is
  // drawn.
  void Set(const std::shared_ptr<::Utilities::Data::PuzzleData>& data);
  // The group still to fit since the texts were set, or null.
  ::Utilities::Localization::TMPBrain* UnfittedTexts();
  // After the group was fitted: counts only when the entry is shown (a hidden one fits nothing).
  void MarkTextsFitted();
  // Asks for the picture's small copy, at the size the entry draws it.
  void RequestPreview(int priority);
  // Lets go of the small copy (the page is out of reach).
  void ReleasePreview();
  const ::Utilities::Data::PuzzleData* Data() const { return data_.get(); }

  // "{0}:{1}:{2}", hours, minutes and seconds without leading zeros.
  static std::string FormatTime(int seconds);

 protected:
  void OnUpdate() override;  // shows the small copy once it is made

 private:
  void ShowPreview();

  std::shared_ptr<::Utilities::Data::PuzzleData> data_;
  bool previewSettled_ = false;  // shown, or known not to decode
  bool textsFitted_ = false;
};

}  // namespace Scenes::Menu::UI
