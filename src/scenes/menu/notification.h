// The commands of the Menu scene's interface, sent through Application::S->Notify.
#pragma once

namespace Scenes::Menu {

enum class Notification : int {
  Continue,
  ToNewWindow,
  ToLoadWindow,
  Load,
  DeletePuzzleData,
  ToSettingsWindow,
  MusicVolumeChanged,
  SFXVolumeChanged,
  ShowTime,
  LargerPuzzles,
  LargeTray,
  ReduceMotion,
  TableColour,
  TrayOnLeft,
  Vibration,
  ToMenu,
  QuitApplication,
};

}  // namespace Scenes::Menu
