// Carries out every command of the menu scene: leaves for the play or creation scene, opens and
// closes the browser and the settings window, deletes puzzles, and stores the settings.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/component.h"
#include "scenes/menu/notification.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/extensions/notification_data.h"

namespace Scenes::Menu {

class Controller : public Platform::Component {
 public:
  // Element 0 of `p_data` is read as the type the command carries: a PuzzleData record for Load
  // and DeletePuzzleData, a float for the volumes, an int (a TableColour) for TableColour, a
  // bool for ShowTime, LargerPuzzles, LargeTray, ReduceMotion, TrayOnLeft and Vibration.
  void OnNotification(Notification p_event, Platform::Object* p_target,
                      const ::Utilities::Extensions::NotificationData& p_data);

  // Starts the scene on the menu panel (one frame after the scene starts).
  static void Set();
  static void Continue();
  static void ToNewScene();
  static void ToLoadWindow();
  static void Load(const std::shared_ptr<::Utilities::Data::PuzzleData>& data);
  // Deletes at one press and offers to undo it.
  static void DeletePuzzleData(const std::shared_ptr<::Utilities::Data::PuzzleData>& data);
  // Puts a deleted puzzle back where it was in the list, current again if it was.
  static void UndoDelete(const std::shared_ptr<::Utilities::Data::PuzzleData>& data,
                         std::size_t index,
                         const std::shared_ptr<::Utilities::Data::PuzzleData>& current);
  static void ToSettingsWindow();
  static void ShowTime(bool show);
  // The two play choices kept in the preferences: the larger sizes offered, the large tray.
  static void LargerPuzzles(bool offered);
  static void LargeTray(bool large);
  static void ReduceMotion(bool reduce);
  static void TableColour(int colour);
  static void TrayOnLeft(bool left);
  static void Vibration(bool on);
  // The volume is clamped to 0..1, heard at once and stored.
  static void MusicVolumeChanged(float volume);
  static void SFXVolumeChanged(float volume);
  static void ToMenu();
  static void QuitApplication();

 protected:
  void OnStart() override { Set(); }
};

}  // namespace Scenes::Menu
