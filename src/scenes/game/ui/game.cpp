/*
 * Hands the model's picture to both the background and the completion image, deals the tray, and
 * keeps the completion group invisible until its fade runs.
 */
#include "scenes/game/ui/game.h"

#include "platform/tween/tween.h"
#include "scenes/game/application.h"

namespace Scenes::Game::UI {

void Game::Set() {
  const auto& picture = Application::S->Model->PuzzleSprite;
  BackgroundImage->sprite = picture;
  PuzzleCompleteImage->sprite = picture;
  PuzzleCompleteCG->alpha = 0;
  PiecesHolder->Set();
}

Platform::Sequence Game::PuzzleCompleteAnimation() {
  return Platform::Tween::Fade(*PuzzleCompleteCG, 1.0f, puzzleCompleteDuration);
}

}  // namespace Scenes::Game::UI
