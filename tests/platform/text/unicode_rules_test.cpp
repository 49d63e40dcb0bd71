#include "platform/text/unicode_rules.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::UnicodeRules {
namespace {

// The tables stand in for ICU where it is not built in: every code point must agree.
TEST(UnicodeRules, PropertyTablesAgreeWithIcuOnEveryCodePoint) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const auto icu = static_cast<UChar32>(c);
    ASSERT_EQ(IsWhiteSpace(c), static_cast<bool>(u_isUWhiteSpace(icu)))
        << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(IsDefaultIgnorable(c),
              static_cast<bool>(u_hasBinaryProperty(icu, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)))
        << std::hex << static_cast<std::uint32_t>(c);
  }
}

// Each line shows the text with '|' where a line may wrap.
std::string Marked(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  for (const std::size_t at : LineBreaks(text)) {
    out += text.substr(from, at - from) + "|";
    from = at;
  }
  return out + text.substr(from);
}

TEST(UnicodeRules, LinesWrapAfterSpacesAndHyphensAndBetweenCjkCharactersOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"New puzzle", "New |puzzle"},
      {"two  spaces", "two  |spaces"},
      {"well-known word", "well-|known |word"},
      {"Continue?", "Continue?"},
      {"100\u00A0pieces", "100\u00A0pieces"},
      {"\u65B0\u3057\u3044\u30D1\u30BA\u30EB", "\u65B0|\u3057|\u3044|\u30D1|\u30BA|\u30EB"},
      // Small kana, the prolonged mark and closing marks never start a line; opening marks
      // never end one.
      {"\u30C1\u30E3\u30FC\u30C8", "\u30C1\u30E3\u30FC|\u30C8"},
      {"\u6E38\u620F\u3002\u5B8C", "\u6E38|\u620F\u3002|\u5B8C"},
      {"\u300C\u6E38\u300D", "\u300C\u6E38\u300D"},
      {"\uC0C8 \uD37C\uC990", "\uC0C8 |\uD37C|\uC990"},
      {"line\nnext", "line\n|next"},
  };
  for (const auto& [text, marked] : cases)
    EXPECT_EQ(Marked(text), marked) << text;
}

}  // namespace
}  // namespace Platform::UnicodeRules
