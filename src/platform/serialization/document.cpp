/*
 * Stores an object graph as flat tables joined by indices. Classes are added first, then objects
 * that name their class by index; each object gets a slot that says which of two stores holds it
 * and where, and references between objects are slot numbers. The typed lookups go through that
 * slot and answer null on a mismatch, while the adding and setting calls check their arguments.
 * The value containers below manage their own storage: ByteBlock owns, borrows or defers its
 * bytes, and MemberValues switches between in-place values and a heap block.
 */
#include "platform/serialization/document.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "platform/errors/contract.h"
#include "platform/serialization/writer.h"

namespace Platform::Serialization {

int PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // PrimitiveArray::Length tests for this 0 before it divides by the size.
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return 0;
  }
  return 0;
}

// Code 4 names no type and 5 is Decimal; Null (17) and String (18) lie above the range. Char (3)
// passes although PrimitiveSize gives 0 for it, so a caller can't take a true result to mean a
// fixed size.
bool IsValuePrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4 && code != 5;
}

std::string_view PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

// A linear search for the exact name; with duplicate names the first one wins.
int ClassInfo::MemberIndex(std::string_view member) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i)
    if (memberNames[i] == member) return static_cast<int>(i);
  return -1;
}

Value Value::Single(float v) {
  return Primitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(v));
}

bool Value::AsBoolean() const {
  PLATFORM_CHECK(IsPrimitive(PrimitiveType::Boolean), "value is not a Boolean");
  return bits_ != 0;
}

std::int32_t Value::AsInt32() const {
  PLATFORM_CHECK(IsPrimitive(PrimitiveType::Int32), "value is not an Int32");
  // Int32 stores the value zero-extended, so -1 is held as 0xFFFFFFFF; narrowing to 32 bits before
  // the signed cast brings -1 back.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}

float Value::AsSingle() const {
  PLATFORM_CHECK(IsPrimitive(PrimitiveType::Single), "value is not a Single");
  return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}

ObjectIndex Value::AsObject() const {
  PLATFORM_CHECK(IsObject(), "value is not an object reference");
  return static_cast<ObjectIndex>(bits_);
}

ByteBlock::ByteBlock(const ByteBlock& other) {
  *this = other;
}

ByteBlock& ByteBlock::operator=(const ByteBlock& other) {
  if (this == &other) return *this;
  const bool owned = !other.owned_.empty();
  owned_ = other.owned_;
  // A copy of owned bytes must view its own vector, since the other block's buffer may be freed
  // first. A borrowed copy goes on viewing the caller's memory.
  view_ = owned ? std::span<const std::uint8_t>(owned_) : other.view_;
  deferredSize_ = other.deferredSize_;
  producer_ = other.producer_;
  return *this;
}

ByteBlock ByteBlock::Own(std::vector<std::uint8_t> bytes) {
  ByteBlock block;
  block.owned_ = std::move(bytes);
  block.view_ = block.owned_;
  return block;
}

ByteBlock ByteBlock::Borrow(std::span<const std::uint8_t> bytes) {
  ByteBlock block;
  block.view_ = bytes;
  return block;
}

// The producer's presence is what marks a block as deferred, so one without it would pass for an
// empty block. The size is taken on trust here and is what Size reports.
ByteBlock ByteBlock::Deferred(std::size_t size, Producer produce) {
  PLATFORM_CHECK(static_cast<bool>(produce), "a deferred block needs a producer");
  ByteBlock block;
  block.deferredSize_ = size;
  block.producer_ = std::move(produce);
  return block;
}

void ByteBlock::WriteTo(ByteSink& sink) const {
  if (producer_) {
    producer_(sink);
    return;
  }
  if (!view_.empty()) sink.Write(view_);
}

// An owned block drops its view before the vector is moved out, so it never points at bytes it no
// longer holds. A borrowed block is left as it was.
std::vector<std::uint8_t> ByteBlock::Take() {
  PLATFORM_CHECK(!producer_, "a deferred block holds no bytes to take");
  if (!owned_.empty() || view_.empty()) {
    view_ = {};
    return std::move(owned_);
  }
  std::vector<std::uint8_t> copy(view_.begin(), view_.end());
  return copy;
}

// Twelve bytes of Int32 give 3 elements. Deferred data works too, because Size knows its length
// without producing it.
std::size_t PrimitiveArray::Length() const {
  const int size = PrimitiveSize(elementType);
  return size == 0 ? 0 : data.Size() / static_cast<std::size_t>(size);
}

MemberValues::MemberValues(MemberValues&& other) noexcept {
  TakeFrom(other);
}

MemberValues& MemberValues::operator=(const MemberValues& other) {
  if (this != &other) Assign(other.data(), other.size_);
  return *this;
}

MemberValues& MemberValues::operator=(MemberValues&& other) noexcept {
  if (this == &other) return *this;
  // The old block must be freed before TakeFrom overwrites the pointer to it; the self-check above
  // keeps this from destroying the very values to be moved.
  Release();
  TakeFrom(other);
  return *this;
}

void MemberValues::TakeFrom(MemberValues& other) noexcept {
  size_ = other.size_;
  capacity_ = other.capacity_;
  if (other.OnHeap())
    heap_ = other.heap_;
  else
    std::copy(other.inline_, other.inline_ + other.size_, inline_);
  other.size_ = 0;
  // Resetting the capacity makes the other object forget the heap block, so its destructor doesn't
  // delete what now belongs here.
  other.capacity_ = kInPlace;
}

// The capacity grows to exactly the count asked for, and a smaller count reuses the storage at
// hand: three values move to a heap block of 3, and a later single value stays in that block.
void MemberValues::Assign(const Value* values, std::size_t count) {
  PLATFORM_CHECK(count <= std::numeric_limits<std::uint32_t>::max(), "too many member values");
  if (count > capacity_) {
    // Copied before the old block goes: the values may be read from it.
    Value* block = new Value[count];
    std::copy(values, values + count, block);
    // Release resets the capacity to the in-place size, so the new pointer and capacity have to be
    // set after it.
    Release();
    heap_ = block;
    capacity_ = static_cast<std::uint32_t>(count);
  } else if (values != data()) {
    std::copy(values, values + count, data());
  }
  size_ = static_cast<std::uint32_t>(count);
}

void MemberValues::AssignNulls(std::size_t count) {
  PLATFORM_CHECK(count <= std::numeric_limits<std::uint32_t>::max(), "too many member values");
  if (count > capacity_) {
    Value* block = new Value[count];
    Release();
    heap_ = block;
    capacity_ = static_cast<std::uint32_t>(count);
  }
  // Reused storage still holds earlier values, so the fill is needed even when nothing was
  // allocated.
  std::fill(data(), data() + count, Value::Null());
  size_ = static_cast<std::uint32_t>(count);
}

// Whether a heap block exists is read from the capacity, so the test must come before the reset.
// Afterwards the object is empty and usable again.
void MemberValues::Release() {
  if (OnHeap()) delete[] heap_;
  size_ = 0;
  capacity_ = kInPlace;
}

// Lists of different length are unequal; whether the values sit in place or on the heap plays no
// part.
bool operator==(const MemberValues& a, const MemberValues& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The index returned is what ClassObject::classIndex refers to. Classes of the same name aren't
// merged: each call adds another entry.
std::uint32_t Document::AddClass(ClassInfo info) {
  PLATFORM_CHECK(info.memberNames.size() == info.memberTypes.size(),
                 "class " + info.name + " needs one type per member");
  classes_.push_back(std::move(info));
  return static_cast<std::uint32_t>(classes_.size() - 1);
}

ObjectIndex Document::Add(ClassObject object) {
  PLATFORM_CHECK(object.classIndex < classes_.size(), "object of an unknown class");
  PLATFORM_CHECK(object.members.size() == classes_[object.classIndex].memberNames.size(),
                 "object of " + classes_[object.classIndex].name + " needs one value per member");
  PLATFORM_CHECK(slots_.size() < std::numeric_limits<ObjectIndex>::max(),
                 "too many objects for one document");
  // The store's size before the object is added is the position it will get, so the slot is
  // written first.
  slots_.Add({0, static_cast<std::uint32_t>(classObjects_.size()), true});
  classObjects_.Add(std::move(object));
  return static_cast<ObjectIndex>(slots_.size() - 1);
}

// A class object is handed to the other overload, which checks its class and member count and puts
// it in the store AsClass reads from.
ObjectIndex Document::Add(Object object) {
  if (auto* c = std::get_if<ClassObject>(&object)) return Add(std::move(*c));
  PLATFORM_CHECK(slots_.size() < std::numeric_limits<ObjectIndex>::max(),
                 "too many objects for one document");
  slots_.Add({0, static_cast<std::uint32_t>(others_.size()), false});
  others_.Add(std::move(object));
  return static_cast<ObjectIndex>(slots_.size() - 1);
}

const ClassInfo& Document::ClassAt(std::uint32_t index) const {
  PLATFORM_CHECK(index < classes_.size(), "class index outside the document");
  return classes_[index];
}

// The pointer stays valid while more objects are added, because the store doesn't move its
// elements.
const ClassObject* Document::AsClass(ObjectIndex index) const {
  if (index >= slots_.size() || !slots_[index].isClass) return nullptr;
  return &classObjects_[slots_[index].at];
}

ClassObject* Document::AsClass(ObjectIndex index) {
  // Without as_const this would call itself. Casting const away is sound because this overload
  // runs on a non-const document; the other mutable lookups do the same.
  return const_cast<ClassObject*>(std::as_const(*this).AsClass(index));
}

// Class objects give null here as well, so the string and array lookups reject them before looking
// at the variant.
const Object* Document::Other(ObjectIndex index) const {
  if (index >= slots_.size() || slots_[index].isClass) return nullptr;
  return &others_[slots_[index].at];
}

const StringObject* Document::AsString(ObjectIndex index) const {
  const Object* object = Other(index);
  return object != nullptr ? std::get_if<StringObject>(object) : nullptr;
}

const PrimitiveArray* Document::AsPrimitiveArray(ObjectIndex index) const {
  const Object* object = Other(index);
  return object != nullptr ? std::get_if<PrimitiveArray>(object) : nullptr;
}

PrimitiveArray* Document::AsPrimitiveArray(ObjectIndex index) {
  return const_cast<PrimitiveArray*>(std::as_const(*this).AsPrimitiveArray(index));
}

const ObjectArray* Document::AsArray(ObjectIndex index) const {
  const Object* object = Other(index);
  return object != nullptr ? std::get_if<ObjectArray>(object) : nullptr;
}

ObjectArray* Document::AsArray(ObjectIndex index) {
  return const_cast<ObjectArray*>(std::as_const(*this).AsArray(index));
}

// The object must already have been added. Until this is called the root is index 0, the first
// object added.
void Document::SetRoot(ObjectIndex root) {
  PLATFORM_CHECK(root < slots_.size(), "root outside the document");
  root_ = root;
}

// An index outside the document gives 0, the same answer as for an object without an offset,
// whereas SetOffset treats it as a contract error.
std::uint64_t Document::OffsetOf(ObjectIndex index) const {
  return index < slots_.size() ? slots_[index].offset : 0;
}

void Document::SetOffset(ObjectIndex index, std::uint64_t offset) {
  PLATFORM_CHECK(index < slots_.size(), "object index outside the document");
  slots_[index].offset = offset;
}

}  // namespace Platform::Serialization
