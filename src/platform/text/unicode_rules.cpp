/*
 * Answers character-property questions from sorted range tables and builds line-break rules on
 * them. The property functions each search one table through InRanges. LineBreakAllowed combines
 * them with two lists of marks to judge a pair of neighbouring characters, and LineBreaks decodes
 * a text and applies that judgement to each pair, treating newlines separately.
 */
#include "platform/text/unicode_rules.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/text/utf8.h"

namespace Platform::UnicodeRules {
namespace {

using Range = std::pair<char32_t, char32_t>;

// Needs ranges that are ascending, disjoint and inclusive at both ends. The only range that can
// hold `c` is the last one starting at or before it, which a binary search finds.
template <std::size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
  const auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                   [](char32_t value, const Range& r) { return value < r.first; });
  // For 0x2005 in kWhiteSpace the search stops at 0x2028, and the range before it, 0x2000 to
  // 0x200A, holds the value. A value below the first range has no range before it.
  return it != ranges.begin() && c <= std::prev(it)->second;
}

// Keep the entries in order and the array size equal to their number: a larger size would append
// {0, 0} and break the search.
constexpr std::array<Range, 10> kWhiteSpace{{{0x09, 0x0D},
                                             {0x20, 0x20},
                                             {0x85, 0x85},
                                             {0xA0, 0xA0},
                                             {0x1680, 0x1680},
                                             {0x2000, 0x200A},
                                             {0x2028, 0x2029},
                                             {0x202F, 0x202F},
                                             {0x205F, 0x205F},
                                             {0x3000, 0x3000}}};

constexpr std::array<Range, 17> kDefaultIgnorable{{{0x00AD, 0x00AD},
                                                   {0x034F, 0x034F},
                                                   {0x061C, 0x061C},
                                                   {0x115F, 0x1160},
                                                   {0x17B4, 0x17B5},
                                                   {0x180B, 0x180F},
                                                   {0x200B, 0x200F},
                                                   {0x202A, 0x202E},
                                                   {0x2060, 0x206F},
                                                   {0x3164, 0x3164},
                                                   {0xFE00, 0xFE0F},
                                                   {0xFEFF, 0xFEFF},
                                                   {0xFFA0, 0xFFA0},
                                                   {0xFFF0, 0xFFF8},
                                                   {0x1BCA0, 0x1BCA3},
                                                   {0x1D173, 0x1D17A},
                                                   {0xE0000, 0xE0FFF}}};

// Half-width forms after 0xFF60 are left out, as are emoji such as 0x1F600.
constexpr std::array<Range, 9> kWide{{{0x1100, 0x115F},
                                      {0x2E80, 0x303E},
                                      {0x3041, 0x33FF},
                                      {0x3400, 0x4DBF},
                                      {0x4E00, 0x9FFF},
                                      {0xAC00, 0xD7A3},
                                      {0xF900, 0xFAFF},
                                      {0xFF01, 0xFF60},
                                      {0x20000, 0x3FFFD}}};

// Marks that may not start a line (closing brackets, stops, small kana, the prolonged sound
// mark) and marks that may not end one (opening brackets).
constexpr std::u32string_view kNoLineStart =
    U")]}\u00BB\u2019\u201D\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019\u301F"
    U"\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF3D\uFF5D\u30FC\u3041\u3043\u3045\u3047"
    U"\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5"
    U"\u30E7\u30EE\u30F5\u30F6\u309D\u309E\u30FD\u30FE\u3005!?.,:;%\u2026\u30FB";
// The dollar sign is listed too, so it stays with a wide character that follows.
constexpr std::u32string_view kNoLineEnd =
    U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B"
    U"\uFF5B$";

}  // namespace

bool IsWhiteSpace(char32_t c) {
  return InRanges(kWhiteSpace, c);
}

bool IsDefaultIgnorable(char32_t c) {
  return InRanges(kDefaultIgnorable, c);
}

bool IsWideScript(char32_t c) {
  return InRanges(kWide, c);
}

// The first rule that matches decides, so the prohibitions must stay ahead of the permissions.
bool LineBreakAllowed(char32_t before, char32_t after) {
  // Refusing a break before white space leaves a run of spaces on the old line: "a  b" can break
  // only before the b. U+00A0 is also in the white-space table, so it has to be refused before the
  // space rule.
  if (IsWhiteSpace(after) || before == 0x00A0 || after == 0x00A0) return false;
  // Holds even after a space: "wait !" does not wrap before the mark.
  if (kNoLineStart.find(after) != std::u32string_view::npos) return false;
  if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
  if (IsWhiteSpace(before)) return true;
  // A run of hyphens breaks only after its last one: "a--b" wraps before the b.
  if (before == '-' || before == 0x2010 || before == 0x2013 || before == 0x2014)
    return !IsWhiteSpace(after) && after != '-';
  // One wide side is enough, so a break may fall between a Latin letter and a Han character.
  return IsWideScript(before) || IsWideScript(after);
}

// Offsets come out ascending and without duplicates. "a b\nc" gives 2 and 4; an empty text or a
// single character gives none.
std::vector<std::size_t> LineBreaks(std::string_view utf8) {
  std::vector<std::size_t> offsets;
  char32_t before = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    const char32_t c = Utf8::Decode(utf8, i, length);
    // A newline counts as white space, so without the test on `before` the offset after it would
    // be added here and again below.
    if (i > 0 && before != '\n' && c != '\n' && LineBreakAllowed(before, c)) offsets.push_back(i);
    if (i > 0 && before == '\n') offsets.push_back(i);
    before = c;
    i += length;
  }
  return offsets;
}

}  // namespace Platform::UnicodeRules
