// The save file's object graph: how LocalData and the records it reaches map onto the classes,
// members and references of the binary object-graph stream, in both directions. Reading checks
// the content as hostile too (classes, member types, sizes, the placement's shape) so that a
// file that loads can be played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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

// What a read passed over: records that cannot be played (left out; the file is then kept aside,
// so nothing of it is lost), and mends made to records from elsewhere (empty list entries
// skipped, a duplicate identity replaced, a negative time read as 0, a play time or a volume
// that is not a sound number read as one, a missing end record). One line each, naming the
// record.
struct ReadReport {
  std::vector<std::string> warnings;
  int refusedRecords = 0;
};

// Where a record's picture went in a stream just written: the writer of the save file points
// each record at its bytes in the new file afterwards.
struct PicturePlacement {
  std::shared_ptr<SerializedSprite> sprite;
  std::uint64_t offset = 0;
  std::size_t length = 0;
};

// The stream a graph was read from, when its pictures are to be read from the file later: the
// open file and the bytes of it that the document's arrays point into.
struct StoredSource {
  std::shared_ptr<const StoredFile> file;
  std::span<const std::uint8_t> bytes;
};

// The graph of `data`. Pictures are produced when the stream is written, each from where its
// bytes are (memory or a stored file); each one's place in the stream is added to `placements`
// when given. `data` must outlive the document.
Platform::Serialization::Document ToDocument(const LocalData& data,
                                             std::vector<PicturePlacement>* placements = nullptr);
// The records of a graph. Picture bytes are moved out of `document`, or, with a source whose
// bytes the document borrows, referred to by their offset in its file.
LocalData FromDocument(Platform::Serialization::Document& document,
                       const StoredSource* source = nullptr, ReadReport* report = nullptr);

void Write(const LocalData& data, Platform::Serialization::ByteSink& sink,
           std::vector<PicturePlacement>* placements = nullptr);
std::vector<std::uint8_t> Serialize(const LocalData& data);
// Stream faults are Platform::Serialization::StreamError; content faults of the file as a whole
// (a root of another class, a list that is not one) are SaveFormatError. A record that cannot
// be played is left out and noted in `report`.
LocalData Deserialize(std::span<const std::uint8_t> bytes, ReadReport* report = nullptr);
// Reads the file in one pass; its records' pictures stay in the file, which is kept open.
LocalData ReadFile(const std::filesystem::path& path, ReadReport* report = nullptr);

// Puts the bytes of `range` into the sink: copied file to file where the sink can, otherwise
// read in bounded chunks.
void CopyStoredBytes(const SerializedSprite::StoredRange& range,
                     Platform::Serialization::ByteSink& sink);

}  // namespace SaveFormat
}  // namespace Utilities::Data
