// The commands of the Game scene's interface, sent through Application::S->Notify.
#pragma once

namespace Scenes::Game {

enum class Notification : int {
  OpenSettingsWindow = 0,
  CloseSettingsWindow = 1,
  ToMenu = 2,
  ToMenuWithoutSaving = 3,
  SaveAndToMenu = 4,
  ShowTimer = 5,
  ShowBackground = 6,
  PieceIsSelected = 7,
  PuzzleIsComplete = 8,
  Reset = 9,
  Save = 10,
  SaveAndQuit = 11,
  // The completion window's second button: the same board again, from an empty board.
  PlayAgain = 12,
  // The tray and play choices of the settings window (element 0: bool, the new state).
  MixTray = 13,
  HidePlacedPieces = 14,
  ShowWhenHome = 15,
  // Closes the settings window and marks the pieces lying in wrong cells.
  CheckPieces = 16,
};

}  // namespace Scenes::Game
