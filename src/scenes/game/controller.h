// Carries out every command of the play scene: builds the board, picks pieces up and drops
// them, saves, resets, and runs the completion.
#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "scenes/game/notification.h"
#include "scenes/game/objects/jigsaw_piece.h"
#include "scenes/game/ui/piece_marks.h"
#include "scenes/game/utilities/finger_ride.h"
#include "scenes/game/utilities/time_controller.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/extensions/notification_data.h"
#include "utilities/pieces/piece_turns.h"

namespace Scenes::Game {

class Controller : public Platform::Component {
 public:
  Platform::Ref<Utilities::TimeController> TimeController;
  // The home glow and the check's marks; may be absent.
  Platform::Ref<UI::PieceMarks> Marks;

  void OnNotification(Notification p_event, Platform::Object* p_target,
                      const ::Utilities::Extensions::NotificationData& p_data);

  // Builds the board before the first frame.
  void CreateScene();
  void OpenSettingsWindow();
  void CloseSettingsWindow();
  void SaveAndToMenu();
  void ToMenu();
  void Save();
  void SaveAndQuit();
  // Clears the board at one press and offers to undo it.
  void Reset();
  // After a completion: a new cut of the same picture, the timer from zero.
  void PlayAgain();
  // Puts back a board and its time as they were before a reset, and writes them; and the
  // pieces' turns, when they turn.
  void UndoReset(const ::Utilities::Data::PieceGridView& board, int time,
                 ::Utilities::Pieces::PieceTurns turns = {});
  void PuzzleIsComplete();
  void ReleaseActivePiece();
  void PieceIsSelected(Objects::JigsawPiece& piece);
  static void ToMenuWithoutSaving();
  static void ShowTimer(bool show);
  static void ShowBackground(bool show);
  static void DeselectPiece(const Objects::JigsawPiece& piece);
  // The tray and play choices, stored in the preferences.
  static void MixTray(bool mix);
  static void HidePlacedPieces(bool hide);
  static void ShowWhenHome(bool show);
  // Closes the settings window and marks, for two seconds, every piece in a wrong cell.
  void CheckPieces();
  // The completion sequence (not started).
  Platform::Sequence PuzzleCompleteAnimation();

  bool PuzzleIsInteractable() const { return puzzleIsInteractable_; }
  Objects::JigsawPiece* ActivePiece() const { return activePiece_.Get(); }
  Objects::JigsawPiece* SelectedPiece() const { return selectedPiece_.Get(); }
  // The tray piece a tap has picked: lifted and lit in the tray until a tap on a board cell
  // puts it there, or a tap on the tray or on itself puts it back.
  Objects::JigsawPiece* HeldPiece() const { return heldPiece_.Get(); }
  // Picks a tray piece as a tap does (another held piece goes back), or puts it back.
  void HoldPiece(Objects::JigsawPiece& piece);
  void PutBackHeldPiece();
  // Puts the held piece into (row, column) as a drop there would; returns whether it went in.
  bool PlaceHeldPiece(int row, int column);
  // Takes the piece lying in (row, column) back to the tray, as a tap on it does.
  void TakeBackPiece(int row, int column);
  // Turns a tray piece a quarter clockwise, on a puzzle whose pieces turn (a second tap on the
  // held piece, or the R key); returns whether it turned.
  bool TurnPiece(Objects::JigsawPiece& piece);

  // How far (screen pixels) a press may move and still count as a tap.
  static constexpr float kTapSlop = 12;

 protected:
  // The drag: the copy follows the pointer; the release drops it or sends it back.
  void OnUpdate() override;
  // Ending the app during play keeps the board and its time, as the save button does; a
  // completed puzzle has already been stored and is not saved again.
  void OnQuit() override;
  // The window lost the focus: the board and its time go to the progress journal.
  void OnPause() override;

 private:
  // Keeps the board and the play time so far in the progress journal (after every drop), so
  // that a game killed in the background loses nothing but the seconds since.
  void KeepProgress();
  // Drops the dragged copy into the free cell (row, column).
  void DropActivePiece(int row, int column);
  // A press and release without moving that picked up a piece: the piece is held by the tap
  // instead of dropped, or a tap on a placed piece while one is held leaves both as they were.
  bool TapOnPiece();
  // A tap that picked up nothing, while a piece is held.
  void TapWhileHolding(Platform::Vector2 at);
  // Ends the pick-up of the current press: the copy goes, the touched piece is as before it.
  void CancelActivePiece();
  // Where the dragged copy is drawn, and dropped, for the pointer at `pointer`.
  Platform::Vector2 DrawnAt(Platform::Vector2 pointer) const;

  bool puzzleIsInteractable_ = false;
  Platform::Ref<Objects::JigsawPiece> activePiece_;
  Platform::Ref<Objects::JigsawPiece> selectedPiece_;
  Platform::Ref<Objects::JigsawPiece> heldPiece_;
  // The current press: where it went down and whether it has moved past the tap slop.
  Platform::Vector2 pressAt_;
  bool pressMoved_ = false;
  bool pressFoundHeld_ = false;
  Utilities::FingerRide ride_;
  Platform::SequenceHandle puzzleCompleteSequence;
  bool completed_ = false;
};

}  // namespace Scenes::Game
