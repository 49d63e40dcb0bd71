// Platform contracts: a caller that breaks one meets ContractError, in every build.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

class ContractError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

[[noreturn]] void FailContract(const char* condition, const std::string& what, const char* file,
                               int line);

}  // namespace Platform

#define PLATFORM_CHECK(condition, what)                                                 \
  do {                                                                                  \
    if (!(condition)) ::Platform::FailContract(#condition, (what), __FILE__, __LINE__); \
  } while (false)
