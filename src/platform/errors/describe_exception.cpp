/*
 * Rethrows the stored exception so the catch clauses can sort it by type; `error` must not be
 * null.
 */
#include "platform/errors/describe_exception.h"

namespace Platform {

std::string DescribeException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace Platform
