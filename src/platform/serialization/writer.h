// Writes a Document as an [MS-NRBF] stream. Object ids, record choices (class metadata reused
// through ClassWithId, strings written where first met, value types nested, runs of nulls
// folded) follow the .NET formatter, so a graph that both hold gives the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/serialization/document.h"

namespace Platform::Serialization {

// Where the stream goes. Write may throw; the writer then stops and passes the error on.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;
};

class VectorSink : public ByteSink {
 public:
  void Write(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The stream of `document` from its root: objects not reachable from the root are left out.
// A document that breaks the model (a value of the wrong type for its member, a reference
// outside the document, a value-type object that contains itself) is a contract error.
void Write(const Document& document, ByteSink& sink);

// The whole stream in memory, sized exactly before it is filled.
std::vector<std::uint8_t> WriteToBytes(const Document& document);

}  // namespace Platform::Serialization
