// Reads an [MS-NRBF] object-graph stream into a Document, treating every byte as hostile:
// lengths and counts are checked against the bytes left before anything is allocated, nesting
// is bounded, references are resolved after the whole stream is read (forward references are
// allowed), and any fault is a StreamError naming its byte offset. Any library name is accepted.
// One pass over the bytes: a primitive array is copied out once, or only pointed at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/serialization/document.h"

namespace Platform::Serialization {

class StreamError : public std::runtime_error {
 public:
  StreamError(std::uint64_t offset, const std::string& reason)
      : std::runtime_error("invalid stream at byte " + std::to_string(offset) + ": " + reason),
        offset_(offset),
        reason_(reason) {}
  std::uint64_t Offset() const { return offset_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::uint64_t offset_;
  std::string reason_;
};

// What a primitive array of the document holds: a copy of its bytes, or a view of them in the
// stream's own memory (which the caller then keeps alive as long as the document).
enum class ArrayBytes : std::uint8_t { Copy, Borrow };

struct ReadLimits {
  // Deepest nesting of objects written inside other objects' records (value types).
  int maxNesting = 64;
  // Array slots that may exist beyond one per byte of input: runs of nulls take a few bytes
  // for many slots, and this bounds what they can make the reader allocate.
  std::size_t nullSlack = std::size_t{1} << 20;
  ArrayBytes arrays = ArrayBytes::Copy;
  // A stream that stops right after a whole top-level record, where its end record should be,
  // reads as if the end record were there (a file that lost its last byte); ReadNotes says so.
  bool allowMissingEnd = false;
};

// What a read let pass because the limits allowed it.
struct ReadNotes {
  bool endRecordMissing = false;
};

// The document of a whole stream: header, records, end record, and nothing after it. Primitive
// arrays are copied out of `bytes` (the document does not refer to them afterwards) unless the
// limits say to borrow them.
Document Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {},
              ReadNotes* notes = nullptr);

}  // namespace Platform::Serialization
