#include "scenes/game/ui/progress.h"

#include <string>

#include "platform/text/upper_case.h"
#include "scenes/game/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/ui_kit/notice.h"

namespace Scenes::Game::UI {

void Progress::OnUpdate() {
  const Model& model = *Application::S->Model;
  int placed = 0, wrong = 0;
  for (std::size_t row = 0; row < model.Puzzle.size(); ++row)
    for (std::size_t column = 0; column < model.Puzzle[row].size(); ++column)
      if (const Objects::JigsawPiece* piece = model.Puzzle[row][column].Get()) {
        ++placed;
        if (!piece->IsHomeIn(static_cast<int>(row), static_cast<int>(column))) ++wrong;
      }
  PlacedTMP->text = std::to_string(placed) + " / " + std::to_string(model.NumberOfPieces());
  // Said once each time the board fills up; a piece taken off and put back says it again.
  const bool fullAndWrong = placed > 0 && placed == model.NumberOfPieces() && wrong > 0;
  if (fullAndWrong && !fullAndWrong_) SayNotDone(wrong);
  fullAndWrong_ = fullAndWrong;
}

void Progress::SayNotDone(int wrong) {
  auto* notice = ::Utilities::UI::Notice::S.Get();
  ::Utilities::Manager::Manager* hub = ::Utilities::Manager::Manager::S.Get();
  if (notice == nullptr || hub == nullptr || hub->LocalizationManager == nullptr) return;
  auto& localization = *hub->LocalizationManager;
  // A full board holds every piece once, so a piece in a wrong cell always has a wrong partner;
  // a turned piece in its own cell can be the only one wrong.
  std::string text =
      localization.Get(wrong == 1 ? ::Utilities::Localization::TextKey::PIECE_NOT_IN_PLACE
                                  : ::Utilities::Localization::TextKey::PIECES_NOT_IN_PLACE);
  if (const auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(wrong));
  notice->Show(
      std::move(text), kFullBoardNoticeSeconds,
      ::Utilities::UI::Notice::Action{
          Platform::ToUpper(localization.Get(::Utilities::Localization::TextKey::CHECK_PIECES)),
          [] {
            if (Application::S) Application::S->Notify(Notification::CheckPieces);
          }});
}

}  // namespace Scenes::Game::UI
