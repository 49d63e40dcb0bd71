/*
 * Turns a difficulty rating into its name in the player's language, by matching each rating with
 * its own text key and asking the localization service for that key's text.
 */
#include "utilities/ui_kit/difficulty_text.h"

#include "platform/errors/errors.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"

namespace Utilities::UI::Kit {

std::string DifficultyName(Difficulty::PuzzleDifficulty difficulty) {
  // Both pointers are followed unchecked, so the manager and its localization service must exist
  // before the first call.
  const auto& localization = *Manager::Manager::S->LocalizationManager;
  switch (difficulty) {
    case Difficulty::PuzzleDifficulty::easy:
      return localization.Get(Localization::TextKey::DIFFICULTY_EASY);
    case Difficulty::PuzzleDifficulty::normal:
      return localization.Get(Localization::TextKey::DIFFICULTY_NORMAL);
    case Difficulty::PuzzleDifficulty::hard:
      return localization.Get(Localization::TextKey::DIFFICULTY_HARD);
    case Difficulty::PuzzleDifficulty::expert:
      return localization.Get(Localization::TextKey::DIFFICULTY_EXPERT);
    case Difficulty::PuzzleDifficulty::master:
      return localization.Get(Localization::TextKey::DIFFICULTY_MASTER);
    case Difficulty::PuzzleDifficulty::grandmaster:
      return localization.Get(Localization::TextKey::DIFFICULTY_GRANDMASTER);
  }
  // Reached when no case matches; such a value has no name, so the error carries its number
  // instead.
  throw Platform::ArgumentOutOfRangeError("difficulty",
                                          std::to_string(static_cast<int>(difficulty)));
}

}  // namespace Utilities::UI::Kit
