// The save file's object graph: how LocalData and the records it reaches map onto the classes,
// members and references of the binary object-graph stream, in both directions. Reading checks
// the content as hostile too (classes, member types, sizes, the placement's shape) so that a
// file that loads can be played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/serialization/document.h"
#include "platform/serialization/writer.h"
#include "utilities/data/local_data.h"

namespace Utilities::Data {

// A stream that reads but does not hold a save file's graph (a root of another class, a member
// missing or of the wrong type, a value out of range).
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace SaveFormat {

// The library recorded for the game's own classes. Readers accept any library name.
inline constexpr const char* kLibrary =
    "Tessellary, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The graph of `data`. Picture bytes are borrowed, not copied: `data` must outlive the
// document and stay unchanged until it is written.
Platform::Serialization::Document ToDocument(const LocalData& data);
// The records of a graph. Picture bytes are moved out of `document`.
LocalData FromDocument(Platform::Serialization::Document& document);

void Write(const LocalData& data, Platform::Serialization::ByteSink& sink);
std::vector<std::uint8_t> Serialize(const LocalData& data);
// Stream faults are Platform::Serialization::StreamError, content faults SaveFormatError.
LocalData Deserialize(std::span<const std::uint8_t> bytes);
LocalData ReadFile(const std::filesystem::path& path);

}  // namespace SaveFormat
}  // namespace Utilities::Data
