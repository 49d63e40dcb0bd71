/*
 * Finds break offsets in UTF-8 text through ICU and answers two character-property questions. Find
 * borrows a cached iterator for the kind and locale, points it at the caller's bytes and collects
 * the boundaries it reports. Because iterators are shared between calls, each call has to set its
 * text before walking. An iterator or text that cannot be set up gives an empty list, just like
 * text without inner breaks.
 */
#include "platform/text/text_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Platform::TextBreaks {
namespace {

std::string IcuLocale(Kind kind, const std::string& locale) {
  // Replaces the whole locale, so "ja-JP" also becomes "ja@lw=phrase"; other kinds keep the locale
  // as given.
  if (kind == Kind::Line && locale.starts_with("ja")) return "ja@lw=phrase";
  return locale;
}

// One ICU break iterator per kind and locale, reused across layouts (main thread only).
icu::BreakIterator* Breaker(Kind kind, const std::string& locale) {
  static std::map<std::pair<Kind, std::string>, std::unique_ptr<icu::BreakIterator>> cache;
  auto& slot = cache[{kind, locale}];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(IcuLocale(kind, locale).c_str());
    switch (kind) {
      case Kind::Line:
        slot.reset(icu::BreakIterator::createLineInstance(icuLocale, status));
        break;
      case Kind::Word:
        slot.reset(icu::BreakIterator::createWordInstance(icuLocale, status));
        break;
      case Kind::Character:
        slot.reset(icu::BreakIterator::createCharacterInstance(icuLocale, status));
        break;
    }
    // An empty slot makes the next call try again.
    if (U_FAILURE(status)) slot.reset();
  }
  return slot.get();
}

}  // namespace

std::vector<std::size_t> Find(std::string_view utf8, Kind kind, const std::string& locale) {
  std::vector<std::size_t> offsets;
  icu::BreakIterator* it = Breaker(kind, locale);
  UErrorCode status = U_ZERO_ERROR;
  // The UText reads the bytes in place and counts in bytes, so boundaries need no conversion from
  // UTF-16.
  UText* utext = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (it != nullptr && U_SUCCESS(status)) {
    it->setText(utext, status);
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE && U_SUCCESS(status);
         b = it->next()) {
      const auto offset = static_cast<std::size_t>(b);
      // ICU also reports the end of the text: line breaks in "ab cd" come as 3 and 5, and only 3
      // is kept.
      if (offset > 0 && offset < utf8.size()) offsets.push_back(offset);
    }
  }
  utext_close(utext);
  return offsets;
}

bool IsWhiteSpace(char32_t c) {
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

bool IsDefaultIgnorable(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace Platform::TextBreaks
