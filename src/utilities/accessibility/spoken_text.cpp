/*
 * Builds the spoken sentences for controls, pieces, cells and drops. Each function picks a
 * translated pattern by key and lets FillIn put the words or numbers at its marks, so a
 * translation can order them as its grammar needs. Rows and columns come in counted from 0 and are
 * spoken from 1.
 */
#include "utilities/accessibility/spoken_text.h"

#include <array>

#include "utilities/localization/text_key.h"

namespace Utilities::Accessibility {
namespace {
using Key = Localization::TextKey;

// Where a count from 0 of `count` lies: 0 in the first third, 1 in the middle, 2 in the last.
int Third(int index, int count) {
  // Measures at the middle of the cell, which keeps the thirds symmetrical: of 4 rows, 0 lies at
  // 0.125 (first), 1 and 2 at 0.375 and 0.625 (middle), 3 at 0.875 (last). A single row lies at
  // 0.5, the middle. A count of 0 is taken as 1 to avoid dividing by zero.
  const float at = (index + 0.5f) / static_cast<float>(count > 0 ? count : 1);
  return at < 1.0f / 3 ? 0 : at > 2.0f / 3 ? 2 : 1;
}
}  // namespace

std::string FillIn(std::string pattern, std::initializer_list<std::string_view> arguments) {
  int index = 0;
  for (std::string_view argument : arguments) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // Replaces each occurrence of the mark and goes on behind the inserted text, so an argument
    // that contains its own mark cannot loop forever. Marks without an argument stay in the
    // pattern.
    for (std::size_t at = pattern.find(mark); at != std::string::npos;
         at = pattern.find(mark, at + argument.size()))
      pattern.replace(at, mark.size(), argument);
  }
  return pattern;
}

std::string DescribeControl(const Texts& texts, ControlKind kind, std::string_view name, bool on,
                            int percent) {
  switch (kind) {
    case ControlKind::Slider:
      return FillIn(texts(Key::READER_SLIDER), {name, std::to_string(percent)});
    case ControlKind::Switch:
      return FillIn(texts(on ? Key::READER_SWITCH_ON : Key::READER_SWITCH_OFF), {name});
    case ControlKind::Option:
      return FillIn(texts(on ? Key::READER_OPTION_ON : Key::READER_OPTION_OFF), {name});
    case ControlKind::Button:
      break;
  }
  return FillIn(texts(Key::READER_BUTTON), {name});
}

std::string ColourWord(const Texts& texts, const Pieces::FaceColour& colour) {
  const float light = colour.lightness;
  // Hue says little about a grey, very dark or very light colour, so lightness alone decides here.
  // A colour not flagged grey enters below 0.1 or above 0.92 and leaves as black or white; the
  // word grey needs the flag.
  if (colour.grey || light < 0.1f || light > 0.92f) {
    if (light < 0.2f) return texts(Key::READER_COLOUR_BLACK);
    if (light > 0.8f) return texts(Key::READER_COLOUR_WHITE);
    return texts(Key::READER_COLOUR_GREY);
  }
  const float hue = colour.hue;
  // Orange and yellow darkened read as brown; a light red as pink.
  if ((hue >= 15 && hue < 65) && light < 0.38f) return texts(Key::READER_COLOUR_BROWN);
  // Red lies on both sides of 0 degrees. The tests after it give only upper bounds and depend on
  // their order: hue 30 is orange at lightness 0.5, but at 0.3 the brown test above has already
  // taken it.
  if (hue < 15 || hue >= 345)
    return texts(light > 0.72f ? Key::READER_COLOUR_PINK : Key::READER_COLOUR_RED);
  if (hue < 45) return texts(Key::READER_COLOUR_ORANGE);
  if (hue < 70) return texts(Key::READER_COLOUR_YELLOW);
  if (hue < 165) return texts(Key::READER_COLOUR_GREEN);
  if (hue < 195) return texts(Key::READER_COLOUR_TEAL);
  if (hue < 255) return texts(Key::READER_COLOUR_BLUE);
  if (hue < 290) return texts(Key::READER_COLOUR_PURPLE);
  // What remains is 290 up to 345.
  return texts(Key::READER_COLOUR_PINK);
}

std::string DescribePiece(const Texts& texts, const PieceWords& piece) {
  const bool topOrBottom = piece.row == 0 || piece.row == piece.rows - 1;
  const bool leftOrRight = piece.column == 0 || piece.column == piece.columns - 1;
  // In a puzzle of a single row each piece touches top and bottom, so the two ends are corners and
  // the rest edges.
  const std::string_view kind = topOrBottom && leftOrRight   ? Key::READER_CORNER_PIECE
                                : topOrBottom || leftOrRight ? Key::READER_EDGE_PIECE
                                                             : Key::READER_INSIDE_PIECE;
  static constexpr std::array<std::array<std::string_view, 3>, 3> kParts = {{
      {Key::READER_PART_TOP_LEFT, Key::READER_PART_TOP, Key::READER_PART_TOP_RIGHT},
      {Key::READER_PART_LEFT, Key::READER_PART_CENTRE, Key::READER_PART_RIGHT},
      {Key::READER_PART_BOTTOM_LEFT, Key::READER_PART_BOTTOM, Key::READER_PART_BOTTOM_RIGHT},
  }};
  const std::string_view part =
      kParts[Third(piece.row, piece.rows)][Third(piece.column, piece.columns)];
  const std::string words[] = {texts(kind), ColourWord(texts, piece.colour), texts(part)};
  static constexpr std::array<std::string_view, 3> kTurns = {
      Key::READER_TURNED_RIGHT, Key::READER_TURNED_AROUND, Key::READER_TURNED_LEFT};
  // Brings any count of quarter turns into 0 to 3. In C++ the remainder of a negative number is
  // not positive, hence the added 4: -1 becomes 3, turned left, and 5 becomes 1, turned right.
  const int turn = ((piece.turn % 4) + 4) % 4;
  if (turn == 0) return FillIn(texts(Key::READER_PIECE), {words[0], words[1], words[2]});
  return FillIn(texts(Key::READER_PIECE_TURNED),
                {words[0], words[1], words[2], texts(kTurns[turn - 1])});
}

std::string DescribeProgress(const Texts& texts, int placed, int total) {
  return FillIn(texts(Key::READER_PLACED), {std::to_string(placed), std::to_string(total)});
}

std::string DescribeCell(const Texts& texts, int row, int column, std::string_view piece) {
  const std::string r = std::to_string(row + 1), c = std::to_string(column + 1);
  if (piece.empty()) return FillIn(texts(Key::READER_CELL_EMPTY), {r, c});
  return FillIn(texts(Key::READER_CELL_HOLDS), {r, c, piece});
}

std::string DescribeDrop(const Texts& texts, int row, int column, bool home) {
  return FillIn(texts(home ? Key::READER_DROPPED_HOME : Key::READER_DROPPED_AWAY),
                {std::to_string(row + 1), std::to_string(column + 1)});
}

}  // namespace Utilities::Accessibility
