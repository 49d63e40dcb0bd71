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
  // Copies `length` bytes at `offset` of the open file `fd` into the sink without passing
  // them through the caller's memory, when the sink can (a file sink, with copy_file_range);
  // false means it did nothing and the caller writes the bytes itself.
  virtual bool CopyFromFile(int /*fd*/, std::uint64_t /*offset*/, std::size_t /*length*/) {
    return false;
  }
  // Bytes the sink has taken so far, where it counts them (0 otherwise).
  virtual std::uint64_t Position() const { return 0; }
};

class VectorSink : public ByteSink {
 public:
  void Write(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::uint64_t Position() const override { return bytes_.size(); }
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
