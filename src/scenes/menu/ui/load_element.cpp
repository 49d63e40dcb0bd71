/*
 * Fills one saved puzzle's entry, then finishes two jobs that may have to wait: showing the
 * picture and fitting the texts. Set writes the texts, turns clicks into notifications that carry
 * the record, and marks the texts unfitted. RequestPreview and ReleasePreview bring in and drop
 * the picture, while OnUpdate repeats ShowPreview until previewSettled_ is true and fits whatever
 * texts were not fitted before it ran.
 */
#include "scenes/menu/ui/load_element.h"

#include <cmath>
#include <string>

#include "platform/text/upper_case.h"
#include "scenes/menu/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/puzzle_size/puzzle_size.h"
#include "utilities/ui/captions.h"
#include "utilities/ui_kit/difficulty_text.h"

namespace Scenes::Menu::UI {

using ::Utilities::Data::PuzzleData;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;

std::string LoadElement::FormatTime(int seconds) {
  // For example, 3725 seconds gives "1:2:5".
  const ::Utilities::Data::ClockTime t = PuzzleData::Convert(seconds);
  return std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
         std::to_string(t.seconds);
}

void LoadElement::Set(const std::shared_ptr<PuzzleData>& data) {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  // The title is the player's own text: shown as entered.
  localization.ApplyStyle(*TitleTMP, TextStyle::Regular);
  TitleTMP->text = data->puzzleName;

  // Stored before ShowPreview, which returns at once while data_ is null.
  data_ = data;
  ShowPreview();

  // The handler holds its own shared pointer, so the record lives as long as the listener. Earlier
  // listeners are not removed: a second Set would make one click notify twice.
  LoadButton->AddListener([data] {
    PlayClick();
    Application::S->Notify(Notification::Load, nullptr, {data});
  });

  localization.ApplyStyle(*DifficultyTMP, TextStyle::Regular);
  DifficultyTMP->text =
      Platform::ToUpper(::Utilities::UI::Kit::DifficultyName(data->Difficulty())) + " \u00B7 " +
      std::to_string(Game::PuzzleSizeExtensions::GetNumberOfPieces(data->puzzleSize));
  if (::Utilities::Preferences::PreferencesStore::Current().TurnsPieces(data->guid))
    DifficultyTMP->text +=
        " \u00B7 " +
        Platform::ToUpper(localization.Get(::Utilities::Localization::TextKey::PIECES_TURN));

  localization.ApplyStyle(*ScoreTMP, TextStyle::Regular);
  // A puzzle never finished has no best time, which is not a zero-second one.
  ScoreTMP->text = data->firstTime ? "\u2014" : FormatTime(data->bestTime);

  DeleteButton->AddListener([data] {
    PlayClick();
    Application::S->Notify(Notification::DeletePuzzleData, nullptr, {data});
  });

  textsFitted_ = false;
}

::Utilities::Localization::TMPBrain* LoadElement::UnfittedTexts() {
  return textsFitted_ ? nullptr : TMPBrain.Get();
}

void LoadElement::MarkTextsFitted() {
  textsFitted_ = TitleTMP->Owner().ActiveInHierarchy();
}

void LoadElement::RequestPreview(int priority) {
  if (!Previews || !data_) return;
  const Platform::Vector2 drawn = PreviewImage->Owner().Rect().ScreenBounds().Size();
  // Before the first layout the frame measures less than a pixel; the largest preview size is
  // asked for then. Otherwise fractions round up, so a width of 199.2 asks for 200.
  const bool laidOut = drawn.x >= 1 && drawn.y >= 1;
  Previews->Request(
      *data_,
      laidOut ? static_cast<int>(std::ceil(drawn.x)) : Utilities::PicturePreviews::kMaxWidth,
      laidOut ? static_cast<int>(std::ceil(drawn.y)) : Utilities::PicturePreviews::kMaxHeight,
      priority);
  ShowPreview();
}

void LoadElement::ReleasePreview() {
  PreviewImage->sprite = nullptr;
  PreviewImage->SetDrawEnabled(false);
  // Unsettled again, so OnUpdate goes back to asking for the picture.
  previewSettled_ = false;
}

void LoadElement::OnUpdate() {
  if (!previewSettled_) ShowPreview();
  // Shown without the browser fitting it first: fits itself before it is drawn.
  if (!textsFitted_) {
    TMPBrain->AdjustTexts();
    MarkTextsFitted();
  }
}

void LoadElement::ShowPreview() {
  if (!data_) return;
  using State = Utilities::PicturePreviews::State;
  Utilities::PicturePreviews::Preview preview;
  if (Previews) {
    preview = Previews->Get(*data_);
  } else if (data_->HasSprite()) {
    preview = {State::Ready, data_->Sprite()};
  }
  PreviewImage->sprite = preview.sprite;
  PreviewImage->SetDrawEnabled(preview.state == State::Ready);
  if (PlaceholderImage) PlaceholderImage->SetDrawEnabled(preview.state == State::Failed);
  // Ready and Failed are final. In any other state neither picture nor placeholder is drawn, and
  // OnUpdate asks again.
  previewSettled_ = preview.state == State::Ready || preview.state == State::Failed;
}

}  // namespace Scenes::Menu::UI
