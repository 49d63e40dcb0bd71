/*
 * Builds a message such as "bad size (w > 0 failed at a.cpp:12)" and throws it.
 */
#include "platform/errors/contract.h"

namespace Platform {

void FailContract(const char* condition, const std::string& what, const char* file, int line) {
  throw ContractError(what + " (" + condition + " failed at " + file + ":" + std::to_string(line) +
                      ")");
}

}  // namespace Platform
