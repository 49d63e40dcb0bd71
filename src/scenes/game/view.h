// The play screen: shows and hides its parts and windows, makes the dragged copy of a piece,
// and answers where on the board a screen point lies. It decides nothing about play.
#pragma once

#include <utility>

#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "scenes/game/objects/jigsaw_piece.h"
#include "scenes/game/ui/box_look.h"
#include "scenes/game/ui/game.h"
#include "scenes/game/ui/game_complete.h"
#include "scenes/game/ui/play_keys.h"
#include "scenes/game/ui/progress.h"
#include "scenes/game/ui/settings.h"
#include "scenes/game/ui/timer.h"

namespace Scenes::Game {

class View : public Platform::Component {
 public:
  Platform::Ref<Platform::Button> SettingsButton;
  Platform::Ref<UI::Game> Game;
  Platform::Ref<UI::Timer> Timer;
  Platform::Ref<UI::GameComplete> GameComplete;
  Platform::Ref<UI::Settings> Settings;
  Platform::Ref<UI::BoxLook> BoxLook;
  Platform::Ref<UI::Progress> Progress;
  // Play with keys and its focus ring; may be absent.
  Platform::Ref<UI::PlayKeys> Keys;

  // The board rectangle's current width and height, in its own units.
  Platform::Vector2 PuzzleShape() const;
  Platform::SceneObject& PuzzleRT() const;
  Platform::SceneObject& PiecesRT() const;

  void SetView();
  void OpenSettingsWindow();
  void CloseSettingsWindow();
  // From the drop that completes the board on, the settings stay out of reach.
  void HideSettingsButton();
  // The finished picture stays on the board; the card takes the tray's place.
  void OpenCompletedWindow(int time);
  // The look at the box is out of reach while a window is open.
  void ShowBoxLookButton(bool show);
  // Back to play after a completion: tray, timer and settings button as at scene start.
  void CloseCompletedWindow();
  void ShowBackground(bool show);
  void ShowTimer(bool show);
  // A copy of `piece` on the board, last child (drawn above every placed piece), centred on
  // the pointer, with the board's piece size.
  Objects::JigsawPiece& CreateActivePiece(const Objects::JigsawPiece& piece);
  static Objects::JigsawPiece::PieceList CreatePieces(int numberOfPieces);

  bool IsPositionInPuzzleSpace(Platform::Vector2 position) const;
  std::pair<int, int> GetPieceIDFromPosition(Platform::Vector2 position) const;
  // Puts the centre of a board child at a screen point.
  void PlaceAtScreenPoint(Objects::JigsawPiece& piece, Platform::Vector2 screen) const;

 protected:
  void OnStart() override;
};

}  // namespace Scenes::Game
