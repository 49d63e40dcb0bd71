// Sentences a screen reader says in one breath ("…, picked up" and "Row 1, column 1, empty"),
// run together as each language writes them: English and Korean end a sentence with ". ",
// Japanese and Chinese with "。" and no space. A sentence that already ends with a stop of its
// own ("Congratulations!", "おめでとう！") keeps it and gets no second one. Two parts of one
// sentence (a piece and the board's progress) are kept apart by "; ", by "；" in Chinese, and in
// Japanese, which seldom writes a semicolon, by "。".
#pragma once

#include <string>
#include <string_view>

#include "utilities/localization/languages.h"

namespace Utilities::Accessibility {

// `sentence` as it reads with another said after it: with its stop, and the space after it.
std::string RunOn(Localization::Languages language, std::string_view sentence);

// `sentence` with its stop and nothing after it, as the last sentence of a text.
std::string Ended(Localization::Languages language, std::string_view sentence);

// `first` and `second` said together; either may be empty.
std::string JoinSentences(Localization::Languages language, std::string_view first,
                          std::string_view second);

// Two parts of one sentence, `first` and `second`, said together; either may be empty.
std::string JoinClauses(Localization::Languages language, std::string_view first,
                        std::string_view second);

}  // namespace Utilities::Accessibility
