// Every sentence given to the screen reader while one of these lives, for a test to look through.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/device/screen_reader.h"

namespace TestSupport {

class HeardWords {
 public:
  HeardWords() {
    Platform::ScreenReader::Listen([this](const std::string& words) { said.push_back(words); });
  }
  ~HeardWords() { Platform::ScreenReader::Listen(nullptr); }
  HeardWords(const HeardWords&) = delete;
  HeardWords& operator=(const HeardWords&) = delete;

  // Whether a sentence said so far matches `pattern` whole; the test fails where none does.
  bool Heard(const char* pattern) const {
    for (const std::string& words : said)
      if (std::regex_match(words, std::regex(pattern))) return true;
    ADD_FAILURE() << "never heard " << pattern << "; last: " << (said.empty() ? "" : said.back());
    return false;
  }

  std::vector<std::string> said;
};

}  // namespace TestSupport
