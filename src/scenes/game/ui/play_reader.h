// The play screen in a screen reader's words: where the play keys' focus is (a tray piece, a
// board cell or a control), what a picked piece is, and where a dropped one went and whether it
// is home, with how many pieces lie on the board.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "scenes/game/objects/jigsaw_piece.h"
#include "scenes/game/ui/play_keys.h"
#include "utilities/accessibility/control_words.h"

namespace Scenes::Game::UI {

class PlayReader : public Platform::Component {
 public:
  Platform::Ref<PlayKeys> Keys;

  // The words for a piece whose home is `piece`'s: its kind, colour and part of the picture.
  static std::string PieceWords(const Objects::JigsawPiece& piece);

 protected:
  void OnUpdate() override;

 private:
  void ReadDrop();
  void ReadFocus();

  std::vector<bool> occupied_;  // the board's cells, row-major, as the last frame left them
  Platform::Ref<Objects::JigsawPiece> hand_;
  ::Utilities::Accessibility::ControlFocusCache controls_;
  bool shown_ = false;
  std::string last_;
};

}  // namespace Scenes::Game::UI
