/*
 * Fills the completion card's texts, wires its two buttons and places its parts. The Set without
 * arguments applies captions, styles and button actions, while the Set that takes a time writes
 * the time and best-time texts. The spoken words are built from those same texts, so they follow
 * the time last set. The arrangement is separate: it touches only rectangles and reads no text.
 */
#include "scenes/game/ui/game_complete.h"

#include "scenes/game/application.h"
#include "utilities/accessibility/sentences.h"
#include "utilities/localization/language_detector.h"
#include "utilities/localization/text_key.h"
#include "utilities/ui/captions.h"

namespace Scenes::Game::UI {
namespace {

using ::Utilities::Localization::TextKey;
using ::Utilities::Localization::TextStyle;
using ::Utilities::UI::Kit::PlayClick;
using ::Utilities::UI::Kit::SetCaption;

std::string Clock(int seconds) {
  const auto t = ::Utilities::Data::PuzzleData::Convert(seconds);
  return std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
         std::to_string(t.seconds);
}

// Stretches `rect` over the fractions [x0, x1] x [y0, y1] of its parent (y up).
void Span(Platform::LayoutRect& rect, float x0, float y0, float x1, float y1) {
  // With the anchors on the fractions and a zero size delta, the rectangle matches that share of
  // its parent and resizes with it.
  rect.anchorMin = {x0, y0};
  rect.anchorMax = {x1, y1};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
}

}  // namespace

void GameComplete::Set() {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  SetCaption(*TitleTMP, TextKey::CONGRATULATIONS, TextStyle::Regular);
  localization.ApplyStyle(*BodyTMP, TextStyle::Regular);
  SetCaption(*ToMenuTMP, TextKey::TO_MENU, TextStyle::Button);
  // Cleared first, so that calling this again leaves one action per click instead of stacking
  // another.
  ToMenuButton->RemoveAllListeners();
  ToMenuButton->AddListener([] {
    PlayClick();
    Application::S->Notify(Notification::ToMenuWithoutSaving);
  });
  if (BestTMP) localization.ApplyStyle(*BestTMP, TextStyle::Regular);
  if (PlayAgainButton && PlayAgainTMP) {
    SetCaption(*PlayAgainTMP, TextKey::PLAY_AGAIN, TextStyle::Button);
    PlayAgainButton->RemoveAllListeners();
    PlayAgainButton->AddListener([] {
      PlayClick();
      Application::S->Notify(Notification::PlayAgain);
    });
  }
  TMPBrain->AdjustTexts();
}

void GameComplete::Set(int time) {
  // Stored before the body is built, because GetBody reads Time rather than taking an argument.
  Time = time;
  BodyTMP->text = GetBody();
  if (BestTMP) {
    auto& manager = *::Utilities::Manager::Manager::S;
    BestTMP->text = manager.LocalizationManager->Get(TextKey::BEST_TIME) + "  " +
                    Clock(manager.DataManager->BestTime());
  }
}

std::string GameComplete::GetBody() const {
  const int best = ::Utilities::Manager::Manager::S->DataManager->BestTime();
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  const std::string clock = Clock(Time);
  // Only a strictly smaller best time gives the regular text: with a best of 90, a Time of 95 is
  // regular, while 90 itself counts as the best.
  if (best < Time) {
    const auto language = ::Utilities::Localization::LanguageDetector::GetSystemLanguage();
    return localization.Get(TextKey::CONGRATULATIONS_REGULAR) + " \n " +
           ::Utilities::Accessibility::Ended(language, clock);
  }
  return localization.Get(TextKey::CONGRATULATIONS_BEST) + " \n " + clock;
}

std::string GameComplete::SpokenWords() const {
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  // The body breaks its line before the time; read aloud, it is one sentence.
  std::string body;
  // Drops line breaks, leading spaces and any space after another, so the " \n " before the time
  // shrinks to one space.
  for (const char c : GetBody())
    if (c != '\n' && !(c == ' ' && (body.empty() || body.back() == ' '))) body += c;
  using ::Utilities::Accessibility::JoinSentences;
  const auto language = ::Utilities::Localization::LanguageDetector::GetSystemLanguage();
  std::string words = JoinSentences(language, localization.Get(TextKey::CONGRATULATIONS), body);
  // Takes the label's text as it stands, so Set with the time must have run first.
  if (BestTMP) words = JoinSentences(language, words, BestTMP->text);
  return words;
}

void GameComplete::SetShape(bool beside, bool roomy) {
  // The first call always goes through, since the fields start as true and true and would
  // otherwise match a roomy card beside the picture that was never arranged.
  if (shaped_ && beside == beside_ && roomy == roomy_) return;
  shaped_ = true;
  beside_ = beside;
  roomy_ = roomy;
  if (!BestTMP || !PlayAgainButton) return;
  Platform::LayoutRect& playAgain = PlayAgainButton->Owner().Rect();
  Platform::LayoutRect& toMenu = ToMenuButton->Owner().Rect();
  if (beside && roomy) {
    Span(TitleTMP->Owner().Rect(), 0, 0.80f, 1, 1);
    Span(BodyTMP->Owner().Rect(), 0, 0.44f, 1, 0.78f);
    Span(BestTMP->Owner().Rect(), 0, 0.30f, 1, 0.42f);
    // The buttons end at 0.485 and start at 0.515, leaving 3% of the width between them.
    Span(playAgain, 0, 0, 0.485f, 0.2f);
    Span(toMenu, 0.515f, 0, 1, 0.2f);
  } else if (beside) {
    // Too narrow for two buttons in a row: one above the other.
    Span(TitleTMP->Owner().Rect(), 0, 0.86f, 1, 1);
    Span(BodyTMP->Owner().Rect(), 0, 0.58f, 1, 0.84f);
    Span(BestTMP->Owner().Rect(), 0, 0.46f, 1, 0.56f);
    Span(playAgain, 0, 0.21f, 1, 0.37f);
    Span(toMenu, 0, 0, 1, 0.16f);
  } else {
    // Here roomy changes nothing: texts take the left 56%, buttons start at 60%.
    Span(TitleTMP->Owner().Rect(), 0, 0.66f, 0.56f, 1);
    Span(BodyTMP->Owner().Rect(), 0, 0.22f, 0.56f, 0.66f);
    Span(BestTMP->Owner().Rect(), 0, 0, 0.56f, 0.22f);
    Span(playAgain, 0.6f, 0.54f, 1, 1);
    Span(toMenu, 0.6f, 0, 1, 0.46f);
  }
}

}  // namespace Scenes::Game::UI
