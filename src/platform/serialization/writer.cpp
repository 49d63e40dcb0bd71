/*
 * Turns an object graph into one record stream in a single breadth-first pass. Run numbers the
 * root and queues it, then writes queued objects in order; as their members are written, a
 * reference object met for the first time is queued and only referred to, while new strings and
 * value-type objects are written in place. One counter numbers objects, strings and libraries, so
 * the order of look-ups decides the ids, and moving a call changes the bytes. Output collects in a
 * buffer that has to be flushed before anything goes to the sink directly.
 */
#include "platform/serialization/writer.h"

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/errors/contract.h"
#include "platform/serialization/records.h"

namespace Platform::Serialization {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
// Exclusive bound: the short null record holds its count in one byte, so 255 is the longest run it
// can carry.
constexpr std::int32_t kNullRun256Limit = 256;

// Good for one Run: ids, classes and libraries carry over from object to object and are never
// reset. The document and the sink are held by reference and have to outlive it.
class Writer {
 public:
  Writer(const Document& document, ByteSink& sink)
      : doc_(document),
        sink_(sink),
        ids_(document.ObjectCount(), 0),
        classIds_(document.Classes().size(), 0),
        nesting_(document.ObjectCount(), false) {
    buffer_.reserve(kBufferSize);
  }

  void Run() {
    PLATFORM_CHECK(doc_.ObjectCount() > 0, "an empty document has no root to write");
    const ObjectIndex root = doc_.Root();
    // The header names the root id, so the root is looked up first; with the counter at its start
    // it gets id 1.
    const std::int32_t rootId = LookUp(root).id;
    PutByte(RecordType::SerializedStreamHeader);
    PutInt32(rootId);
    PutInt32(-1);  // header id
    PutInt32(1);   // major version
    PutInt32(0);   // minor version
    queue_.push_back(root);
    // Writing an object may queue others. Cycles still end, because only the first look-up of an
    // object queues it.
    while (!queue_.empty()) {
      const ObjectIndex next = queue_.front();
      queue_.pop_front();
      WriteTopLevel(next);
    }
    PutByte(RecordType::MessageEnd);
    Flush();
  }

 private:
  struct Id {
    std::int32_t id;
    bool isNew;
  };

  // Ids as the .NET formatter hands them out: every look-up of a reference object takes the
  // next number, also when the object already has its id (that number is then skipped), except
  // a look-up of the very object looked up last.
  Id LookUp(ObjectIndex index) {
    // Example: A, B, A, A, C. A takes 1 and B 2; the second A uses up 3 but returns 1, the third A
    // repeats the previous look-up and uses nothing, and C gets 4.
    if (hasPrevious_ && !previousIsString_ && previousObject_ == index) return {previousId_, false};
    const std::int32_t tick = NextId();
    Id result{ids_[index], false};
    if (result.id == 0) result = {ids_[index] = tick, true};
    hasPrevious_ = true;
    previousIsString_ = false;
    previousObject_ = index;
    previousId_ = result.id;
    return result;
  }

  // Strings are one object per text: equal texts are written once and referred to after.
  Id LookUpString(const std::string& text) {
    if (hasPrevious_ && previousIsString_ && previousString_ == text) return {previousId_, false};
    const std::int32_t tick = NextId();
    auto [it, inserted] = stringIds_.try_emplace(text, tick);
    hasPrevious_ = true;
    previousIsString_ = true;
    // The view points at the map's own key, which stays in place when the table rehashes, so it
    // does not depend on the caller's string.
    previousString_ = it->first;
    previousId_ = it->second;
    return {it->second, inserted};
  }

  std::int32_t NextId() {
    // Checked before the increment, so the counter cannot overflow, and each id can also be
    // negated for a nested value-type object.
    PLATFORM_CHECK(nextId_ < INT32_MAX, "too many objects for one stream");
    return nextId_++;
  }

  // The first call for a library writes a whole record, so it must come between records, not
  // halfway through one. EnsureTypeLibrary makes that call ahead of the records whose type details
  // name the library.
  std::int32_t LibraryId(const std::string& library) {
    auto it = libraryIds_.find(library);
    if (it != libraryIds_.end()) return it->second;
    const std::int32_t id = NextId();
    libraryIds_.emplace(library, id);
    PutByte(RecordType::BinaryLibrary);
    PutInt32(id);
    PutString(library);
    return id;
  }

  void EnsureTypeLibrary(const TypeInfo& type) {
    if (type.kind == BinaryType::Class) {
      PLATFORM_CHECK(!type.library.empty(), "class type " + type.className + " needs a library");
      LibraryId(type.library);
    }
  }

  void WriteTopLevel(ObjectIndex index) {
    const std::int32_t id = ids_[index];
    if (const ClassObject* c = doc_.AsClass(index)) {
      WriteClass(index, *c, id);
    } else if (const StringObject* s = doc_.AsString(index)) {
      // Only a root string arrives here, since WriteValue writes member strings in place and does
      // not queue them.
      PutByte(RecordType::BinaryObjectString);
      PutInt32(id);
      PutString(s->value);
    } else if (const PrimitiveArray* p = doc_.AsPrimitiveArray(index)) {
      WritePrimitiveArray(*p, id);
    } else {
      WriteArray(*doc_.AsArray(index), id);
    }
  }

  // Writes a queued object under a positive id or a nested value-type object under a negative one.
  // The first object of a class carries names and types; later ones point to that object's id
  // instead.
  void WriteClass(ObjectIndex index, const ClassObject& object, std::int32_t id) {
    const ClassInfo& info = doc_.ClassAt(object.classIndex);
    PLATFORM_CHECK(object.members.size() == info.memberTypes.size(),
                   "object of " + info.name + " has the wrong number of values");
    // Value-type members recurse into this method, so one that holds itself, even through others,
    // would never end. The flag is up only while members are written, so the same object may
    // appear again later.
    PLATFORM_CHECK(!nesting_[index], "value-type object of " + info.name + " contains itself");
    nesting_[index] = true;
    // Zero means the class's metadata is not in the stream yet. A negative id is valid too: it
    // comes from a nested value-type object that was the first of its class.
    std::int32_t& metadataId = classIds_[object.classIndex];
    if (metadataId != 0) {
      PutByte(RecordType::ClassWithId);
      PutInt32(id);
      PutInt32(metadataId);
    } else {
      const bool system = info.library.empty();
      // Libraries go out before the class record starts, the class's own first and then its
      // members' in order, which also fixes their ids.
      const std::int32_t libraryId = system ? 0 : LibraryId(info.library);
      for (const TypeInfo& type : info.memberTypes)
        EnsureTypeLibrary(type);
      PutByte(system ? RecordType::SystemClassWithMembersAndTypes
                     : RecordType::ClassWithMembersAndTypes);
      PutInt32(id);
      PutString(info.name);
      PutInt32(static_cast<std::int32_t>(info.memberNames.size()));
      for (const std::string& name : info.memberNames)
        PutString(name);
      for (const TypeInfo& type : info.memberTypes)
        PutByte(static_cast<std::uint8_t>(type.kind));
      for (const TypeInfo& type : info.memberTypes)
        PutTypeDetail(type);
      if (!system) PutInt32(libraryId);
      // Set before the members are written, so a value-type object of the same class nested among
      // them can already use ClassWithId.
      metadataId = id;
    }
    for (std::size_t i = 0; i < object.members.size(); ++i)
      WriteValue(info.memberTypes[i], object.members[i], info.name, info.memberNames[i]);
    nesting_[index] = false;
  }

  void PutTypeDetail(const TypeInfo& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        PLATFORM_CHECK(
            IsValuePrimitive(static_cast<std::uint8_t>(type.primitive)),
            "a member cannot be of primitive type " + std::string(PrimitiveName(type.primitive)));
        PutByte(static_cast<std::uint8_t>(type.primitive));
        break;
      case BinaryType::SystemClass:
        PutString(type.className);
        break;
      case BinaryType::Class:
        PutString(type.className);
        // The library is already written by now, so this only returns its id.
        PutInt32(LibraryId(type.library));
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }

  void WriteValue(const TypeInfo& type, const Value& value, const std::string& owner,
                  const std::string& member) {
    if (type.kind == BinaryType::Primitive) {
      PLATFORM_CHECK(
          value.IsPrimitive(type.primitive),
          owner + "." + member + " must hold a " + std::string(PrimitiveName(type.primitive)));
      PutPrimitive(value);
      return;
    }
    switch (value.kind()) {
      case Value::Kind::Null:
        PutByte(RecordType::ObjectNull);
        return;
      case Value::Kind::Primitive:
        PLATFORM_CHECK(type.kind == BinaryType::Object,
                       owner + "." + member + " cannot hold a primitive value");
        PutByte(RecordType::MemberPrimitiveTyped);
        PutByte(static_cast<std::uint8_t>(value.type()));
        PutPrimitive(value);
        return;
      case Value::Kind::Object:
        break;
    }
    const ObjectIndex target = value.AsObject();
    PLATFORM_CHECK(target < doc_.ObjectCount(),
                   owner + "." + member + " refers outside the document");
    // Strings are matched by text, not by index: two string objects with the same text share one
    // id.
    if (const StringObject* s = doc_.AsString(target)) {
      const Id id = LookUpString(s->value);
      if (id.isNew) {
        PutByte(RecordType::BinaryObjectString);
        PutInt32(id.id);
        PutString(s->value);
      } else {
        PutReference(id.id);
      }
      return;
    }
    // Has to come before LookUp: a nested value takes a fresh negative id each time it is met and
    // is written in full again, not referred to.
    if (const ClassObject* c = doc_.AsClass(target); c != nullptr && c->valueType) {
      WriteClass(target, *c, -NextId());
      return;
    }
    // Even a first meeting leaves only a reference here; the body follows when the queue reaches
    // it, so long chains of objects do not recurse.
    const Id id = LookUp(target);
    if (id.isNew) queue_.push_back(target);
    PutReference(id.id);
  }

  void PutReference(std::int32_t id) {
    PutByte(RecordType::MemberReference);
    PutInt32(id);
  }

  void WritePrimitiveArray(const PrimitiveArray& array, std::int32_t id) {
    const int size = PrimitiveSize(array.elementType);
    PLATFORM_CHECK(size > 0 && IsValuePrimitive(static_cast<std::uint8_t>(array.elementType)),
                   "a primitive array needs a fixed-size element type");
    const std::size_t byteCount = array.data.Size();
    PLATFORM_CHECK(byteCount % static_cast<std::size_t>(size) == 0,
                   "primitive array bytes are not a whole number of elements");
    const std::size_t length = byteCount / static_cast<std::size_t>(size);
    PLATFORM_CHECK(length <= INT32_MAX, "primitive array too long for one stream");
    PutByte(RecordType::ArraySinglePrimitive);
    PutInt32(id);
    PutInt32(static_cast<std::int32_t>(length));
    PutByte(static_cast<std::uint8_t>(array.elementType));
    if (!array.data.IsDeferred()) {
      PutBytes(array.data.Bytes());
      return;
    }
    // The deferred producer writes past the buffer, so the array's header has to reach the sink
    // first.
    Flush();
    CheckedSink checked(sink_);
    array.data.WriteTo(checked);
    // The length is already in the stream by now, so a wrong amount can only be reported, not
    // repaired.
    PLATFORM_CHECK(checked.written == byteCount,
                   "a deferred block produced " + std::to_string(checked.written) +
                       " bytes instead of " + std::to_string(byteCount));
  }

  // Passes bytes on and counts them, so that a producer that writes the wrong amount is caught.
  struct CheckedSink : ByteSink {
    explicit CheckedSink(ByteSink& inner) : next(inner) {}
    void Write(std::span<const std::uint8_t> bytes) override {
      written += bytes.size();
      next.Write(bytes);
    }
    bool CopyFromFile(int fd, std::uint64_t offset, std::size_t length) override {
      // A refused copy is not counted, since the producer then sends those bytes through Write,
      // which counts them.
      if (!next.CopyFromFile(fd, offset, length)) return false;
      written += length;
      return true;
    }
    std::uint64_t Position() const override { return next.Position(); }
    ByteSink& next;
    std::size_t written = 0;
  };

  void WriteArray(const ObjectArray& array, std::int32_t id) {
    PLATFORM_CHECK(!array.lengths.empty() && array.lengths.size() <= 32,
                   "an array has 1 to 32 dimensions");
    std::uint64_t count = 1;
    for (std::int32_t length : array.lengths) {
      PLATFORM_CHECK(length >= 0, "array lengths cannot be negative");
      count *= static_cast<std::uint64_t>(length);
      // Tested after each factor, so the 64-bit product cannot overflow: 65536 by 65536 gives
      // 4294967296 and stops here.
      PLATFORM_CHECK(count <= INT32_MAX, "array too large for one stream");
    }
    PLATFORM_CHECK(array.elements.size() == count, "array holds the wrong number of elements");
    const TypeInfo& type = array.elementType;
    const bool single = array.lengths.size() == 1;
    // Only one-dimensional Object and String arrays have a short record here; the rest spell out
    // rank, lengths and element type.
    if (single && type.kind == BinaryType::Object) {
      PutByte(RecordType::ArraySingleObject);
      PutInt32(id);
      PutInt32(array.lengths[0]);
    } else if (single && type.kind == BinaryType::String) {
      PutByte(RecordType::ArraySingleString);
      PutInt32(id);
      PutInt32(array.lengths[0]);
    } else {
      EnsureTypeLibrary(type);
      PutByte(RecordType::BinaryArray);
      PutInt32(id);
      PutByte(static_cast<std::uint8_t>(single ? BinaryArrayType::Single
                                               : BinaryArrayType::Rectangular));
      PutInt32(static_cast<std::int32_t>(array.lengths.size()));
      for (std::int32_t length : array.lengths)
        PutInt32(length);
      PutByte(static_cast<std::uint8_t>(type.kind));
      PutTypeDetail(type);
    }
    static const std::string kArray = "array";
    static const std::string kElement = "element";
    std::int32_t nulls = 0;
    for (const Value& element : array.elements) {
      // Nulls are only counted here and go out as one run before the next non-null element or
      // after the last. A null among primitives is not folded but goes on to the type check in
      // WriteValue.
      if (element.IsNull() && type.kind != BinaryType::Primitive) {
        ++nulls;
        continue;
      }
      PutNulls(nulls);
      nulls = 0;
      WriteValue(type, element, kArray, kElement);
    }
    PutNulls(nulls);
  }

  void PutNulls(std::int32_t count) {
    if (count == 0) return;
    if (count == 1) {
      PutByte(RecordType::ObjectNull);
    } else if (count < kNullRun256Limit) {
      PutByte(RecordType::ObjectNullMultiple256);
      PutByte(static_cast<std::uint8_t>(count));
    } else {
      PutByte(RecordType::ObjectNullMultiple);
      PutInt32(count);
    }
  }

  void PutPrimitive(const Value& value) {
    const std::uint64_t bits = value.Bits();
    const int size = PrimitiveSize(value.type());
    if (value.type() == PrimitiveType::Char) {
      PutCodePoint(static_cast<std::uint32_t>(bits));
      return;
    }
    PLATFORM_CHECK(size > 0, "primitive type " + std::string(PrimitiveName(value.type())) +
                                 " cannot be written as a value");
    std::uint8_t raw[8];
    // Low byte first by shifting, whatever the host's byte order: a four-byte 258 gives 02 01 00
    // 00.
    for (int i = 0; i < size; ++i)
      raw[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    PutBytes({raw, static_cast<std::size_t>(size)});
  }

  void PutCodePoint(std::uint32_t cp) {
    PLATFORM_CHECK(cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF), "Char is not a code point");
    std::uint8_t raw[4];
    std::size_t n = 0;
    // UTF-8 in one to four bytes: U+00E9 is below 0x800 and gives C3 A9, U+20AC gives E2 82 AC.
    if (cp < 0x80) {
      raw[n++] = static_cast<std::uint8_t>(cp);
    } else if (cp < 0x800) {
      raw[n++] = static_cast<std::uint8_t>(0xC0 | (cp >> 6));
      raw[n++] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      raw[n++] = static_cast<std::uint8_t>(0xE0 | (cp >> 12));
      raw[n++] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      raw[n++] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    } else {
      raw[n++] = static_cast<std::uint8_t>(0xF0 | (cp >> 18));
      raw[n++] = static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F));
      raw[n++] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      raw[n++] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    }
    PutBytes({raw, n});
  }

  // A length-prefixed string: the UTF-8 byte count in 7-bit groups, low group first.
  void PutString(std::string_view text) {
    PLATFORM_CHECK(text.size() <= INT32_MAX, "string too long for one stream");
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    std::uint8_t prefix[5];
    std::size_t n = 0;
    // The top bit of a group says that another follows: 300 gives AC 02. The body runs at least
    // once, so an empty string still writes a zero byte.
    do {
      std::uint8_t group = length & 0x7F;
      length >>= 7;
      if (length != 0) group |= 0x80;
      prefix[n++] = group;
    } while (length != 0);
    PutBytes({prefix, n});
    PutBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }

  void PutByte(RecordType type) { PutByte(static_cast<std::uint8_t>(type)); }
  void PutByte(std::uint8_t byte) {
    if (buffer_.size() == kBufferSize) Flush();
    buffer_.push_back(byte);
  }
  void PutInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t raw[4] = {
        static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    PutBytes(raw);
  }
  void PutBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= kBufferSize / 4) {
      // Large blocks (pictures) go straight to the sink, not through the buffer.
      Flush();
      sink_.Write(bytes);
      return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize) Flush();
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  }
  void Flush() {
    if (buffer_.empty()) return;
    sink_.Write(buffer_);
    buffer_.clear();
  }

  const Document& doc_;
  ByteSink& sink_;
  std::vector<std::uint8_t> buffer_;
  // By object index, 0 until the object is looked up, which works because the counter starts at 1.
  std::vector<std::int32_t> ids_;
  // By class index: the id of the object that carried the class's metadata.
  std::vector<std::int32_t> classIds_;
  std::vector<bool> nesting_;
  std::unordered_map<std::string, std::int32_t> stringIds_;
  std::unordered_map<std::string, std::int32_t> libraryIds_;
  std::deque<ObjectIndex> queue_;
  std::int32_t nextId_ = 1;
  bool hasPrevious_ = false;
  bool previousIsString_ = false;
  ObjectIndex previousObject_ = 0;
  std::string_view previousString_;
  std::int32_t previousId_ = 0;
};

// Measures a stream without keeping it. CopyFromFile stays refused, so file-backed blocks come
// through Write and are counted too.
class CountingSink : public ByteSink {
 public:
  void Write(std::span<const std::uint8_t> bytes) override { size += bytes.size(); }
  std::uint64_t Position() const override { return size; }
  std::size_t size = 0;
};

}  // namespace

void Write(const Document& document, ByteSink& sink) {
  Writer(document, sink).Run();
}

// Runs the writer twice, first to measure and then to fill, so a deferred block is produced twice
// and has to be repeatable.
std::vector<std::uint8_t> WriteToBytes(const Document& document) {
  CountingSink counter;
  Write(document, counter);
  VectorSink sink;
  sink.Bytes().reserve(counter.size);  // appending into reserved room copies once, zeroes nothing
  Write(document, sink);
  return std::move(sink.Bytes());
}

}  // namespace Platform::Serialization
