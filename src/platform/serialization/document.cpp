#include "platform/serialization/document.h"

#include <bit>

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
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return 0;
  }
  return 0;
}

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

std::vector<std::uint8_t> ByteBlock::Take() {
  PLATFORM_CHECK(!producer_, "a deferred block holds no bytes to take");
  if (!owned_.empty() || view_.empty()) {
    view_ = {};
    return std::move(owned_);
  }
  std::vector<std::uint8_t> copy(view_.begin(), view_.end());
  return copy;
}

std::size_t PrimitiveArray::Length() const {
  const int size = PrimitiveSize(elementType);
  return size == 0 ? 0 : data.Size() / static_cast<std::size_t>(size);
}

std::uint32_t Document::AddClass(ClassInfo info) {
  PLATFORM_CHECK(info.memberNames.size() == info.memberTypes.size(),
                 "class " + info.name + " needs one type per member");
  classes_.push_back(std::move(info));
  return static_cast<std::uint32_t>(classes_.size() - 1);
}

ObjectIndex Document::Add(Object object) {
  if (const auto* c = std::get_if<ClassObject>(&object)) {
    PLATFORM_CHECK(c->classIndex < classes_.size(), "object of an unknown class");
    PLATFORM_CHECK(c->members.size() == classes_[c->classIndex].memberNames.size(),
                   "object of " + classes_[c->classIndex].name + " needs one value per member");
  }
  objects_.push_back(std::move(object));
  offsets_.push_back(0);
  return static_cast<ObjectIndex>(objects_.size() - 1);
}

const ClassInfo& Document::ClassAt(std::uint32_t index) const {
  PLATFORM_CHECK(index < classes_.size(), "class index outside the document");
  return classes_[index];
}

const Object& Document::At(ObjectIndex index) const {
  PLATFORM_CHECK(index < objects_.size(), "object index outside the document");
  return objects_[index];
}

Object& Document::At(ObjectIndex index) {
  PLATFORM_CHECK(index < objects_.size(), "object index outside the document");
  return objects_[index];
}

const ClassObject* Document::AsClass(ObjectIndex index) const {
  return index < objects_.size() ? std::get_if<ClassObject>(&objects_[index]) : nullptr;
}

const StringObject* Document::AsString(ObjectIndex index) const {
  return index < objects_.size() ? std::get_if<StringObject>(&objects_[index]) : nullptr;
}

PrimitiveArray* Document::AsPrimitiveArray(ObjectIndex index) {
  return index < objects_.size() ? std::get_if<PrimitiveArray>(&objects_[index]) : nullptr;
}

const ObjectArray* Document::AsArray(ObjectIndex index) const {
  return index < objects_.size() ? std::get_if<ObjectArray>(&objects_[index]) : nullptr;
}

void Document::SetRoot(ObjectIndex root) {
  PLATFORM_CHECK(root < objects_.size(), "root outside the document");
  root_ = root;
}

std::uint64_t Document::OffsetOf(ObjectIndex index) const {
  return index < offsets_.size() ? offsets_[index] : 0;
}

void Document::SetOffset(ObjectIndex index, std::uint64_t offset) {
  PLATFORM_CHECK(index < offsets_.size(), "object index outside the document");
  offsets_[index] = offset;
}

}  // namespace Platform::Serialization
