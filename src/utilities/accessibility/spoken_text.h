// The words a screen reader says for the game's controls, pieces and cells, in the language of
// the text tables: "Settings, button", "Edge piece, mostly blue, top left corner; 12 of 54
// placed", "Row 1, column 4, empty". Rows and columns count from 1 here, as a player counts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "utilities/pieces/face_colour.h"

namespace Utilities::Accessibility {

// The text of a key in the current language.
using Texts = std::function<std::string(std::string_view key)>;

enum class ControlKind { Button, Switch, Option, Slider };

// "{name}, button"; a switch says whether it is on, an option whether it is chosen, a slider
// its value in percent.
std::string DescribeControl(const Texts& texts, ControlKind kind, std::string_view name, bool on,
                            int percent = 0);

// The word for the colour most of a face shows ("blue", "dark grey" is "grey").
std::string ColourWord(const Texts& texts, const Pieces::FaceColour& colour);

// A piece of a rows x columns puzzle whose home is (row, column), counted from 0: its kind
// (corner, edge, inside), its colour, the part of the picture it comes from, and how it lies
// turned (quarters clockwise), if it does.
struct PieceWords {
  int row = 0;
  int column = 0;
  int rows = 1;
  int columns = 1;
  Pieces::FaceColour colour;
  int turn = 0;
};
std::string DescribePiece(const Texts& texts, const PieceWords& piece);

// "{placed} of {total} placed".
std::string DescribeProgress(const Texts& texts, int placed, int total);

// A board cell (from 0), empty or holding the piece described by `piece`.
std::string DescribeCell(const Texts& texts, int row, int column, std::string_view piece = {});

// A piece dropped into a cell (from 0), home there or not.
std::string DescribeDrop(const Texts& texts, int row, int column, bool home);

// `pattern` with "{0}", "{1}"... replaced by the arguments.
std::string FillIn(std::string pattern, std::initializer_list<std::string_view> arguments);

}  // namespace Utilities::Accessibility
