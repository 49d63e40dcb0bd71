#include "scenes/game/ui/game_pieces_holder.h"

#include "scenes/game/application.h"
#include "utilities/manager/manager.h"

namespace Scenes::Game::UI {

const Objects::JigsawPiece::PieceList& GamePiecesHolder::PiecesAvailable() {
  return Application::S->Model->PiecesAvailable;
}

int GamePiecesHolder::TotalPages() {
  return static_cast<int>(PiecesAvailable().size()) / piecesPerPage;
}

void GamePiecesHolder::SetCurrentPage(int page) {
  _currentPage = page;
  SetPage(page);
  SetActiveButtons(page);
}

void GamePiecesHolder::Set() {
  SetButtons();
  _currentPage = 0;
  SetPage(0);
  SetActiveButtons(0);
}

void GamePiecesHolder::SetButtons() {
  LeftButton->AddListener([this] {
    ::Utilities::Manager::Manager::S->SoundManager->PlayButtonClick();
    StepPage(-1);
  });
  RightButton->AddListener([this] {
    ::Utilities::Manager::Manager::S->SoundManager->PlayButtonClick();
    StepPage(+1);
  });
}

void GamePiecesHolder::StepPage(int delta) {
  _currentPage += delta;
  SetPage(_currentPage);
  SetActiveButtons(_currentPage);
}

void GamePiecesHolder::ToTheLeft() {
  StepPage(-1);
}
void GamePiecesHolder::ToTheRight() {
  StepPage(+1);
}

void GamePiecesHolder::SetPage(int page) {
  const auto& pieces = PiecesAvailable();
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    if (Objects::JigsawPiece* piece = pieces[i].Get())
      piece->Owner().SetActive(page * piecesPerPage <= i &&
                               i < page * piecesPerPage + piecesPerPage);
  }
}

void GamePiecesHolder::SetActiveButtons(int currentPage) {
  LeftButton->interactable = currentPage > 0;
  RightButton->interactable = currentPage < TotalPages() - 1;
}

}  // namespace Scenes::Game::UI
