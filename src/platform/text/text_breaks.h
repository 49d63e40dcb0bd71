// Where text may be broken: line-break opportunities and grapheme boundaries by a locale's
// rules, and the two character properties text layout needs. On the desktop this is ICU; in a
// browser it is the browser's own segmenter with the portable rules of unicode_rules.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::TextBreaks {

enum class Kind { Line, Word, Character };

// Byte offsets inside `utf8` (increasing, each after the start and before the end) where a line
// may wrap (Line; Japanese between phrases), where a word begins or ends (Word, by dictionary
// for Chinese and Japanese) or where one user-perceived character ends and the next begins
// (Character).
std::vector<std::size_t> Find(std::string_view utf8, Kind kind, const std::string& locale);

// Unicode White_Space.
bool IsWhiteSpace(char32_t c);
// Unicode Default_Ignorable_Code_Point: joiners, variation selectors and other invisible marks.
bool IsDefaultIgnorable(char32_t c);

}  // namespace Platform::TextBreaks
