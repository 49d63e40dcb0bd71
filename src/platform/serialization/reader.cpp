/*
 * Turns the bytes of a binary object stream into a Document in one forward pass, then fills in the
 * references between objects. Reader::Run checks the header and loops over top-level records, and
 * ReadObject hands each object record to the code for its shape. Class members and array elements
 * go through ReadValue, which calls ReadObject again for objects written in place, so the call
 * stack follows the nesting of the stream. The methods share one read position, and each moves it
 * past exactly what it consumed. New objects are entered in the id table as they are added, while
 * references wait in a list until the records end. A fault at any step throws StreamError, and no
 * partial document is returned.
 */
#include "platform/serialization/reader.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/serialization/records.h"

namespace Platform::Serialization {
namespace {

// The error text in ReadBinaryArray spells out 32, so the two must change together.
constexpr int kMaxRank = 32;
constexpr std::size_t kInitialElementRoom = 4096;

// Two lower-case digits with the high half first, so 0x1f gives "0x1f".
std::string Hex(std::uint8_t byte) {
  static const char* digits = "0123456789abcdef";
  return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0 when it is not one.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> s, std::uint32_t* codePoint) {
  // An empty span must be refused here, because the next line reads its first byte.
  if (s.empty()) return 0;
  const std::uint8_t b0 = s[0];
  std::size_t n;
  std::uint32_t cp;
  if (b0 < 0x80) {
    *codePoint = b0;
    // ASCII is its own code point and needs none of the checks below.
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    // Lead bytes 0xC0 and 0xC1 are left out because they could only begin an overlong form of an
    // ASCII character. That is why the range check below has no case for two bytes.
    n = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    // Reached by a continuation byte without a lead (0x80 to 0xBF), by 0xC0 and 0xC1, and by 0xF5
    // and above, which would pass U+10FFFF.
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (s[i] & 0x3F);
  }
  // Refuses overlong forms, such as E0 80 80 for zero, then values above the Unicode range and the
  // surrogates. The caller's codePoint is written only after this passes, so it stays untouched on
  // a 0 return.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  *codePoint = cp;
  return n;
}

// Object ids to objects. Writers number ids in the order they hand them out (references take
// numbers too, and nested value objects negative ones), so an id is rarely far beyond the
// objects and references read so far: ids within `room` of zero are kept in two plain vectors,
// any other in a map. A large stream's lookups then cost no hashing, and a crafted id costs no
// more memory than the records already read.
class IdTable {
 public:
  // False when the id is taken.
  bool Insert(std::int32_t id, ObjectIndex index, std::size_t room) {
    if (const std::size_t at = Magnitude(id); at < room) {
      std::vector<ObjectIndex>& dense = Side(id);
      // Growing to at least double keeps the total copying linear in the final size. From 4 slots,
      // id 5 gives max(6, 8) = 8, and the new slots are marked empty.
      if (at >= dense.size()) dense.resize(std::max(at + 1, 2 * dense.size()), kNone);
      // The map must be checked too: an id may have gone there while `room` was small and now fall
      // inside the larger room. Without this, the same id could be defined twice.
      if (dense[at] != kNone || (!sparse_.empty() && sparse_.contains(id))) return false;
      dense[at] = index;
      return true;
    }
    // Checking the vectors first means a duplicate is caught even if `room` were smaller than when
    // the id was first stored.
    return !Dense(id) && sparse_.emplace(id, index).second;
  }
  std::optional<ObjectIndex> Find(std::int32_t id) const {
    // An id sits in a vector or in the map but never in both, so the order of the two lookups
    // affects only speed.
    if (Dense(id)) return Side(id)[Magnitude(id)];
    const auto it = sparse_.find(id);
    if (it == sparse_.end()) return std::nullopt;
    return it->second;
  }

 private:
  // Marks an empty slot, so this index can never stand for a real object in the vectors.
  static constexpr ObjectIndex kNone = std::numeric_limits<ObjectIndex>::max();
  static std::size_t Magnitude(std::int32_t id) {
    // Widened before negating because the lowest 32-bit value has no positive counterpart in 32
    // bits: -2147483648 becomes 2147483648.
    return id < 0 ? static_cast<std::size_t>(-static_cast<std::int64_t>(id))
                  : static_cast<std::size_t>(id);
  }
  // Ids 5 and -5 have the same magnitude, and the separate vectors keep them apart.
  std::vector<ObjectIndex>& Side(std::int32_t id) { return id < 0 ? negative_ : positive_; }
  const std::vector<ObjectIndex>& Side(std::int32_t id) const {
    return id < 0 ? negative_ : positive_;
  }
  bool Dense(std::int32_t id) const {
    const std::vector<ObjectIndex>& dense = Side(id);
    const std::size_t at = Magnitude(id);
    return at < dense.size() && dense[at] != kNone;
  }

  std::vector<ObjectIndex> positive_;
  std::vector<ObjectIndex> negative_;
  std::unordered_map<std::int32_t, ObjectIndex> sparse_;
};

// Holds the state of one read. A Reader is good for a single Run, which moves the document out and
// leaves the position at the end.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
      : in_(bytes), limits_(limits), nullSlack_(limits.nullSlack) {}

  // Has meaning only after Run has returned.
  bool EndMissing() const { return endMissing_; }

  Document Run() {
    const std::size_t headerAt = pos_;
    // Tested before the first Byte call so that an empty input gets its own message rather than
    // one about a cut-off header.
    if (in_.empty()) Fail(0, "the stream is empty");
    const std::uint8_t first = Byte("the header");
    if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      Fail(headerAt, "not a binary object stream: the first record is " + Hex(first) +
                         ", not the stream header");
    // Kept until the end because the root object may be defined by any later record.
    const std::int32_t rootId = Int32("the root id");
    // Read only to move past its four bytes, as the value is not used.
    Int32("the header id");
    const std::int32_t major = Int32("the major version");
    const std::int32_t minor = Int32("the minor version");
    if (major != 1 || minor != 0)
      Fail(headerAt,
           "stream version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    for (;;) {
      const std::size_t at = pos_;
      // Tested only between top-level records, so a stream cut inside a record still fails even
      // with allowMissingEnd set.
      if (Left() == 0 && limits_.allowMissingEnd) {
        endMissing_ = true;
        break;
      }
      const std::uint8_t type = Byte("a record");
      // Handled before the switch, since a break inside the switch would leave only the switch and
      // not the loop.
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) break;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          ReadLibrary(at);
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          // Passing false marks the object as standing on its own: it does not count towards the
          // nesting depth and its valueType stays false.
          ReadObject(static_cast<RecordType>(type), at, false);
          break;
        default:
          Fail(at, "record type " + Hex(type) + " cannot stand at the top level of a stream");
      }
    }
    if (pos_ != in_.size())
      Fail(pos_, std::to_string(in_.size() - pos_) + " bytes follow the end record");
    // Runs after the last record, so a reference may point forwards, backwards or to its own
    // owner. Each one overwrites the null that ReadValue left in its slot.
    for (const Pending& ref : pending_) {
      const std::optional<ObjectIndex> it = ids_.Find(ref.id);
      if (!it)
        Fail(ref.offset, "reference to object id " + std::to_string(ref.id) +
                             ", which the stream never defines");
      if (ref.inArray)
        doc_.AsArray(ref.owner)->elements[ref.slot] = Value::Object(*it);
      else
        doc_.AsClass(ref.owner)->members[ref.slot] = Value::Object(*it);
    }
    // Register refuses id 0, so a root id of 0 always ends in this failure.
    const std::optional<ObjectIndex> root = ids_.Find(rootId);
    if (!root) Fail(headerAt, "the root object id " + std::to_string(rootId) + " is never defined");
    doc_.SetRoot(*root);
    return std::move(doc_);
  }

 private:
  // A reference waiting for its target. The slot is a member or element position within the owner,
  // and the offset is kept so that an unresolved id can be reported where it was read.
  struct Pending {
    ObjectIndex owner;
    std::uint32_t slot;
    bool inArray;
    std::int32_t id;
    std::uint64_t offset;
  };

  // Being noreturn, it lets callers go straight on to use what they just checked, and lets
  // ReadValue end a switch case without a return.
  [[noreturn]] void Fail(std::uint64_t offset, const std::string& reason) const {
    throw StreamError(offset, reason);
  }

  // Cannot wrap below zero as long as pos_ moves only after a length check, which the methods here
  // keep to.
  std::size_t Left() const { return in_.size() - pos_; }

  // Compares against the bytes left instead of adding to pos_, so a huge count cannot overflow the
  // sum. It does not move the position.
  void Need(std::uint64_t count, const std::string& what) const {
    if (count > Left())
      Fail(pos_, what + " needs " + std::to_string(count) + " bytes, but only " +
                     std::to_string(Left()) + " are left");
  }

  std::uint8_t Byte(const char* what) {
    if (Left() < 1) Fail(pos_, std::string("the stream ends inside ") + what);
    return in_[pos_++];
  }

  // Reads little-endian whatever the host's byte order: 10 01 00 00 gives 0x110, or 272. The size
  // must not exceed 8, or the shift would pass the width of the result.
  std::uint64_t Raw(int size, const char* what) {
    if (Left() < static_cast<std::size_t>(size))
      Fail(pos_, std::string("the stream ends inside ") + what);
    std::uint64_t bits = 0;
    for (int i = 0; i < size; ++i)
      bits |= static_cast<std::uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    return bits;
  }

  // The four bytes are taken as two's complement, so FF FF FF FF reads as -1.
  std::int32_t Int32(const char* what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Raw(4, what)));
  }

  // A count that must be 0 or more and at most what the bytes left can hold at `perItem`
  // bytes each.
  std::int32_t Count(const char* what, std::uint64_t perItem) {
    const std::size_t at = pos_;
    const std::int32_t count = Int32(what);
    if (count < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(count) + ")");
    // Multiplied in 64 bits so the product cannot wrap to a small number. A perItem of 0 turns
    // this check off and leaves the bound to the caller.
    if (static_cast<std::uint64_t>(count) * perItem > Left())
      Fail(at, std::string(what) + " of " + std::to_string(count) + " is more than the " +
                   std::to_string(Left()) + " bytes left can hold");
    return count;
  }

  // The length comes in groups of seven bits, lowest first, with the top bit set while more
  // follow. AC 02 gives 0x2C + (2 << 7) = 300. The returned string is always well-formed UTF-8.
  std::string LengthPrefixedString(const char* what) {
    const std::size_t at = pos_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      // Five groups carry up to 35 bits, which is why the length is gathered in 64 bits and tested
      // against 2^31 - 1 afterwards.
      if (i == 5) Fail(at, std::string("the length of ") + what + " takes more than 5 bytes");
      const std::uint8_t group = Byte(what);
      length |= static_cast<std::uint64_t>(group & 0x7F) << (7 * i);
      if ((group & 0x80) == 0) break;
    }
    if (length > INT32_MAX)
      Fail(at, std::string("the length of ") + what + " is " + std::to_string(length) +
                   ", more than 2^31 - 1");
    if (length > Left())
      Fail(at, std::string(what) + " of " + std::to_string(length) +
                   " bytes runs past the end of the stream (" + std::to_string(Left()) +
                   " bytes left)");
    auto bytes = in_.subspan(pos_, static_cast<std::size_t>(length));
    for (std::size_t i = 0; i < bytes.size();) {
      std::uint32_t cp;
      const std::size_t n = Utf8SequenceLength(bytes.subspan(i), &cp);
      // pos_ still points at the start of the text here, so pos_ + i is the offset of the bad
      // sequence. Moving pos_ earlier would shift the reported place.
      if (n == 0) Fail(pos_ + i, std::string(what) + " is not valid UTF-8");
      i += n;
    }
    pos_ += bytes.size();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  // Ties an id from the stream to an object already added to the document, and records where its
  // record began.
  void Register(std::int32_t id, ObjectIndex index, std::size_t at) {
    if (id == 0) Fail(at, "object id 0 is not allowed");
    // Room for ids up to twice the objects and references read so far.
    const std::size_t room = 2 * (doc_.ObjectCount() + pending_.size()) + 1024;
    if (!ids_.Insert(id, index, room))
      Fail(at, "object id " + std::to_string(id) + " is defined twice");
    doc_.SetOffset(index, at);
  }

  // A library record can stand at the top level or just before a member or element value, so both
  // Run and ReadValue call this.
  void ReadLibrary(std::size_t at) {
    const std::int32_t id = Int32("a library id");
    std::string name = LengthPrefixedString("a library name");
    if (!libraries_.emplace(id, std::move(name)).second)
      Fail(at, "library id " + std::to_string(id) + " is defined twice");
  }

  // The reference stays good while further libraries are added, because unordered_map does not
  // move its elements when it grows.
  const std::string& Library(std::int32_t id, std::size_t at) {
    auto it = libraries_.find(id);
    if (it == libraries_.end())
      Fail(at, "library id " + std::to_string(id) + " was not defined before its use");
    return it->second;
  }

  // The byte is checked before it becomes a PrimitiveType, so later code sees only accepted codes.
  PrimitiveType PrimitiveCode(const char* what) {
    const std::size_t at = pos_;
    const std::uint8_t code = Byte(what);
    if (!IsValuePrimitive(code))
      Fail(at, Hex(code) + " is not a primitive type that " + what + " can have");
    return static_cast<PrimitiveType>(code);
  }

  // Reads the extra data that follows a type code. The caller must already have checked that
  // kindCode is a BinaryType, since the switch has no default to catch others.
  TypeInfo TypeDetail(std::uint8_t kindCode) {
    TypeInfo type;
    type.kind = static_cast<BinaryType>(kindCode);
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = PrimitiveCode("a member");
        break;
      case BinaryType::SystemClass:
        type.className = LengthPrefixedString("a class name");
        break;
      case BinaryType::Class: {
        type.className = LengthPrefixedString("a class name");
        const std::size_t at = pos_;
        type.library = Library(Int32("a library id"), at);
        break;
      }
      // These kinds carry no extra data, so nothing is read.
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
    return type;
  }

  Value Primitive(PrimitiveType type) {
    // Char is handled apart because it takes one to four bytes in the stream, while the other
    // types are read at a fixed size.
    if (type == PrimitiveType::Char) {
      const std::size_t at = pos_;
      std::uint32_t cp = 0;
      const std::size_t n = Utf8SequenceLength(in_.subspan(pos_), &cp);
      if (n == 0) Fail(at, "a Char value is not one UTF-8 character");
      pos_ += n;
      return Value::Primitive(type, cp);
    }
    const int size = PrimitiveSize(type);
    if (size == 0) Fail(pos_, std::string(PrimitiveName(type)) + " values are not supported");
    std::uint64_t bits = Raw(size, "a primitive value");
    // Any non-zero byte counts as true and is stored as 1, so equal booleans have equal bits.
    if (type == PrimitiveType::Boolean) bits = bits != 0 ? 1 : 0;
    return Value::Primitive(type, bits);
  }

  // Counts one level of nesting for as long as it lives, so each return path of ReadObject gives
  // the level back. The limit also bounds the recursion, which would otherwise exhaust the call
  // stack.
  class Nesting {
   public:
    Nesting(Reader& reader, bool nested, std::size_t at) : reader_(reader), nested_(nested) {
      if (!nested_) return;
      // With a limit of 64, the 64th nested level is read and the 65th fails.
      if (++reader_.depth_ > reader_.limits_.maxNesting)
        reader_.Fail(at, "objects nest deeper than " + std::to_string(reader_.limits_.maxNesting));
    }
    ~Nesting() {
      if (nested_) --reader_.depth_;
    }
    // A copy would lower the depth a second time when destroyed.
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Reader& reader_;
    bool nested_;
  };

  // Both callers pass only object record types, so the default case receives just the class
  // records. The type byte has been consumed, and `at` is its offset.
  ObjectIndex ReadObject(RecordType type, std::size_t at, bool nested) {
    Nesting guard(*this, nested, at);
    switch (type) {
      case RecordType::BinaryObjectString: {
        const std::int32_t id = Int32("an object id");
        const ObjectIndex index = doc_.AddString(LengthPrefixedString("a string"));
        Register(id, index, at);
        return index;
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(at);
      case RecordType::ArraySinglePrimitive:
        return ReadPrimitiveArray(at);
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const std::int32_t id = Int32("an object id");
        // Not bounded by the bytes left: runs of nulls fill many elements from a few bytes.
        const std::int32_t length = Count("an array length", 0);
        ObjectArray array;
        array.elementType =
            type == RecordType::ArraySingleString ? TypeInfo::String() : TypeInfo::Object();
        array.lengths = {length};
        return FillArray(std::move(array), static_cast<std::uint32_t>(length), id, at);
      }
      default:
        return ReadClass(type, at, nested);
    }
  }

  // A class record either describes its class in full or, as ClassWithId, names an earlier object
  // whose class it shares. Both ways end with a class index, and the member values follow.
  ObjectIndex ReadClass(RecordType type, std::size_t at, bool nested) {
    const std::int32_t id = Int32("an object id");
    std::uint32_t classIndex;
    if (type == RecordType::ClassWithId) {
      const std::int32_t metadataId = Int32("a metadata id");
      auto it = classIds_.find(metadataId);
      if (it == classIds_.end())
        Fail(at, "the class metadata of object " + std::to_string(metadataId) +
                     " was not defined before its use");
      classIndex = it->second;
    } else {
      ClassInfo info;
      info.name = LengthPrefixedString("a class name");
      // Each name takes at least its one length byte, so a count above the bytes left is refused
      // before the reserve.
      const std::int32_t members = Count("a member count", 1);
      info.memberNames.reserve(static_cast<std::size_t>(members));
      for (std::int32_t i = 0; i < members; ++i)
        info.memberNames.push_back(LengthPrefixedString("a member name"));
      const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
      if (typed) {
        // The kind bytes of all members come first and their details follow in the same order. For
        // a primitive, a string and a class that is three kind bytes, then a primitive code, then
        // a class name and library id.
        Need(static_cast<std::uint64_t>(members), "the member types");
        std::vector<std::uint8_t> kinds(in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                        in_.begin() + static_cast<std::ptrdiff_t>(pos_) + members);
        for (std::int32_t i = 0; i < members; ++i)
          if (kinds[i] > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            Fail(pos_ + i, Hex(kinds[i]) + " is not a member type");
        pos_ += kinds.size();
        info.memberTypes.reserve(kinds.size());
        for (std::uint8_t kind : kinds)
          info.memberTypes.push_back(TypeDetail(kind));
      } else {
        // With no types in the record, members are treated as Object, so each value must begin
        // with its own record type byte.
        info.memberTypes.assign(static_cast<std::size_t>(members), TypeInfo::Object());
      }
      // The library id comes after the member types, and system classes have none.
      if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
        const std::size_t libraryAt = pos_;
        info.library = Library(Int32("a library id"), libraryAt);
      }
      classIndex = doc_.AddClass(std::move(info));
    }
    // The count is tested again because a ClassWithId record, nine bytes before its values, can
    // name a class with very many members.
    const std::size_t members = doc_.ClassAt(classIndex).memberNames.size();
    // Every member value takes at least one byte, so this bounds the allocation below.
    if (members > Left())
      Fail(at, "an object of " + std::to_string(members) + " members cannot fit in the " +
                   std::to_string(Left()) + " bytes left");
    ClassObject object;
    object.classIndex = classIndex;
    object.members.AssignNulls(members);
    object.valueType = nested;
    const ObjectIndex index = doc_.Add(std::move(object));
    // Registered before the members are read, so an object nested inside cannot take the same id.
    Register(id, index, at);
    // Also done before the members, so a nested object may already reuse this class through
    // ClassWithId. The emplace cannot meet a duplicate, as Register has just refused repeated ids.
    if (type != RecordType::ClassWithId) classIds_.emplace(id, classIndex);
    for (std::size_t i = 0; i < members; ++i) {
      // Copied out: reading the value may add classes and move the class table.
      const TypeInfo& declared = doc_.ClassAt(classIndex).memberTypes[i];
      const BinaryType kind = declared.kind;
      const PrimitiveType primitive = declared.primitive;
      const Value value = ReadValue(kind, primitive, index, static_cast<std::uint32_t>(i), false);
      // The object is looked up again after ReadValue, which may have added objects and moved the
      // storage. A reference's null is written here and replaced at the end of Run.
      doc_.AsClass(index)->members[i] = value;
    }
    return index;
  }

  ObjectIndex ReadPrimitiveArray(std::size_t at) {
    const std::int32_t id = Int32("an object id");
    const std::size_t lengthAt = pos_;
    // The element size is not known yet, so only the sign is checked here. Need compares the full
    // byte count below, before anything is copied.
    const std::int32_t length = Count("an array length", 0);
    const PrimitiveType type = PrimitiveCode("an array element");
    const int size = PrimitiveSize(type);
    if (size == 0)
      Fail(lengthAt, "arrays of " + std::string(PrimitiveName(type)) + " are not supported");
    // Worked out in 64 bits, since 2^31 - 1 elements of 8 bytes do not fit in 32.
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(size);
    Need(bytes, "an array of " + std::to_string(length) + " " + std::string(PrimitiveName(type)));
    auto data = in_.subspan(pos_, static_cast<std::size_t>(bytes));
    pos_ += data.size();
    PrimitiveArray array;
    array.elementType = type;
    array.data = limits_.arrays == ArrayBytes::Borrow
                     ? ByteBlock::Borrow(data)
                     : ByteBlock::Own(std::vector<std::uint8_t>(data.begin(), data.end()));
    const ObjectIndex index = doc_.Add(std::move(array));
    Register(id, index, at);
    return index;
  }

  ObjectIndex ReadBinaryArray(std::size_t at) {
    const std::int32_t id = Int32("an object id");
    const std::size_t typeAt = pos_;
    const std::uint8_t arrayType = Byte("an array type");
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
      Fail(typeAt, Hex(arrayType) + " is not an array type");
    const auto kind = static_cast<BinaryArrayType>(arrayType);
    if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
        kind == BinaryArrayType::RectangularOffset)
      Fail(typeAt, "arrays with lower bounds are not supported");
    const std::size_t rankAt = pos_;
    const std::int32_t rank = Int32("an array rank");
    if (rank < 1 || rank > kMaxRank)
      Fail(rankAt, "an array rank of " + std::to_string(rank) + " is outside 1 to 32");
    // Only the rectangular kind may have several dimensions.
    if (kind != BinaryArrayType::Rectangular && rank != 1)
      Fail(rankAt, "a single or jagged array must have rank 1, not " + std::to_string(rank));
    ObjectArray array;
    std::uint64_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      const std::size_t lengthAt = pos_;
      const std::int32_t length = Int32("an array length");
      if (length < 0)
        Fail(lengthAt, "an array length is negative (" + std::to_string(length) + ")");
      // Both factors are below 2^31, so the 64-bit product cannot wrap before the test on the next
      // line. Lengths 3 and 4 give 12, while 70000 by 70000 fails at the second length. Once a
      // length is 0, the count stays 0.
      count *= static_cast<std::uint64_t>(length);
      if (count > INT32_MAX) Fail(lengthAt, "the array has more than 2^31 - 1 elements");
      array.lengths.push_back(length);
    }
    const std::size_t elementAt = pos_;
    const std::uint8_t elementKind = Byte("an array element type");
    if (elementKind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      Fail(elementAt, Hex(elementKind) + " is not an element type");
    array.elementType = TypeDetail(elementKind);
    return FillArray(std::move(array), static_cast<std::uint32_t>(count), id, at);
  }

  // Adds the array, then reads its `count` elements into one flat list, with the shape kept in
  // lengths. The list always holds exactly `filled` elements at the top of the loop, so `filled`
  // is the right slot for a pending reference.
  ObjectIndex FillArray(ObjectArray array, std::uint32_t count, std::int32_t id, std::size_t at) {
    // Copied out now because the array is moved into the document before the loop.
    const BinaryType kind = array.elementType.kind;
    const PrimitiveType primitive = array.elementType.primitive;
    // Primitive elements cannot be shortened by null runs, so their bytes can be required up
    // front. A size of 0 is counted as one byte per element.
    if (kind == BinaryType::Primitive) {
      const int size = PrimitiveSize(primitive);
      Need(static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(std::max(size, 1)),
           "an array of " + std::to_string(count) + " " + std::string(PrimitiveName(primitive)));
    }
    // Room grows with what is read, never with what the header claims.
    array.elements.reserve(std::min<std::size_t>(count, kInitialElementRoom));
    const ObjectIndex index = doc_.Add(std::move(array));
    Register(id, index, at);
    std::uint32_t filled = 0;
    while (filled < count) {
      const std::size_t elementAt = pos_;
      // Primitive elements have no record type byte, so peeking would mistake data for a run. With
      // no bytes left, ReadValue below reports the cut-off stream.
      if (kind != BinaryType::Primitive && Left() > 0) {
        const std::uint8_t next = in_[pos_];
        std::uint64_t run = 0;
        if (next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
          ++pos_;
          run = Byte("a run of nulls");
        } else if (next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
          ++pos_;
          const std::int32_t n = Int32("a run of nulls");
          // A negative count becomes 0 and fails the check for empty runs.
          run = n < 0 ? 0 : static_cast<std::uint64_t>(n);
        }
        if (next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ||
            next == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple)) {
          if (run == 0) Fail(elementAt, "a run of nulls must hold at least one null");
          // Comparing with the slots left, rather than adding to `filled`, avoids overflow and
          // keeps the array at its declared length.
          if (run > count - filled)
            Fail(elementAt, "a run of " + std::to_string(run) + " nulls overruns the " +
                                std::to_string(count - filled) + " elements left in the array");
          const std::uint64_t used = pos_ - elementAt;
          // Only slots beyond the bytes the run took are charged. A run of 200 written in 2 bytes
          // costs 198, and a run of 3 written in 5 bytes costs nothing.
          const std::uint64_t extra = run > used ? run - used : 0;
          if (extra > nullSlack_)
            Fail(elementAt, "runs of nulls make more array slots than the reader allows");
          // The allowance is shared by all arrays of the stream, so many small arrays cannot each
          // use it in full.
          nullSlack_ -= extra;
          auto& elements = doc_.AsArray(index)->elements;
          elements.insert(elements.end(), static_cast<std::size_t>(run), Value::Null());
          filled += static_cast<std::uint32_t>(run);
          continue;
        }
      }
      const Value value = ReadValue(kind, primitive, index, filled, true);
      // Looked up after ReadValue returns, for the same reason as in ReadClass: nested reads may
      // move the stored arrays.
      doc_.AsArray(index)->elements.push_back(value);
      ++filled;
    }
    return index;
  }

  // Reads one member or element. The owner and slot serve only to note where a reference must be
  // filled in later.
  Value ReadValue(BinaryType kind, PrimitiveType primitive, ObjectIndex owner, std::uint32_t slot,
                  bool inArray) {
    // A declared primitive is stored bare, so its first byte must not be read as a record type.
    if (kind == BinaryType::Primitive) return Primitive(primitive);
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t type = Byte("a member value");
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          ReadLibrary(at);
          // A library record is not itself a value, so the loop goes on to the record after it.
          continue;
        case RecordType::ObjectNull:
          return Value::Null();
        case RecordType::MemberReference: {
          const std::int32_t id = Int32("a reference");
          pending_.push_back({owner, slot, inArray, id, at});
          return Value::Null();  // replaced once every object is known
        }
        case RecordType::MemberPrimitiveTyped:
          // Here the value names its own type, as a slot declared as Object does not say which
          // primitive it holds.
          return Primitive(PrimitiveCode("a member"));
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
          // Passing true counts a nesting level and, for a class, sets valueType.
          return Value::Object(ReadObject(static_cast<RecordType>(type), at, true));
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
          // FillArray consumes runs before it calls this method, which can return only a single
          // value.
          Fail(at, "a run of nulls outside an array");
        default:
          Fail(at, "record type " + Hex(type) + " cannot stand for a value");
      }
    }
  }

  // A view of the caller's memory, which must stay alive throughout the read.
  std::span<const std::uint8_t> in_;
  std::size_t pos_ = 0;
  ReadLimits limits_;
  // What remains of the allowance for null runs, lowered by FillArray and never refilled.
  std::size_t nullSlack_;
  bool endMissing_ = false;
  int depth_ = 0;
  Document doc_;
  IdTable ids_;
  // Maps the id of an object whose record described its class to that class's index in the
  // document.
  std::unordered_map<std::int32_t, std::uint32_t> classIds_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  // Kept whole until Run resolves it, and its size also feeds the room for ids in Register.
  std::vector<Pending> pending_;
};

}  // namespace

Document Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits, ReadNotes* notes) {
  Reader reader(bytes, limits);
  Document document = reader.Run();
  // Reached only when the read succeeds, so the caller's notes are left as they were if Run
  // throws.
  if (notes != nullptr) notes->endRecordMissing = reader.EndMissing();
  return document;
}

}  // namespace Platform::Serialization
