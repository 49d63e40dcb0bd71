/*
 * Receives the menu scene's notifications in one switch, unpacks their data and hands each to a
 * small static method. Those methods hold no state of their own: they act through the shared
 * Manager hub, the preferences store and the scene's View. Commands that leave for play settle
 * which puzzle is current before loading the scene. Deleting is the one command with a second
 * half, since it records enough about the puzzle beforehand for UndoDelete to put it back later.
 */
#include "scenes/menu/controller.h"

#include <algorithm>
#include <string>

#include "platform/device/links.h"
#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "scenes/menu/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/scene_management/custom_scene_manager.h"
#include "utilities/ui_kit/undo_offer.h"

namespace Scenes::Menu {
namespace {

using ::Utilities::Extensions::DataAt;
using ::Utilities::SceneManagement::SceneName;
using PuzzleRecord = std::shared_ptr<::Utilities::Data::PuzzleData>;

::Utilities::Manager::Manager& Hub() {
  return *::Utilities::Manager::Manager::S;
}
View& TheView() {
  return *Application::S->View;
}

}  // namespace

void Controller::OnNotification(Notification p_event, Platform::Object* /*p_target*/,
                                const ::Utilities::Extensions::NotificationData& p_data) {
  switch (p_event) {
    case Notification::Continue:
      return Continue();
    case Notification::ToNewWindow:
      return ToNewScene();
    case Notification::ToLoadWindow:
      return ToLoadWindow();
    case Notification::Load:
      return Load(DataAt<PuzzleRecord>(p_data));
    case Notification::DeletePuzzleData:
      return DeletePuzzleData(DataAt<PuzzleRecord>(p_data));
    case Notification::ToSettingsWindow:
      return ToSettingsWindow();
    case Notification::MusicVolumeChanged:
      return MusicVolumeChanged(DataAt<float>(p_data));
    case Notification::SFXVolumeChanged:
      return SFXVolumeChanged(DataAt<float>(p_data));
    case Notification::ShowTime:
      return ShowTime(DataAt<bool>(p_data));
    case Notification::LargerPuzzles:
      return LargerPuzzles(DataAt<bool>(p_data));
    case Notification::LargeTray:
      return LargeTray(DataAt<bool>(p_data));
    case Notification::ReduceMotion:
      return ReduceMotion(DataAt<bool>(p_data));
    case Notification::TableColour:
      return TableColour(DataAt<int>(p_data));
    case Notification::TrayOnLeft:
      return TrayOnLeft(DataAt<bool>(p_data));
    case Notification::Vibration:
      return Vibration(DataAt<bool>(p_data));
    case Notification::ToMenu:
      return ToMenu();
    case Notification::QuitApplication:
      return QuitApplication();
  }
  // Each case above returns, so this is reached only by a value that has no case. A new
  // notification therefore needs its own case, or sending it throws.
  throw Platform::ArgumentOutOfRangeError("p_event", std::to_string(static_cast<int>(p_event)));
}

void Controller::Set() {
  TheView().ToMenuWindow();
}

void Controller::Continue() {
  // Without a current puzzle the play scene would have nothing to continue, so the menu stays open
  // and only the log tells of it.
  if (!Hub().DataManager->CurrentExists()) {
    Platform::Log::Error("No current puzzle data found.");
    return;
  }
  Hub().SceneManager->LoadScene(SceneName::Game);
}

void Controller::ToNewScene() {
  Hub().SceneManager->LoadScene(SceneName::New);
}

void Controller::ToLoadWindow() {
  TheView().ToLoadWindow();
}

void Controller::Load(const PuzzleRecord& data) {
  // The puzzle is loaded before the scene change, so that the play scene starts on it. The record
  // must not be null, as its guid is read here.
  Hub().DataManager->LoadPuzzle(data->guid);
  Hub().SceneManager->LoadScene(SceneName::Game);
}

// Place and current state are noted before DeletePuzzle, because afterwards the list no longer
// tells them. With puzzles A, B, C and B current, deleting B notes index 1 and B as current;
// undoing passes both to RestorePuzzle.
void Controller::DeletePuzzleData(const PuzzleRecord& data) {
  ::Utilities::Data::DataManager& manager = *Hub().DataManager;
  const auto& puzzles = manager.Puzzles();
  const auto found = std::find(puzzles.begin(), puzzles.end(), data);
  // A null record never counts as listed, even if the search matched one. When nothing is found
  // the index equals the list's size, but it is then not used.
  const bool listed = found != puzzles.end() && data;
  const std::size_t index = static_cast<std::size_t>(found - puzzles.begin());
  const auto current = manager.Data().currentPuzzle;
  // Compared by guid, whereas the search above compares pointers, so a separate record object of
  // the same puzzle still counts as current.
  const bool wasCurrent = current && data && current->guid == data->guid;
  manager.DeletePuzzle(data);
  TheView().Load->Refresh();
  // The panel behind the browser offers only what is still there to continue or browse.
  TheView().Menu->SetActiveButtons();
  // Both panels have been refreshed by now; a record that was not in the list has no place to
  // return to, so no undo is offered.
  if (!listed) return;
  // One press deletes; the notice offers the way back for a few seconds, while this menu is open.
  Platform::Ref<Application> menu = Application::S;
  ::Utilities::UI::Kit::OfferUndo(::Utilities::Localization::TextKey::PUZZLE_DELETED,
                                  [menu, data, index, current = wasCurrent ? current : nullptr] {
                                    // The notice can outlive the scene, so the hub reference is
                                    // tested at the moment of undoing. The captured shared pointer
                                    // keeps the deleted record alive until then, and a null
                                    // current means that the puzzle was not the current one.
                                    if (menu) UndoDelete(data, index, current);
                                  });
}

void Controller::UndoDelete(const PuzzleRecord& data, std::size_t index,
                            const PuzzleRecord& current) {
  Hub().DataManager->RestorePuzzle(data, index, current);
  // The same two refreshes as after a deletion, so that the list and the menu's buttons both take
  // the returned puzzle into account.
  TheView().Load->Refresh();
  TheView().Menu->SetActiveButtons();
}

void Controller::ToSettingsWindow() {
  TheView().ToSettingsWindow();
}

void Controller::ShowTime(bool show) {
  // Stored through the DataManager like the volumes, while the switches below go through
  // PreferencesStore::Change, each with a function that writes its single field and leaves the
  // others alone.
  Hub().DataManager->SetShowTimer(show);
}

void Controller::LargerPuzzles(bool offered) {
  ::Utilities::Preferences::PreferencesStore::Change(
      [offered](::Utilities::Preferences::Preferences& p) { p.largerPuzzles = offered; });
}

void Controller::LargeTray(bool large) {
  ::Utilities::Preferences::PreferencesStore::Change(
      [large](::Utilities::Preferences::Preferences& p) { p.largeTray = large; });
}

void Controller::ReduceMotion(bool reduce) {
  ::Utilities::Preferences::PreferencesStore::Change(
      [reduce](::Utilities::Preferences::Preferences& p) { p.reduceMotion = reduce; });
}

void Controller::TableColour(int colour) {
  // A colour this build does not have changes nothing.
  if (colour < 0 || colour >= ::Utilities::Preferences::kTableColours) return;
  ::Utilities::Preferences::PreferencesStore::Change(
      [colour](::Utilities::Preferences::Preferences& p) {
        // The range check above makes this cast sound: only 0 to kTableColours - 1 get here.
        p.tableColour = static_cast<::Utilities::Preferences::TableColour>(colour);
      });
}

void Controller::TrayOnLeft(bool left) {
  ::Utilities::Preferences::PreferencesStore::Change(
      [left](::Utilities::Preferences::Preferences& p) { p.trayOnLeft = left; });
}

void Controller::Vibration(bool on) {
  ::Utilities::Preferences::PreferencesStore::Change(
      [on](::Utilities::Preferences::Preferences& p) { p.vibration = on; });
}

void Controller::MusicVolumeChanged(float volume) {
  // Clamped once, so that the volume heard and the volume stored are the same: 1.4 becomes 1 in
  // both, and -0.2 becomes 0.
  const float v = std::clamp(volume, 0.0f, 1.0f);
  Hub().SoundManager->SetMusicVolume(v);
  Hub().DataManager->SetMusicVolume(v);
}

void Controller::SFXVolumeChanged(float volume) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  Hub().SoundManager->SetSFXVolume(v);
  Hub().DataManager->SetSFXVolume(v);
}

void Controller::ToMenu() {
  TheView().ToMenuWindow();
}

void Controller::QuitApplication() {
  Platform::Device::Quit();
}

}  // namespace Scenes::Menu
