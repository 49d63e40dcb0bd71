// Small UTF-8 helpers for code that edits or walks text by code point (text input, layout).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform::Utf8 {

// The code point that starts at `offset` and its length in bytes. A malformed sequence reads as
// U+FFFD and is one byte long, so a walk always moves forward.
char32_t Decode(std::string_view text, std::size_t offset, std::size_t& length);
void Append(std::string& out, char32_t codePoint);

// The offset of the next or previous code point boundary (clamped to the text).
std::size_t NextBoundary(std::string_view text, std::size_t offset);
std::size_t PreviousBoundary(std::string_view text, std::size_t offset);

std::size_t CountCodePoints(std::string_view text);
// The bytes taken by the first `count` code points (all of the text if it has fewer).
std::size_t PrefixBytes(std::string_view text, std::size_t count);

}  // namespace Platform::Utf8
