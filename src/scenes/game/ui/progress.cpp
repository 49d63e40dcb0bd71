/*
 * Recounts the filled cells of the model's grid on every update and rewrites the label, so placing
 * or removing a piece needs no call here.
 */
#include "scenes/game/ui/progress.h"

#include <string>

#include "scenes/game/application.h"

namespace Scenes::Game::UI {

void Progress::OnUpdate() {
  const Model& model = *Application::S->Model;
  int placed = 0;
  for (const auto& row : model.Puzzle)
    for (const auto& cell : row)
      if (cell) ++placed;
  PlacedTMP->text = std::to_string(placed) + " / " + std::to_string(model.NumberOfPieces());
}

}  // namespace Scenes::Game::UI
