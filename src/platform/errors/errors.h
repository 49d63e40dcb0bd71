// The small error types the game promises to raise, so tests can check parameter and message.
#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// A value outside what a parameter accepts. `ParamName` may be empty ("no parameter name").
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  ArgumentOutOfRangeError() : ArgumentOutOfRangeError("", "") {}
  ArgumentOutOfRangeError(std::string paramName, std::string actualValue)
      : std::out_of_range(
            "Specified argument was out of the range of valid values." +
            (paramName.empty() ? std::string() : " (Parameter '" + paramName + "')") +
            (actualValue.empty() ? std::string() : " Actual value was " + actualValue + ".")),
        paramName_(std::move(paramName)),
        actualValue_(std::move(actualValue)) {}
  const std::string& ParamName() const { return paramName_; }
  const std::string& ActualValue() const { return actualValue_; }

 private:
  std::string paramName_;
  std::string actualValue_;
};

// An argument that is wrong as a whole: `Message` is the fixed text, `ParamName` the argument.
class InvalidArgumentError : public std::invalid_argument {
 public:
  InvalidArgumentError(std::string message, std::string paramName = "")
      : std::invalid_argument(message),
        message_(std::move(message)),
        paramName_(std::move(paramName)) {}
  const std::string& Message() const { return message_; }
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string message_;
  std::string paramName_;
};

// A loosely typed value that is not of the type its receiver expects.
class InvalidCastError : public std::runtime_error {
 public:
  explicit InvalidCastError(const std::string& message = "Specified cast is not valid.")
      : std::runtime_error(message) {}
};

// A lookup of a key that the table does not hold.
class KeyNotFoundError : public std::runtime_error {
 public:
  explicit KeyNotFoundError(const std::string& key)
      : std::runtime_error("The given key '" + key + "' was not present in the dictionary."),
        key_(key) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

// A failure of the system underneath (file system, memory): message as the game words it.
class SystemError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Platform
