// The reader meets bytes from anywhere: every fault is a StreamError that names its offset.
#include <gtest/gtest.h>

#include <random>

#include "interop/interop_cases.h"
#include "platform/serialization/reader.h"
#include "platform/serialization/stream_bytes.h"
#include "utilities/data/save_format.h"

namespace Platform::Serialization {
namespace {

using Testing::StreamBytes;

// The reason of the StreamError that reading `bytes` raises ("" when it reads).
std::string ReadError(const std::vector<std::uint8_t>& bytes, std::uint64_t* offset = nullptr) {
  // Only StreamError is caught: any other exception leaves this function and fails the calling
  // test. The checks inside the handler therefore apply to every refusal the tests here provoke
  // through it.
  try {
    Read(bytes);
  } catch (const StreamError& e) {
    if (offset) *offset = e.Offset();
    EXPECT_NE(std::string(e.what()).find("at byte " + std::to_string(e.Offset())),
              std::string::npos);
    // The offset may equal the size, which is where a read that finds no more bytes stands.
    EXPECT_LE(e.Offset(), bytes.size());
    return e.Reason();
  }
  return "";
}

std::vector<std::uint8_t> ValidFile() {
  return Utilities::Data::SaveFormat::Serialize(Interop::MakeCase("full"));
}

TEST(HostileInput, EveryTruncationOfAValidFileIsAClearError) {
  const auto full = ValidFile();
  // Without this check a valid file that no longer reads would let every cut below pass for the
  // wrong reason.
  ASSERT_EQ(ReadError(full), "");
  for (std::size_t n = 0; n < full.size(); ++n) {
    const std::vector<std::uint8_t> cut(full.begin(),
                                        full.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_NE(ReadError(cut), "") << "a file cut to " << n << " bytes was read";
  }
}

TEST(HostileInput, RandomBytesAreAClearError) {
  // The fixed seed gives the same bytes on each run, so the round number in a failure is enough to
  // repeat it.
  std::mt19937 random(20240611);
  const auto valid = ValidFile();
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::uint8_t> bytes(random() % 600);
    for (auto& b : bytes)
      b = static_cast<std::uint8_t>(random());
    if (round % 2 == 1) {
      // A real header and the first records, then noise: gets past the first checks.
      const std::size_t keep = std::min<std::size_t>(valid.size(), 17 + random() % 400);
      bytes.insert(bytes.begin(), valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(keep));
    }
    // Each is refused with a StreamError that names an offset inside the bytes (ReadError
    // checks both); any other exception fails the test.
    EXPECT_NE(ReadError(bytes), "") << "round " << round << ": noise was read as a save";
  }
}

// A changed file may still read, since a flip can land in plain data or write the value already
// there. So both success and the two declared errors are accepted, and any other exception fails
// the test. FromDocument runs as well because a well-formed stream need not be a valid save.
TEST(HostileInput, FlippedBytesOfAValidFileNeverCrash) {
  const auto valid = ValidFile();
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    auto bytes = valid;
    for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
      bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    try {
      Document doc = Read(bytes);
      Utilities::Data::SaveFormat::FromDocument(doc);
    } catch (const StreamError&) {
    } catch (const Utilities::Data::SaveFormatError&) {
    }
  }
}

// The start shared by the hand-built streams: header, then library "L" under id 2. Class records
// below name that 2 as their library, and id 1 stays free for the root object.
StreamBytes ClassHeader() {
  StreamBytes b;
  b.Header().Library(2, "L");
  return b;
}

TEST(HostileInput, AStringLengthOf2To31IsRefused) {
  auto b = ClassHeader();
  // Each length byte carries seven bits, lowest first, and its high bit says another follows. Here
  // the fifth byte gives 8 << 28 = 2^31, one more than the largest length allowed.
  b.U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x08);
  std::uint64_t at = 0;
  EXPECT_NE(ReadError(b.bytes, &at).find("more than 2^31 - 1"), std::string::npos);
  // The header takes 17 bytes, the library record 7, and the string's record type and id 5, so 29
  // is the first byte of the length: the error points at where the length starts, not where it
  // ends.
  EXPECT_EQ(at, 29u);
}

TEST(HostileInput, AStringLongerThanTheBytesLeftIsRefused) {
  auto b = ClassHeader();
  // This encodes 2^31 - 1, the largest length allowed, so it passes the range check and must be
  // stopped by comparing it with the bytes left.
  b.U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);
  EXPECT_NE(ReadError(b.bytes).find("runs past the end"), std::string::npos);
}

TEST(HostileInput, ALengthPrefixOfSixBytesIsRefused) {
  auto b = ClassHeader();
  b.U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x01);
  EXPECT_NE(ReadError(b.bytes).find("more than 5 bytes"), std::string::npos);
}

TEST(HostileInput, AHugeArrayIsRefusedBeforeAnythingIsAllocated) {
  auto primitive = ClassHeader();
  primitive.U8(15).I32(1).I32(INT32_MAX).U8(8);
  EXPECT_NE(ReadError(primitive.bytes).find("bytes, but only"), std::string::npos);

  auto rectangular = ClassHeader();
  // 65536 * 65536 is 2^32, which becomes 0 in 32 bits, so the product of the lengths must be
  // checked in a wider type or before multiplying.
  rectangular.U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2);
  EXPECT_NE(ReadError(rectangular.bytes).find("more than 2^31 - 1 elements"), std::string::npos);

  auto nulls = ClassHeader();
  // A null run takes five bytes however many slots it fills, so the bytes left put no bound on
  // this array. It needs a limit on the slots themselves.
  nulls.U8(16).I32(1).I32(INT32_MAX).U8(14).I32(INT32_MAX).End();
  EXPECT_NE(ReadError(nulls.bytes).find("more array slots"), std::string::npos);

  auto members = ClassHeader();
  members.U8(5).I32(1).Str("C").I32(INT32_MAX);
  EXPECT_NE(ReadError(members.bytes).find("member count"), std::string::npos);
}

TEST(HostileInput, NestingIsBounded) {
  // Object 1 of class C holds one Object member; each value is another object of C inside it.
  auto build = [](int depth) {
    auto b = ClassHeader();
    // The member's value is left open here; the loop below supplies it.
    b.U8(5).I32(1).Str("C").I32(1).Str("m").U8(2).I32(2);
    for (int i = 0; i < depth; ++i)
      b.U8(1).I32(-(i + 3)).I32(1);
    b.U8(10);
    return b.End().bytes;
  };
  // The root is not counted: 64 objects inside it read and 65 do not. The depth of 100000 shows
  // that the limit also stops a chain long enough to exhaust the stack of an unbounded recursive
  // reader.
  EXPECT_EQ(ReadError(build(64)), "");
  EXPECT_NE(ReadError(build(65)).find("nest deeper than 64"), std::string::npos);
  EXPECT_NE(ReadError(build(100000)).find("nest deeper"), std::string::npos);
}

TEST(HostileInput, AnObjectIdIsDefinedOnceWhereverItLies) {
  std::vector<std::int32_t> many;  // enough strings that an id read early as far lies near later
  for (std::int32_t id = 2; id < 2600; ++id)
    many.push_back(id);
  // Id 2100 is read second, then 2, 3, 4 and onward, so it returns after 2100 strings, when the
  // count of objects has caught up with it. A reader that tracks near and far ids differently must
  // still notice the repeat.
  const auto far_then_near = [&] {
    std::vector<std::int32_t> ids{1, 2100};
    ids.insert(ids.end(), many.begin(), many.end());
    return ids;
  };
  struct Case {
    const char* what;
    std::vector<std::int32_t> ids;
    bool reads;
  };
  const Case cases[] = {
      {"in order", {1, 2, 3}, true},
      {"out of order, far apart and negative", {3, 2000000000, -5, 1}, true},
      {"twice among the first", {1, 2, 1}, false},
      {"twice, far out", {1, 2000000000, 5, 2000000000}, false},
      {"first far out, then again once as many objects are read", far_then_near(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StreamBytes b;
    b.Header();
    for (std::int32_t id : c.ids)
      b.U8(6).I32(id).Str("s");
    b.End();
    const std::string error = ReadError(b.bytes);
    if (c.reads)
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find("defined twice"), std::string::npos) << error;
  }
}

// Each stream has one fault, and the test looks for words of the matching message, so a refusal
// for some other reason does not pass.
TEST(HostileInput, BrokenStructureIsNamed) {
  auto wrong_header = StreamBytes().U8(5).I32(1).bytes;
  EXPECT_NE(ReadError(wrong_header).find("not a binary object stream"), std::string::npos);

  auto version = StreamBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes;
  EXPECT_NE(ReadError(version).find("version 2.0"), std::string::npos);

  // References may point forward, so a missing object 77 can be known only once the stream has
  // ended.
  auto dangling = ClassHeader();
  dangling.U8(5).I32(1).Str("C").I32(1).Str("m").U8(2).I32(2).U8(9).I32(77).End();
  EXPECT_NE(ReadError(dangling.bytes).find("object id 77"), std::string::npos);

  auto twice = ClassHeader();
  twice.U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End();
  EXPECT_NE(ReadError(twice.bytes).find("defined twice"), std::string::npos);

  auto no_library = StreamBytes().Header();
  no_library.U8(5).I32(1).Str("C").I32(0).I32(9).End();
  EXPECT_NE(ReadError(no_library.bytes).find("library id 9"), std::string::npos);

  auto no_metadata = ClassHeader();
  no_metadata.U8(1).I32(1).I32(5).End();
  EXPECT_NE(ReadError(no_metadata.bytes).find("metadata"), std::string::npos);

  auto trailing = ClassHeader();
  trailing.U8(6).I32(1).Str("a").End().U8(0);
  EXPECT_NE(ReadError(trailing.bytes).find("follow the end record"), std::string::npos);

  // The header names object 1 as the root, but the one object present has id 2.
  auto no_root = ClassHeader();
  no_root.U8(6).I32(2).Str("a").End();
  EXPECT_NE(ReadError(no_root.bytes).find("root object id 1"), std::string::npos);

  auto utf8 = ClassHeader();
  // 0xC3 opens a two-byte character, and 0x28 cannot be its second byte.
  utf8.U8(6).I32(1).U8(2).U8(0xC3).U8(0x28).End();
  EXPECT_NE(ReadError(utf8.bytes).find("UTF-8"), std::string::npos);

  auto overrun = ClassHeader();
  // Three slots, then a run of four nulls.
  overrun.U8(16).I32(1).I32(3).U8(13).U8(4).End();
  EXPECT_NE(ReadError(overrun.bytes).find("overruns"), std::string::npos);

  auto rank = ClassHeader();
  rank.U8(7).I32(1).U8(2).I32(33);
  EXPECT_NE(ReadError(rank.bytes).find("rank of 33"), std::string::npos);

  auto member_type = ClassHeader();
  member_type.U8(5).I32(1).Str("C").I32(1).Str("m").U8(9);
  EXPECT_NE(ReadError(member_type.bytes).find("not a member type"), std::string::npos);

  auto primitive = ClassHeader();
  primitive.U8(5).I32(1).Str("C").I32(1).Str("m").U8(0).U8(18);
  EXPECT_NE(ReadError(primitive.bytes).find("not a primitive type"), std::string::npos);

  // A null run stands for several array elements, so it cannot be the value of a single member.
  auto stray_run = ClassHeader();
  stray_run.U8(5).I32(1).Str("C").I32(1).Str("m").U8(2).I32(2).U8(13).U8(2).End();
  EXPECT_NE(ReadError(stray_run.bytes).find("outside an array"), std::string::npos);

  EXPECT_NE(ReadError({}).find("empty"), std::string::npos);
}

}  // namespace
}  // namespace Platform::Serialization
