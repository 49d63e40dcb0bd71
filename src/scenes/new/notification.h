// The commands of the New scene's interface, sent through Application::S->Notify.
#pragma once

namespace Scenes::New {

enum class Notification : int {
  ToMenu = 0,
  StartGame = 1,
  SelectPresetImage = 2,
  SelectImage = 3,
  ValidateCrop = 4,
  ManipulateImage = 5,
  Magnify = 6,
  SetTitle = 7,
  SetSize = 8,
  SetShowBackground = 9,
  SetTurnPieces = 10,
};

}  // namespace Scenes::New
