/*
 * Joins texts for speech by checking how the first one ends. RunOn does the main work: it trims
 * the end, then keeps an existing stop or adds the language's own; Ended and JoinSentences build
 * on it, and so does JoinClauses for Japanese.
 */
#include "utilities/accessibility/sentences.h"

#include <array>

namespace Utilities::Accessibility {
namespace {
using Localization::Languages;

// Stops written full width; no space follows them.
constexpr std::array<std::string_view, 3> kWideStops = {"。", "！", "？"};
constexpr std::string_view kLatinStops = ".!?";

bool WritesWideStops(Languages language) {
  return language == Languages::japanese || language == Languages::chinese;
}
}  // namespace

std::string RunOn(Languages language, std::string_view sentence) {
  std::string words(sentence);
  while (!words.empty() && (words.back() == ' ' || words.back() == '\n'))
    words.pop_back();
  if (words.empty()) return words;
  // A full-width stop takes several bytes in UTF-8, so it is compared as a suffix, not as the last
  // char.
  for (std::string_view stop : kWideStops)
    if (words.ends_with(stop)) return words;
  if (kLatinStops.find(words.back()) != std::string_view::npos) return words + " ";
  return words + (WritesWideStops(language) ? "。" : ". ");
}

std::string Ended(Languages language, std::string_view sentence) {
  std::string words = RunOn(language, sentence);
  // Removes the space RunOn put after a Latin stop: "Done" becomes "Done. " and then "Done.".
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

std::string JoinSentences(Languages language, std::string_view first, std::string_view second) {
  // With nothing to follow, `first` is returned untouched, without an added stop.
  if (second.empty()) return std::string(first);
  return RunOn(language, first) + std::string(second);
}

std::string JoinClauses(Languages language, std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  if (language == Languages::japanese) return JoinSentences(language, first, second);
  std::string words(first);
  while (!words.empty() && words.back() == ' ')
    words.pop_back();
  return words + (language == Languages::chinese ? "；" : "; ") + std::string(second);
}

}  // namespace Utilities::Accessibility
