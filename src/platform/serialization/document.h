// The object model of an [MS-NRBF] binary object-graph stream: class records with their
// metadata, member values, strings, arrays and references between objects. It knows no game
// type; a writer turns a Document into stream bytes and a reader turns bytes into a Document.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform::Serialization {

class ByteSink;

// PrimitiveTypeEnumeration of the format.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// Bytes one value takes in the stream; 0 for the types of no fixed size (Char, Decimal, Null,
// String) and for values that are not a primitive type.
int PrimitiveSize(PrimitiveType type);
// Whether `code` names a primitive type that can be a member's or an array element's type.
bool IsValuePrimitive(std::uint8_t code);
std::string_view PrimitiveName(PrimitiveType type);

// BinaryTypeEnumeration: the kind of a member's declared type.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The declared type of a member, or of an array's elements.
struct TypeInfo {
  BinaryType kind = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  std::string library;                             // Class: the name of its library

  static TypeInfo Of(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
  static TypeInfo String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
  static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
  static TypeInfo ArrayOf(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }
  static TypeInfo SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
  }
  static TypeInfo Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
  }
  friend bool operator==(const TypeInfo&, const TypeInfo&) = default;
};

// A class's metadata, shared by every object of the class. An empty library marks a class of
// the platform's core library (a "system class"), which the stream names without a library.
struct ClassInfo {
  std::string name;
  std::string library;
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;  // one per member name

  // The index of the member called `member`, or -1.
  int MemberIndex(std::string_view member) const;
};

using ObjectIndex = std::uint32_t;

// One member value or array element: null, a primitive, or a reference to an object of the
// document (by index). Primitives keep their little-endian bits.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  Value() = default;
  static Value Null() { return {}; }
  static Value Primitive(PrimitiveType type, std::uint64_t bits) {
    return Value(Kind::Primitive, type, bits);
  }
  static Value Boolean(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
  static Value Int32(std::int32_t v) {
    return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(v));
  }
  static Value Single(float v);
  static Value Object(ObjectIndex index) { return Value(Kind::Object, PrimitiveType::Null, index); }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsPrimitive(PrimitiveType type) const { return kind_ == Kind::Primitive && type_ == type; }
  // The primitive type (meaningful for Kind::Primitive only).
  PrimitiveType type() const { return type_; }
  std::uint64_t Bits() const { return bits_; }

  // Typed reads; each is a contract error on a value of another kind or type.
  bool AsBoolean() const;
  std::int32_t AsInt32() const;
  float AsSingle() const;
  ObjectIndex AsObject() const;

  friend bool operator==(const Value&, const Value&) = default;

 private:
  Value(Kind kind, PrimitiveType type, std::uint64_t bits)
      : kind_(kind), type_(type), bits_(bits) {}
  Kind kind_ = Kind::Null;
  PrimitiveType type_ = PrimitiveType::Null;
  std::uint64_t bits_ = 0;
};

// The raw element bytes of a primitive array: owned (read from a stream), borrowed from memory
// that the caller keeps alive and unchanged until the document is written (a stream read in
// place, a record's picture), or deferred: only their size is known, and they are produced
// straight into the sink when the array is written (pictures copied from one file to the next
// without passing through memory as a whole).
class ByteBlock {
 public:
  using Producer = std::function<void(ByteSink&)>;

  ByteBlock() = default;
  ByteBlock(const ByteBlock& other);
  ByteBlock& operator=(const ByteBlock& other);
  ByteBlock(ByteBlock&&) noexcept = default;
  ByteBlock& operator=(ByteBlock&&) noexcept = default;
  static ByteBlock Own(std::vector<std::uint8_t> bytes);
  static ByteBlock Borrow(std::span<const std::uint8_t> bytes);
  // `size` bytes that `produce` writes into the sink it is given, exactly that many.
  static ByteBlock Deferred(std::size_t size, Producer produce);

  // The bytes in memory; empty for a deferred block.
  std::span<const std::uint8_t> Bytes() const { return view_; }
  std::size_t Size() const { return producer_ ? deferredSize_ : view_.size(); }
  bool IsDeferred() const { return static_cast<bool>(producer_); }
  bool IsBorrowed() const { return !producer_ && owned_.empty() && !view_.empty(); }
  // Puts the bytes into the sink (produces them, for a deferred block).
  void WriteTo(ByteSink& sink) const;
  // The bytes as a vector: moved out when owned (the block is empty afterwards), copied when
  // borrowed. A deferred block has none in memory (a contract error).
  std::vector<std::uint8_t> Take();

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> view_;
  std::size_t deferredSize_ = 0;
  Producer producer_;
};

// The member values of one object. Most objects of a large stream are small value types (a
// pair of numbers per cell of a grid), so up to two values are held in place, without an
// allocation of their own; more take one block.
class MemberValues {
 public:
  MemberValues() = default;
  MemberValues(std::initializer_list<Value> values) { Assign(values.begin(), values.size()); }
  MemberValues(const std::vector<Value>& values) { Assign(values.data(), values.size()); }
  MemberValues(const MemberValues& other) { Assign(other.data(), other.size_); }
  MemberValues(MemberValues&& other) noexcept;
  MemberValues& operator=(const MemberValues& other);
  MemberValues& operator=(MemberValues&& other) noexcept;
  ~MemberValues() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Value* data() { return OnHeap() ? heap_ : inline_; }
  const Value* data() const { return OnHeap() ? heap_ : inline_; }
  Value& operator[](std::size_t i) { return data()[i]; }
  const Value& operator[](std::size_t i) const { return data()[i]; }
  Value* begin() { return data(); }
  Value* end() { return data() + size_; }
  const Value* begin() const { return data(); }
  const Value* end() const { return data() + size_; }
  // `count` null values, replacing what was there.
  void AssignNulls(std::size_t count);

  friend bool operator==(const MemberValues& a, const MemberValues& b);

 private:
  static constexpr std::uint32_t kInPlace = 2;
  bool OnHeap() const { return capacity_ > kInPlace; }
  void Assign(const Value* values, std::size_t count);
  void Release();
  // Takes `other`'s values, leaving it empty; this holds nothing of its own yet.
  void TakeFrom(MemberValues& other) noexcept;

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInPlace;
  union {
    Value inline_[kInPlace]{};
    Value* heap_;
  };
};

// An object of a class. A value-type object (an enumeration value, a struct) is written nested
// where it is referenced, as the .NET formatter writes them, instead of on its own with a
// reference to it.
struct ClassObject {
  std::uint32_t classIndex = 0;
  MemberValues members;  // in the order of the class's member names
  bool valueType = false;
};

struct StringObject {
  std::string value;  // UTF-8
};

// A one-dimensional array of a fixed-size primitive type (the format's ArraySinglePrimitive).
struct PrimitiveArray {
  PrimitiveType elementType = PrimitiveType::Byte;
  ByteBlock data;  // length * PrimitiveSize(elementType) bytes, little-endian
  std::size_t Length() const;
};

// Any other array: one-dimensional or rectangular, of objects, strings or primitives. Elements
// are in row-major order (the last index runs fastest).
struct ObjectArray {
  TypeInfo elementType;
  std::vector<std::int32_t> lengths;  // one per dimension
  std::vector<Value> elements;
};

using Object = std::variant<ClassObject, StringObject, PrimitiveArray, ObjectArray>;

// Elements that never move once added (a large document grows without copying what it holds),
// in blocks of a few thousand.
template <typename T>
class StableStore {
 public:
  StableStore() = default;
  StableStore(StableStore&&) noexcept = default;
  StableStore& operator=(StableStore&&) noexcept = default;
  StableStore(const StableStore& other) { *this = other; }
  StableStore& operator=(const StableStore& other) {
    if (this == &other) return *this;
    blocks_.clear();
    size_ = 0;
    for (std::size_t i = 0; i < other.size_; ++i)
      Add(T(other[i]));
    return *this;
  }

  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return blocks_[i >> kShift][i & kMask]; }
  const T& operator[](std::size_t i) const { return blocks_[i >> kShift][i & kMask]; }
  T& Add(T&& value) {
    if ((size_ & kMask) == 0) {
      blocks_.emplace_back();
      blocks_.back().reserve(kMask + 1);
    }
    ++size_;
    return blocks_.back().emplace_back(std::move(value));
  }

 private:
  static constexpr std::size_t kShift = 12;
  static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;
  std::vector<std::vector<T>> blocks_;  // each holds at most kMask + 1 and never reallocates
  std::size_t size_ = 0;
};

class Document {
 public:
  std::uint32_t AddClass(ClassInfo info);
  ObjectIndex Add(Object object);
  ObjectIndex Add(ClassObject object);
  ObjectIndex AddString(std::string value) { return Add(StringObject{std::move(value)}); }

  const std::vector<ClassInfo>& Classes() const { return classes_; }
  const ClassInfo& ClassAt(std::uint32_t index) const;
  std::size_t ObjectCount() const { return slots_.size(); }

  // Typed views of an object: null when the object is of another kind (or outside the
  // document).
  const ClassObject* AsClass(ObjectIndex index) const;
  ClassObject* AsClass(ObjectIndex index);
  const StringObject* AsString(ObjectIndex index) const;
  const PrimitiveArray* AsPrimitiveArray(ObjectIndex index) const;
  PrimitiveArray* AsPrimitiveArray(ObjectIndex index);
  const ObjectArray* AsArray(ObjectIndex index) const;
  ObjectArray* AsArray(ObjectIndex index);

  ObjectIndex Root() const { return root_; }
  void SetRoot(ObjectIndex root);

  // The byte offset of an object's record in the stream it was read from (0 for objects that
  // were built in memory); for error messages about the content.
  std::uint64_t OffsetOf(ObjectIndex index) const;
  void SetOffset(ObjectIndex index, std::uint64_t offset);

 private:
  // Where an object lives: objects of classes (most of a large document) apart from the rest,
  // so that each takes only the room of its own kind.
  struct Slot {
    std::uint64_t offset = 0;
    std::uint32_t at = 0;  // in classObjects_ or in others_
    bool isClass = false;
  };
  const Object* Other(ObjectIndex index) const;

  std::vector<ClassInfo> classes_;
  StableStore<ClassObject> classObjects_;
  StableStore<Object> others_;  // strings and arrays
  StableStore<Slot> slots_;
  ObjectIndex root_ = 0;
};

}  // namespace Platform::Serialization
