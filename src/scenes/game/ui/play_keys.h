// Play with keys alone. Tab and Shift+Tab move the focus ring through the tray, the board and
// the play screen's controls; on the tray and the board the arrows move it over the pieces and
// the cells. Enter or Space picks the focused tray piece and then puts it into the focused cell
// (on a placed piece, with nothing picked, it takes that piece back to the tray); Escape puts
// the picked piece back; Page Up and Page Down turn the tray's pages; R turns the picked piece
// (or the focused tray piece) a quarter, on a puzzle whose pieces turn. The board pans to keep
// the focused cell in view. The ring shows from the first key and hides at a pointer press.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/input/frame_input.h"
#include "platform/math/rect.h"
#include "platform/ui/focus_ring.h"
#include "scenes/game/objects/jigsaw_piece.h"

namespace Scenes::Game::UI {

class PlayKeys : public Platform::Component {
 public:
  enum class Stop { None, Tray, Board, Control };

  Platform::Ref<Platform::FocusRing> Ring;

  Stop Focus() const { return stop_; }
  // The focused tray piece (on the tray stop), and the focused cell (on the board stop).
  Objects::JigsawPiece* FocusedPiece() const;
  std::pair<int, int> FocusedCell() const { return {row_, column_}; }
  // The focused button or switch (on the control stop).
  Platform::SceneObject* FocusedControl() const;

 protected:
  void OnUpdate() override;

 private:
  // The pieces the tray shows now, in the order it lays them out.
  std::vector<Objects::JigsawPiece*> ShownPieces() const;
  // The play screen's buttons and switches that can be pressed now, in reading order.
  std::vector<Platform::SceneObject*> Controls() const;
  void OnKey(Platform::Key key);
  void Tab(int step);
  void Move(int dx, int dy);
  void Press();
  void TurnPage(int step);
  void Turn();
  void FocusTray();
  void ShowRing();
  Platform::Rect CellOnScreen(int row, int column) const;

  Stop stop_ = Stop::None;
  int trayIndex_ = 0;
  int row_ = 0;
  int column_ = 0;
  int control_ = 0;
};

}  // namespace Scenes::Game::UI
