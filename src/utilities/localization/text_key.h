// The keys of every fixed text the player reads; every language resource holds all of them.
#pragma once

#include <span>
#include <string_view>

namespace Utilities::Localization {

class TextKey {
 public:
  TextKey() = delete;

  static constexpr std::string_view APP_NAME = "app_name";
  static constexpr std::string_view CONTINUE = "continue";
  static constexpr std::string_view NEW = "new";
  static constexpr std::string_view LOAD = "load";
  static constexpr std::string_view SETTINGS = "settings";
  static constexpr std::string_view QUIT = "quit";
  static constexpr std::string_view SHOW_TIMER = "show_timer";
  static constexpr std::string_view MUSIC_VOLUME = "music_volume";
  static constexpr std::string_view SFX_VOLUME = "sfx_volume";
  static constexpr std::string_view DIFFICULTY_EASY = "difficulty_easy";
  static constexpr std::string_view DIFFICULTY_NORMAL = "difficulty_normal";
  static constexpr std::string_view DIFFICULTY_HARD = "difficulty_hard";
  static constexpr std::string_view BEST_TIME = "best_time";
  static constexpr std::string_view SELECT_IMAGE_FROM_GALLERY = "select_image_from_gallery";
  static constexpr std::string_view SELECT = "select";
  static constexpr std::string_view TITLE = "title";
  static constexpr std::string_view ENTER_TEXT = "enter_text";
  static constexpr std::string_view NUMBER_OF_PIECES = "number_of_pieces";
  static constexpr std::string_view SHOW_BACKGROUND = "show_background";
  static constexpr std::string_view START_GAME = "start_game";
  static constexpr std::string_view RESET = "reset";
  static constexpr std::string_view SAVE = "save";
  static constexpr std::string_view SAVE_AND_QUIT = "save_and_quit";
  static constexpr std::string_view TO_MENU = "to_menu";
  static constexpr std::string_view CONGRATULATIONS = "congratulations";
  static constexpr std::string_view CONGRATULATIONS_REGULAR = "congratulations_regular";
  static constexpr std::string_view CONGRATULATIONS_BEST = "congratulations_best";
  static constexpr std::string_view NOTIFICATION_RATE_TITLE = "notification_rate_title";
  static constexpr std::string_view NOTIFICATION_RATE_BODY = "notification_rate_body";
  static constexpr std::string_view NOTIFICATION_RATE_NEGATIVE = "notification_rate_negative";
  static constexpr std::string_view NOTIFICATION_RATE_POSITIVE = "notification_rate_positive";

  // The 31 keys above, in the order they are declared.
  static std::span<const std::string_view> GetAllKeys();

  // Texts the game shows beyond the 31: window headings and controls, notices. Every resource
  // holds these too. New keys are appended here and to GetAddedKeys.
  static constexpr std::string_view PLAY_AGAIN = "play_again";
  static constexpr std::string_view PAUSED = "paused";
  static constexpr std::string_view RESUME = "resume";
  static constexpr std::string_view CHOOSE_PICTURE = "choose_picture";
  static constexpr std::string_view SET_UP_PUZZLE = "set_up_puzzle";
  static constexpr std::string_view PICTURE_NOT_OPENED = "picture_not_opened";
  static constexpr std::string_view PICTURE_TOO_LARGE = "picture_too_large";
  static constexpr std::string_view PICTURE_NOT_FOUND = "picture_not_found";
  static constexpr std::string_view NO_FILE_DIALOG = "no_file_dialog";
  // Left on the browser page once the game has ended, which a page cannot close.
  static constexpr std::string_view PAGE_CLOSED = "page_closed";
  // Shown with a spinner while a chosen picture takes a while to open.
  static constexpr std::string_view OPENING_PICTURE = "opening_picture";
  static constexpr std::string_view PUZZLE_DELETED = "puzzle_deleted";
  static constexpr std::string_view BOARD_CLEARED = "board_cleared";
  static constexpr std::string_view UNDO = "undo";
  static constexpr std::string_view TRAY_ALL = "tray_all";
  static constexpr std::string_view TRAY_EDGES = "tray_edges";
  static constexpr std::string_view TRAY_INSIDE = "tray_inside";
  static constexpr std::string_view MIX_TRAY = "mix_tray";
  static constexpr std::string_view HIDE_PLACED_PIECES = "hide_placed_pieces";
  static constexpr std::string_view SHOW_WHEN_HOME = "show_when_home";
  static constexpr std::string_view CHECK_PIECES = "check_pieces";
  static constexpr std::string_view FIT_PICTURE = "fit_picture";
  // A save that failed: the reason when it is known, else the plain message.
  static constexpr std::string_view SAVE_FAILED = "save_failed";
  static constexpr std::string_view SAVE_FAILED_NO_SPACE = "save_failed_no_space";
  static constexpr std::string_view SAVE_FAILED_READ_ONLY = "save_failed_read_only";
  // The save file could not be read (or some of its puzzles could not), and is kept under the
  // name that follows the text; or it could not be opened, and is not written over.
  static constexpr std::string_view SAVE_KEPT_ASIDE = "save_kept_aside";
  static constexpr std::string_view SAVE_PARTLY_KEPT_ASIDE = "save_partly_kept_aside";
  static constexpr std::string_view SAVE_NOT_OPENED = "save_not_opened";
  // The data folder's lock could not be taken for another reason than a running copy.
  static constexpr std::string_view DATA_FOLDER_NOT_LOCKED = "data_folder_not_locked";
  // A second copy of the game started on the same data folder.
  static constexpr std::string_view ALREADY_RUNNING = "already_running";
  // The ratings of the three larger sizes, the switches that offer them and the large tray, and
  // the tray's order by colour.
  static constexpr std::string_view DIFFICULTY_EXPERT = "difficulty_expert";
  static constexpr std::string_view DIFFICULTY_MASTER = "difficulty_master";
  static constexpr std::string_view DIFFICULTY_GRANDMASTER = "difficulty_grandmaster";
  static constexpr std::string_view LARGER_PUZZLES = "larger_puzzles";
  static constexpr std::string_view LARGE_TRAY = "large_tray";
  static constexpr std::string_view TRAY_BY_COLOUR = "tray_by_colour";
  // The switch for less motion on screen.
  static constexpr std::string_view REDUCE_MOTION = "reduce_motion";
  // The table's colour, the tray's side and the buzz of a piece going home.
  static constexpr std::string_view TABLE_COLOUR = "table_colour";
  static constexpr std::string_view TRAY_ON_LEFT = "tray_on_left";
  static constexpr std::string_view VIBRATION = "vibration";

  // The browser with nothing saved.
  static constexpr std::string_view NO_PUZZLES_YET = "no_puzzles_yet";
  // A full board that is not done; "{0}" is the number of pieces in a wrong cell.
  static constexpr std::string_view PIECES_NOT_IN_PLACE = "pieces_not_in_place";
  // The same for a single piece (a turned piece in its own cell).
  static constexpr std::string_view PIECE_NOT_IN_PLACE = "piece_not_in_place";
  // The creation screen's switch for turning pieces, and what a saved puzzle's entry says of it.
  static constexpr std::string_view TURN_PIECES = "turn_pieces";
  static constexpr std::string_view PIECES_TURN = "pieces_turn";
  // A tray filter with no piece left to place.
  static constexpr std::string_view TRAY_NO_EDGES_LEFT = "tray_no_edges_left";
  static constexpr std::string_view TRAY_NO_INSIDE_LEFT = "tray_no_inside_left";
  // The heading over the crop frame.
  static constexpr std::string_view CROP_PICTURE = "crop_picture";

  // What a screen reader says: the kinds of control, a piece's kind, colour and part of the
  // picture, a cell, a drop; and names for the controls that show only an icon.
  static constexpr std::string_view READER_BUTTON = "reader_button";
  static constexpr std::string_view READER_SWITCH_ON = "reader_switch_on";
  static constexpr std::string_view READER_SWITCH_OFF = "reader_switch_off";
  static constexpr std::string_view READER_OPTION_ON = "reader_option_on";
  static constexpr std::string_view READER_OPTION_OFF = "reader_option_off";
  static constexpr std::string_view READER_CORNER_PIECE = "reader_corner_piece";
  static constexpr std::string_view READER_EDGE_PIECE = "reader_edge_piece";
  static constexpr std::string_view READER_INSIDE_PIECE = "reader_inside_piece";
  static constexpr std::string_view READER_PIECE = "reader_piece";
  static constexpr std::string_view READER_COLOUR_RED = "reader_colour_red";
  static constexpr std::string_view READER_COLOUR_ORANGE = "reader_colour_orange";
  static constexpr std::string_view READER_COLOUR_YELLOW = "reader_colour_yellow";
  static constexpr std::string_view READER_COLOUR_GREEN = "reader_colour_green";
  static constexpr std::string_view READER_COLOUR_TEAL = "reader_colour_teal";
  static constexpr std::string_view READER_COLOUR_BLUE = "reader_colour_blue";
  static constexpr std::string_view READER_COLOUR_PURPLE = "reader_colour_purple";
  static constexpr std::string_view READER_COLOUR_PINK = "reader_colour_pink";
  static constexpr std::string_view READER_COLOUR_BROWN = "reader_colour_brown";
  static constexpr std::string_view READER_COLOUR_BLACK = "reader_colour_black";
  static constexpr std::string_view READER_COLOUR_GREY = "reader_colour_grey";
  static constexpr std::string_view READER_COLOUR_WHITE = "reader_colour_white";
  static constexpr std::string_view READER_PART_TOP_LEFT = "reader_part_top_left";
  static constexpr std::string_view READER_PART_TOP = "reader_part_top";
  static constexpr std::string_view READER_PART_TOP_RIGHT = "reader_part_top_right";
  static constexpr std::string_view READER_PART_LEFT = "reader_part_left";
  static constexpr std::string_view READER_PART_CENTRE = "reader_part_centre";
  static constexpr std::string_view READER_PART_RIGHT = "reader_part_right";
  static constexpr std::string_view READER_PART_BOTTOM_LEFT = "reader_part_bottom_left";
  static constexpr std::string_view READER_PART_BOTTOM = "reader_part_bottom";
  static constexpr std::string_view READER_PART_BOTTOM_RIGHT = "reader_part_bottom_right";
  static constexpr std::string_view READER_PLACED = "reader_placed";
  static constexpr std::string_view READER_CELL_EMPTY = "reader_cell_empty";
  static constexpr std::string_view READER_CELL_HOLDS = "reader_cell_holds";
  static constexpr std::string_view READER_DROPPED_HOME = "reader_dropped_home";
  static constexpr std::string_view READER_DROPPED_AWAY = "reader_dropped_away";
  static constexpr std::string_view READER_PICKED = "reader_picked";
  static constexpr std::string_view READER_BACK_IN_TRAY = "reader_back_in_tray";
  static constexpr std::string_view READER_PREVIOUS_PAGE = "reader_previous_page";
  static constexpr std::string_view READER_NEXT_PAGE = "reader_next_page";
  static constexpr std::string_view READER_ZOOM_IN = "reader_zoom_in";
  static constexpr std::string_view READER_ZOOM_OUT = "reader_zoom_out";
  static constexpr std::string_view READER_WHOLE_PICTURE = "reader_whole_picture";
  static constexpr std::string_view READER_PLAY = "reader_play";
  static constexpr std::string_view READER_DELETE = "reader_delete";
  static constexpr std::string_view READER_CLOSE = "reader_close";
  static constexpr std::string_view READER_PICTURE = "reader_picture";
  // A piece that lies turned: the pattern, and how it is turned.
  static constexpr std::string_view READER_PIECE_TURNED = "reader_piece_turned";
  static constexpr std::string_view READER_TURNED_RIGHT = "reader_turned_right";
  static constexpr std::string_view READER_TURNED_AROUND = "reader_turned_around";
  static constexpr std::string_view READER_TURNED_LEFT = "reader_turned_left";
  // The controls drawn without text that the settings and the menu add.
  static constexpr std::string_view READER_TABLE_EVENING = "reader_table_evening";
  static constexpr std::string_view READER_TABLE_FOREST = "reader_table_forest";
  static constexpr std::string_view READER_TABLE_WINE = "reader_table_wine";
  static constexpr std::string_view READER_TABLE_MIST = "reader_table_mist";
  static constexpr std::string_view READER_FULLSCREEN = "reader_fullscreen";
  // A slider: its name and its value in percent.
  static constexpr std::string_view READER_SLIDER = "reader_slider";

  // The keys the game adds, in the order they are declared.
  static std::span<const std::string_view> GetAddedKeys();
};

}  // namespace Utilities::Localization
