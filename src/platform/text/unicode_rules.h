// Portable text rules for a platform without ICU (the browser build): the character properties
// layout needs, from tables, and line-break opportunities by simple rules that are right for the
// game's languages: wrap after spaces and hyphens, and between CJK characters except before
// closing marks or small kana and after opening marks.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace Platform::UnicodeRules {

bool IsWhiteSpace(char32_t c);
bool IsDefaultIgnorable(char32_t c);

// Han, kana, Hangul syllables and CJK punctuation or full-width forms.
bool IsWideScript(char32_t c);

// Whether a line may wrap between `before` and `after`.
bool LineBreakAllowed(char32_t before, char32_t after);

// Byte offsets inside `utf8` (after the start, before the end) where a line may wrap. Inside a
// run of non-wide characters with no space the offsets are only those after hyphens.
std::vector<std::size_t> LineBreaks(std::string_view utf8);

}  // namespace Platform::UnicodeRules
