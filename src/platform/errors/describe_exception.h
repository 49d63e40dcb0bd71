// What a caught failure says, for the log: the message of a std::exception, or a fixed text for
// anything else thrown (the runtime survives both).
#pragma once

#include <exception>
#include <string>

namespace Platform {

std::string DescribeException(std::exception_ptr error);

}  // namespace Platform
