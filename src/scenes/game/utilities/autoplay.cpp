#include "scenes/game/utilities/autoplay.h"

#include <cmath>

#include "platform/core/engine.h"
#include "scenes/game/application.h"

namespace Scenes::Game::Utilities {
namespace {
using Platform::PointerInput;

void Queue(PointerInput::Phase phase, Platform::Vector2 at) {
  Platform::Engine::Current().QueuePointer({phase, at});
}

Platform::Vector2 CentreOf(const Platform::SceneObject& object) {
  return object.Rect().ScreenBounds().Center();
}
}  // namespace

Platform::Vector2 Autoplay::CellOnScreen(std::pair<int, int> cell) const {
  const Platform::LayoutRect& board = Application::S->View->PuzzleRT().Rect();
  return board.LocalToScreen().Apply(Model::GetPieceLocalPosition(cell.first, cell.second));
}

// Where a piece taken off the board is dropped to go back to the tray: the tray's middle, or
// a screen corner when the tray lies over the board.
Platform::Vector2 Autoplay::TrayDrop() const {
  const View& view = *Application::S->View;
  const Platform::Vector2 tray = CentreOf(view.Game->PiecesHolder->Owner());
  return view.IsPositionInPuzzleSpace(tray) ? Platform::Vector2{2, 2} : tray;
}

bool Autoplay::ChooseMisplaced() {
  Model& model = *Application::S->Model;
  for (int row = 0; row < static_cast<int>(model.Puzzle.size()); ++row)
    for (int column = 0; column < static_cast<int>(model.Puzzle[row].size()); ++column) {
      Objects::JigsawPiece* piece = model.Puzzle[row][column].Get();
      if (piece == nullptr || piece->IsHomeIn(row, column)) continue;
      const auto [homeRow, homeColumn] = piece->Position;
      StartDrag(CentreOf(piece->Owner()), model.IsPositionOccupied(homeRow, homeColumn)
                                              ? TrayDrop()
                                              : CellOnScreen(piece->Position));
      return true;
    }
  return false;
}

void Autoplay::StartDrag(Platform::Vector2 from, Platform::Vector2 to) {
  from_ = from;
  to_ = to;
  Queue(PointerInput::Phase::Down, from_);
  frame_ = 0;
  phase_ = Phase::Drag;
}

void Autoplay::StartTap(Platform::Vector2 at) {
  from_ = at;
  to_ = at;
  Queue(PointerInput::Phase::Down, at);
  phase_ = Phase::TapUp;
}

void Autoplay::Choose() {
  Controller& controller = *Application::S->Controller;
  if (!controller.PuzzleIsInteractable() || controller.ActivePiece() != nullptr) return;
  // A piece in another piece's cell would keep that piece out for ever: each goes to its own
  // cell first, or back to the tray when that cell is taken.
  if (ChooseMisplaced()) return;
  Model& model = *Application::S->Model;
  UI::GamePiecesHolder& tray = *Application::S->View->Game->PiecesHolder;
  const int page = tray.CurrentPage();
  // The first piece, in tray order, that is not yet on the board.
  for (int i = 0; i < static_cast<int>(model.PiecesAvailable.size()); ++i) {
    Objects::JigsawPiece* piece = model.PiecesAvailable[i].Get();
    if (piece == nullptr || piece->IsSelected) continue;
    const int piecePage = tray.PageOf(*piece);
    if (piecePage < 0) continue;
    if (piecePage != page) {
      const bool forward = piecePage > page;
      arrow_ = CentreOf((forward ? tray.RightButton : tray.LeftButton)->Owner());
      phase_ = forward ? Phase::PageUp : Phase::PageDown;
      return;
    }
    // The first tap picks the piece, each next one turns it a quarter.
    if (piece->Turn != 0) return StartTap(CentreOf(piece->Owner()));
    StartDrag(CentreOf(piece->Owner()), CellOnScreen(piece->Position));
    return;
  }
  // A filter that deals none of the pieces still to place (the edges, once the border is
  // laid) would leave nothing to play: its All chip is tapped, as a player would.
  if (tray.RanOut() && tray.AllChip && tray.AllChip->Owner().ActiveInHierarchy())
    StartTap(CentreOf(tray.AllChip->Owner()));
}

void Autoplay::Pause() {
  wait_ = Fast ? kFastPauseFrames : kPauseFrames;
  // The fast pace chooses the next piece on the next frame, once the release is delivered.
  phase_ = wait_ > 0 ? Phase::Wait : Phase::Choose;
}

void Autoplay::OnUpdate() {
  if (!Enabled) return;
  // Its steps and pauses are counted in frames: the loop must not sleep between them.
  Owner().GetEngine().RequestFrameWithin(0);
  switch (phase_) {
    case Phase::Choose:
      Choose();
      break;
    case Phase::Drag: {
      ++frame_;
      const int frames = Fast ? kFastDragFrames : kDragFrames;
      const float t = static_cast<float>(frame_) / frames;
      const float eased = t * t * (3 - 2 * t);
      Queue(PointerInput::Phase::Move, Platform::Lerp(from_, to_, eased));
      if (frame_ < frames) break;
      // At the fast pace the release follows the last move in the same frame's input.
      if (!Fast) {
        phase_ = Phase::Release;
        break;
      }
      [[fallthrough]];
    }
    case Phase::Release:
    case Phase::TapUp:
      Queue(PointerInput::Phase::Up, to_);
      Pause();
      break;
    case Phase::PageUp:
    case Phase::PageDown:
      Queue(PointerInput::Phase::Down, arrow_);
      Queue(PointerInput::Phase::Up, arrow_);
      Pause();
      break;
    case Phase::Wait:
      if (--wait_ <= 0) phase_ = Phase::Choose;
      break;
  }
}

}  // namespace Scenes::Game::Utilities
