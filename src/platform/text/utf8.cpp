/*
 * Decodes, encodes and walks UTF-8 by code point. Decode is the one place that validates a
 * sequence, and the boundary functions rely on the length it reports; counting and prefix
 * measuring then walk with NextBoundary.
 */
#include "platform/text/utf8.h"

namespace Platform::Utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}
}  // namespace

char32_t Decode(std::string_view text, std::size_t offset, std::size_t& length) {
  // Set first, so that every early return below reports a length of one byte.
  length = 1;
  if (offset >= text.size()) return kReplacement;
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return lead;
  std::size_t count = 0;
  char32_t value = 0;
  // The smallest value that needs this many bytes; it exposes overlong forms such as C0 80, which
  // would decode to 0.
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    count = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  // The text ends in the middle of the sequence.
  if (offset + count > text.size()) return kReplacement;
  for (std::size_t i = 1; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (!IsContinuation(byte)) return kReplacement;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return kReplacement;
  length = count;
  return value;
}

// Surrogates and values past U+10FFFF are written as U+FFFD, so the appended bytes are well
// formed.
void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// `offset` should be a boundary; from inside a character it advances one byte at a time.
std::size_t NextBoundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  std::size_t length = 1;
  Decode(text, offset, length);
  return offset + length;
}

std::size_t PreviousBoundary(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  if (offset == 0) return 0;
  // Step back over at most three continuation bytes, then check that the sequence found really
  // ends at `offset`; a stray continuation byte counts as a character of its own.
  std::size_t start = offset - 1;
  while (start > 0 && offset - start < 4 && IsContinuation(static_cast<unsigned char>(text[start])))
    --start;
  std::size_t length = 1;
  Decode(text, start, length);
  // For C3 A9 and offset 2, the sequence at 0 is two bytes long and ends at 2, so the result is 0.
  // For 'a' followed by a stray 80, the one at 0 ends at 1, so the result is 1.
  return start + length == offset ? start : offset - 1;
}

// Each byte of a malformed sequence that Decode rejects counts as one.
std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i = NextBoundary(text, i))
    ++count;
  return count;
}

std::size_t PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < count && offset < text.size(); ++i)
    offset = NextBoundary(text, offset);
  return offset;
}

}  // namespace Platform::Utf8
