// The four named looks of the game's text labels.
#pragma once

namespace Utilities::Localization {

enum class TextStyle {
  Regular = 0,       // body text on cards: window titles and texts, captions, entries
  RegularWhite = 1,  // body text straight on the table
  Title = 2,         // the main menu's title
  Button = 3,        // labels on framed buttons
};

}  // namespace Utilities::Localization
