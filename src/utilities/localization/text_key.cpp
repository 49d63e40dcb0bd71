/*
 * Lists the text keys in two groups, which LocalizationLibrary::ValidateJSON walks one after the
 * other to check a language's resource. A key left out of both lists still works in lookups, but a
 * resource that lacks it passes validation and the gap shows only when the text is asked for.
 */
#include "utilities/localization/text_key.h"

#include <array>

namespace Utilities::Localization {

std::span<const std::string_view> TextKey::GetAllKeys() {
  // Static, because the returned span only points at the array and must outlive the call. The
  // array's length is deduced from the list, so a new key needs no count changed here.
  static constexpr std::array kAllKeys = {
      APP_NAME,
      CONTINUE,
      NEW,
      LOAD,
      SETTINGS,
      QUIT,
      SHOW_TIMER,
      MUSIC_VOLUME,
      SFX_VOLUME,
      DIFFICULTY_EASY,
      DIFFICULTY_NORMAL,
      DIFFICULTY_HARD,
      BEST_TIME,
      SELECT_IMAGE_FROM_GALLERY,
      SELECT,
      TITLE,
      ENTER_TEXT,
      NUMBER_OF_PIECES,
      SHOW_BACKGROUND,
      START_GAME,
      RESET,
      SAVE,
      SAVE_AND_QUIT,
      TO_MENU,
      CONGRATULATIONS,
      CONGRATULATIONS_REGULAR,
      CONGRATULATIONS_BEST,
      NOTIFICATION_RATE_TITLE,
      NOTIFICATION_RATE_BODY,
      NOTIFICATION_RATE_NEGATIVE,
      NOTIFICATION_RATE_POSITIVE,
  };
  return kAllKeys;
}

std::span<const std::string_view> TextKey::GetAddedKeys() {
  // These keys are checked after the first group, in this order, so the order decides which of
  // several missing keys is reported.
  static constexpr std::array kAddedKeys = {
      PLAY_AGAIN,
      PAUSED,
      RESUME,
      CHOOSE_PICTURE,
      SET_UP_PUZZLE,
      PICTURE_NOT_OPENED,
      PICTURE_TOO_LARGE,
      PICTURE_NOT_FOUND,
      NO_FILE_DIALOG,
      OPENING_PICTURE,
      PUZZLE_DELETED,
      BOARD_CLEARED,
      UNDO,
      TRAY_ALL,
      TRAY_EDGES,
      TRAY_INSIDE,
      MIX_TRAY,
      HIDE_PLACED_PIECES,
      SHOW_WHEN_HOME,
      CHECK_PIECES,
      FIT_PICTURE,
      SAVE_FAILED,
      SAVE_FAILED_NO_SPACE,
      SAVE_FAILED_READ_ONLY,
      SAVE_KEPT_ASIDE,
      SAVE_PARTLY_KEPT_ASIDE,
      SAVE_NOT_OPENED,
      DATA_FOLDER_NOT_LOCKED,
      ALREADY_RUNNING,
      DIFFICULTY_EXPERT,
      DIFFICULTY_MASTER,
      DIFFICULTY_GRANDMASTER,
      LARGER_PUZZLES,
      LARGE_TRAY,
      TRAY_BY_COLOUR,
      REDUCE_MOTION,
      NO_PUZZLES_YET,
      PIECES_NOT_IN_PLACE,
      TRAY_NO_EDGES_LEFT,
      TRAY_NO_INSIDE_LEFT,
      CROP_PICTURE,
  };
  return kAddedKeys;
}

}  // namespace Utilities::Localization
