#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/text/text_breaks.h"
#include "platform/text/unicode_rules.h"
#include "platform/text/utf8.h"

// The browser's segmenter (granularity 0: graphemes, 1: words): writes the UTF-8 byte offsets of
// the boundaries inside the text to `out` and returns how many there are, or -1 when the browser
// has no segmenter.
// clang-format off
EM_JS(int, tessellary_segment_breaks,
      (const char* text, int length, const char* locale, int words, int* out, int capacity), {
        if (typeof Intl === 'undefined' || !Intl.Segmenter) return -1;
        const tag = UTF8ToString(locale);
        let segmenter;
        try {
          segmenter = new Intl.Segmenter(tag ? tag.replace('_', '-') : undefined,
                                         {granularity : words ? 'word' : 'grapheme'});
        } catch (e) {
          segmenter = new Intl.Segmenter(undefined, {granularity : words ? 'word' : 'grapheme'});
        }
        let bytes = 0;
        let count = 0;
        for (const part of segmenter.segment(UTF8ToString(text, length))) {
          if (bytes > 0 && count < capacity) HEAP32[(out >> 2) + count++] = bytes;
          bytes += lengthBytesUTF8(part.segment);
        }
        return count;
      });
// clang-format on

namespace Platform::TextBreaks {

namespace {

// The segmenter's boundaries, or nullopt without a segmenter.
std::optional<std::vector<std::size_t>> Segment(std::string_view utf8, const std::string& locale,
                                                bool words) {
  std::vector<int> found(utf8.size() + 1);
  const int count =
      tessellary_segment_breaks(utf8.data(), static_cast<int>(utf8.size()), locale.c_str(),
                                words ? 1 : 0, found.data(), static_cast<int>(found.size()));
  if (count < 0) return std::nullopt;
  std::vector<std::size_t> offsets;
  for (int i = 0; i < count; ++i)
    if (found[i] > 0 && static_cast<std::size_t>(found[i]) < utf8.size())
      offsets.push_back(static_cast<std::size_t>(found[i]));
  return offsets;
}

}  // namespace

std::vector<std::size_t> Find(std::string_view utf8, Kind kind, const std::string& locale) {
  if (kind == Kind::Line) {
    std::vector<std::size_t> lines = UnicodeRules::LineBreaks(utf8);
    // Japanese wraps between words (the browser's dictionary), not inside them.
    if (locale.starts_with("ja")) {
      if (const auto words = Segment(utf8, locale, true))
        std::erase_if(lines, [&](std::size_t b) {
          return !std::binary_search(words->begin(), words->end(), b);
        });
    }
    return lines;
  }
  if (auto found = Segment(utf8, locale, kind == Kind::Word)) return *found;
  std::vector<std::size_t> offsets;
  if (kind == Kind::Word) return UnicodeRules::LineBreaks(utf8);
  // Without a segmenter, every code point but an invisible mark starts a character.
  for (std::size_t i = Utf8::NextBoundary(utf8, 0); i < utf8.size();
       i = Utf8::NextBoundary(utf8, i)) {
    std::size_t length = 1;
    if (!UnicodeRules::IsDefaultIgnorable(Utf8::Decode(utf8, i, length))) offsets.push_back(i);
  }
  return offsets;
}

bool IsWhiteSpace(char32_t c) {
  return UnicodeRules::IsWhiteSpace(c);
}

bool IsDefaultIgnorable(char32_t c) {
  return UnicodeRules::IsDefaultIgnorable(c);
}

}  // namespace Platform::TextBreaks
