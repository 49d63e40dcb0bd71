/*
 * Checks the binary object stream in both directions: Document to bytes through the writer, and
 * bytes to Document through the reader. SmallDocument and SmallStream describe one graph twice, as
 * a model and as hand-written bytes, so the writer is held to a fixed format and not just to what
 * the reader accepts. EveryShape supplies a richer graph for the round trip and for the folding of
 * nulls. The remaining tests cover copies and moves of a Document, graphs the writer must refuse,
 * and a sink that fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

#include "platform/errors/contract.h"
#include "platform/serialization/reader.h"
#include "platform/serialization/stream_bytes.h"
#include "platform/serialization/writer.h"

namespace Platform::Serialization {
namespace {

using Testing::StreamBytes;

// class A of library "L": n Int32, s String, o Object, arr Byte[].
Document SmallDocument() {
  Document doc;
  const auto a = doc.AddClass({"A",
                               "L",
                               {"n", "s", "o", "arr"},
                               {TypeInfo::Of(PrimitiveType::Int32), TypeInfo::String(),
                                TypeInfo::Object(), TypeInfo::ArrayOf(PrimitiveType::Byte)}});
  // Static, so the bytes still exist when the returned document is written.
  static const std::vector<std::uint8_t> bytes{1, 2};
  // Objects are added before whatever refers to them, because a Value holds the index that Add
  // returns.
  const auto arr = doc.Add(PrimitiveArray{PrimitiveType::Byte, ByteBlock::Borrow(bytes)});
  const auto s = doc.AddString("hi");
  doc.SetRoot(doc.Add(ClassObject{
      a, {Value::Int32(7), Value::Object(s), Value::Null(), Value::Object(arr)}, false}));
  return doc;
}

// Ids follow the order of writing from the root, not the order of adding: the root is 1, the
// library 2, the string 3 and the array 4, although SmallDocument adds the array first.
std::vector<std::uint8_t> SmallStream(const std::string& library = "L") {
  StreamBytes b;
  b.Header().Library(2, library);
  b.U8(5).I32(1).Str("A").I32(4).Str("n").Str("s").Str("o").Str("arr");
  // The four member types come first, then the extra detail for those that need it: 8 (Int32) for
  // n and 2 (Byte) for arr. The last number is the library id.
  b.U8(0).U8(1).U8(2).U8(7).U8(8).U8(2).I32(2);
  // The string lies in place at its first use, while the array is written as a reference to id 4
  // and follows after the root object.
  b.I32(7).U8(6).I32(3).Str("hi").U8(10).U8(9).I32(4);
  b.U8(15).I32(4).I32(2).U8(2).U8(1).U8(2);
  return b.End().bytes;
}

TEST(Stream, SmallDocumentHasItsGoldenBytes) {
  EXPECT_EQ(WriteToBytes(SmallDocument()), SmallStream());
}

// Objects with members in place (one or two) and on the heap (four), more of them than one
// block of the store holds: a copy, and the document moved elsewhere, keep every value, and
// changing the copy leaves the original as it was.
TEST(Stream, ACopiedOrMovedDocumentKeepsItsValuesAndIsItsOwn) {
  Document doc;
  const auto pair =
      doc.AddClass({"P",
                    "L",
                    {"a", "b"},
                    {TypeInfo::Of(PrimitiveType::Int32), TypeInfo::Of(PrimitiveType::Int32)}});
  // The four default types accept the Int32, null and Boolean values stored below.
  const auto four = doc.AddClass({"F", "L", {"a", "b", "c", "d"}, std::vector<TypeInfo>(4)});
  const auto list = doc.AddClass({"List", "L", {"items"}, {TypeInfo::Object()}});
  ObjectArray items;
  // The length is stated apart from the elements, so it must match the number the loop adds.
  items.lengths = {5000};
  for (int i = 0; i < 5000; ++i)
    items.elements.push_back(
        Value::Object(i % 2 ? doc.Add(ClassObject{pair, {Value::Int32(i), Value::Int32(-i)}, false})
                            : doc.Add(ClassObject{four,
                                                  {Value::Int32(i), Value::Null(),
                                                   Value::Boolean(true), Value::Int32(i * 3)},
                                                  false})));
  const auto array = doc.Add(std::move(items));
  doc.SetRoot(doc.Add(ClassObject{list, {Value::Object(array)}, false}));
  const std::vector<std::uint8_t> bytes = WriteToBytes(doc);

  Document copy = doc;
  for (ObjectIndex i = 0; i < copy.ObjectCount(); ++i)
    if (ClassObject* object = copy.AsClass(i); object != nullptr && object->classIndex != list)
      object->members[0] = Value::Int32(0);
  // Both checks are needed: the first shows that the original did not change with the copy, the
  // second that the edit really reached the copy.
  EXPECT_EQ(WriteToBytes(doc), bytes);
  EXPECT_NE(WriteToBytes(copy), bytes);

  const Document moved = std::move(doc);
  EXPECT_EQ(WriteToBytes(moved), bytes);
  EXPECT_EQ(WriteToBytes(Read(bytes)), bytes);
}

TEST(Stream, ReaderAcceptsAnyLibraryNameAndResolvesForwardReferences) {
  // The library name differs from the one SmallDocument uses, and the reader keeps it as text
  // without requiring a known one.
  Document doc = Read(SmallStream("Some.Other.Library, Version=9.9.9.9"));
  const ClassObject* root = doc.AsClass(doc.Root());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(doc.ClassAt(root->classIndex).library, "Some.Other.Library, Version=9.9.9.9");
  EXPECT_EQ(root->members[0].AsInt32(), 7);
  EXPECT_EQ(doc.AsString(root->members[1].AsObject())->value, "hi");
  EXPECT_TRUE(root->members[2].IsNull());
  // The reference to object 4 comes before object 4 itself.
  PrimitiveArray* arr = doc.AsPrimitiveArray(root->members[3].AsObject());
  ASSERT_NE(arr, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(arr->data.Bytes().begin(), arr->data.Bytes().end()),
            (std::vector<std::uint8_t>{1, 2}));
}

// Every kind of object and value the model has, in one graph.
Document EveryShape() {
  Document doc;
  const auto pair =
      doc.AddClass({"System.Pair",
                    "",
                    {"a", "b"},
                    {TypeInfo::Of(PrimitiveType::Int32), TypeInfo::Of(PrimitiveType::Boolean)}});
  const auto node = doc.AddClass(
      {"Node",
       "Lib",
       {"grid", "objects", "names", "pairs", "next", "f", "d"},
       {TypeInfo::Object(), TypeInfo{BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}},
        TypeInfo{BinaryType::StringArray, PrimitiveType::Int32, {}, {}},
        TypeInfo::SystemClass("System.Pair[,]"), TypeInfo::Class("Node", "Lib"),
        TypeInfo::Of(PrimitiveType::Single), TypeInfo::Of(PrimitiveType::Double)}});
  // Two rows of three, stored in one flat list with the last index moving fastest. The last
  // element is 5 * 10 - 7 = 43, which the round trip looks for.
  ObjectArray grid{TypeInfo::Of(PrimitiveType::Int32), {2, 3}, {}};
  for (int i = 0; i < 6; ++i)
    grid.elements.push_back(Value::Int32(i * 10 - 7));
  // The length is the sum of what follows: 1 + 1 + 1 + 2 + 1 + 300 + 1 = 307. The nulls come in
  // runs of one, two and 300 so that different null records are needed.
  ObjectArray objects{TypeInfo::Object(), {307}, {}};
  objects.elements.push_back(Value::Int32(5));
  objects.elements.push_back(Value::Null());
  objects.elements.push_back(Value::Object(doc.AddString("shared")));
  objects.elements.insert(objects.elements.end(), 2, Value::Null());
  objects.elements.push_back(Value::Boolean(true));
  objects.elements.insert(objects.elements.end(), 300, Value::Null());
  objects.elements.push_back(Value::Primitive(PrimitiveType::Char, 0x1F600));
  ObjectArray names{TypeInfo::String(),
                    {3},
                    {Value::Object(doc.AddString("shared")), Value::Null(),
                     Value::Object(doc.AddString("Ünïcødé ✓"))}};
  ObjectArray pairs{TypeInfo::SystemClass("System.Pair"), {2, 2}, {}};
  for (int i = 0; i < 4; ++i)
    pairs.elements.push_back(Value::Object(
        doc.Add(ClassObject{pair, {Value::Int32(i), Value::Boolean(i % 2 == 0)}, true})));
  const auto g = doc.Add(std::move(grid));
  const auto o = doc.Add(std::move(objects));
  const auto n = doc.Add(std::move(names));
  const auto p = doc.Add(std::move(pairs));
  // Has the same class as the root, so its class description need not be written twice.
  const auto second = doc.Add(ClassObject{
      node,
      {Value::Null(), Value::Null(), Value::Null(), Value::Null(), Value::Null(),
       Value::Single(-0.0f), Value::Primitive(PrimitiveType::Double, 0x400921FB54442D18ull)},
      false});
  doc.SetRoot(doc.Add(ClassObject{
      node,
      {Value::Object(g), Value::Object(o), Value::Object(n), Value::Object(p),
       Value::Object(second), Value::Single(1.5f), Value::Primitive(PrimitiveType::Double, 0)},
      false}));
  return doc;
}

TEST(Stream, EveryShapeRoundTripsToTheSameBytes) {
  const auto first = WriteToBytes(EveryShape());
  Document read = Read(first);
  // Equal bytes alone would not show a value lost in the first write, so the checks below look at
  // the values read back.
  EXPECT_EQ(WriteToBytes(read), first);

  const ClassObject* root = read.AsClass(read.Root());
  ASSERT_NE(root, nullptr);
  const ObjectArray* grid = read.AsArray(root->members[0].AsObject());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(grid->elements[5].AsInt32(), 43);
  const ObjectArray* objects = read.AsArray(root->members[1].AsObject());
  ASSERT_EQ(objects->elements.size(), 307u);
  EXPECT_TRUE(objects->elements[5].IsPrimitive(PrimitiveType::Boolean));
  EXPECT_TRUE(objects->elements[305].IsNull());
  EXPECT_EQ(objects->elements[306].Bits(), 0x1F600u);
  // Equal strings are one object after the round trip.
  const ObjectArray* names = read.AsArray(root->members[2].AsObject());
  EXPECT_EQ(names->elements[0], objects->elements[2]);
  EXPECT_EQ(read.AsString(names->elements[2].AsObject())->value, "Ünïcødé ✓");
  const ObjectArray* pairs = read.AsArray(root->members[3].AsObject());
  const ClassObject* cell = read.AsClass(pairs->elements[3].AsObject());
  EXPECT_TRUE(cell->valueType);
  EXPECT_EQ(cell->members[0].AsInt32(), 3);
  const ClassObject* second = read.AsClass(root->members[4].AsObject());
  EXPECT_EQ(second->classIndex, root->classIndex);  // metadata reused through ClassWithId
  // Compared by bits, because -0.0f == 0.0f is true and a lost sign would go unnoticed.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(second->members[5].AsSingle()), 0x80000000u);
}

TEST(Stream, NullRunsAreFoldedAsTheDotNetFormatterFoldsThem) {
  const auto bytes = WriteToBytes(EveryShape());
  auto contains = [&](std::vector<std::uint8_t> run) {
    return std::search(bytes.begin(), bytes.end(), run.begin(), run.end()) != bytes.end();
  };
  EXPECT_TRUE(contains({13, 2}));                 // two nulls: ObjectNullMultiple256
  // The count is stored lowest byte first: 0x2C + 0x01 * 256 = 44 + 256 = 300. It does not fit the
  // one-byte count of the shorter record above.
  EXPECT_TRUE(contains({14, 0x2C, 0x01, 0, 0}));  // 300 nulls: ObjectNullMultiple
}

TEST(Stream, WriterRefusesAValueOfTheWrongTypeForItsMember) {
  Document doc;
  const auto c = doc.AddClass({"C", "L", {"n"}, {TypeInfo::Of(PrimitiveType::Int32)}});
  // Building the document with the wrong value raises nothing; the mismatch is found when it is
  // written.
  doc.SetRoot(doc.Add(ClassObject{c, {Value::Boolean(true)}, false}));
  EXPECT_THROW(WriteToBytes(doc), ContractError);
}

TEST(Stream, WriterRefusesAValueTypeThatContainsItself) {
  Document doc;
  const auto c = doc.AddClass({"C", "L", {"self"}, {TypeInfo::Object()}});
  // Index 0 is the one this very object receives, as the first added, so it refers to itself. A
  // value type is written in place, so following it would never end.
  doc.Add(ClassObject{c, {Value::Object(0)}, true});
  doc.SetRoot(doc.Add(ClassObject{c, {Value::Object(0)}, false}));
  EXPECT_THROW(WriteToBytes(doc), ContractError);
}

TEST(Stream, WriterPassesASinkFailureOn) {
  struct Failing : ByteSink {
    void Write(std::span<const std::uint8_t>) override { throw std::runtime_error("disk full"); }
  } sink;
  // The writer must not swallow the sink's exception, or a failed save would look complete to its
  // caller.
  EXPECT_THROW(Write(SmallDocument(), sink), std::runtime_error);
}

}  // namespace
}  // namespace Platform::Serialization
