/*
 * Turns the game's save data into a graph of serialized objects and back. Saving goes through
 * GraphBuilder, which walks a LocalData and fills a document that the serialization layer writes
 * to a sink; loading parses bytes into a document, which GraphReader walks from its root. Both
 * sides take class names, member names and member types from the same row tables, through Schema.
 * Picture bytes can stay in their file: ReadFile notes only where they lie, and a later save
 * copies them from there. A fault inside one puzzle costs that puzzle and leaves a warning, while
 * a fault in the surrounding structure throws SaveFormatError.
 */
#include "utilities/data/save_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/errors/contract.h"
#include "platform/random/random.h"
#include "platform/serialization/reader.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_members.h"

namespace Utilities::Data::SaveFormat {

namespace {

namespace S = Platform::Serialization;
using S::PrimitiveType;
using S::TypeInfo;
using S::Value;

constexpr std::string_view kLocalData = "Utilities.Data.LocalData";
constexpr std::string_view kPuzzleData = "Utilities.Data.PuzzleData";
constexpr std::string_view kSerializedSprite = "Utilities.Data.SerializedSprite";
constexpr std::string_view kSettings = "Utilities.Data.Settings";
constexpr std::string_view kPuzzleSize = "Scenes.Game.PuzzleSize";
// Readers match the generic classes by these prefixes, whatever libraries the names carry.
constexpr std::string_view kListPrefix =
    "System.Collections.Generic.List`1[[Utilities.Data.PuzzleData,";
// Both prefixes end in the comma that follows a type's name, so a longer type name that merely
// begins the same way does not match. Only the first type argument of the pair is compared; the
// Int32 checks made when a cell is read cover the second.
constexpr std::string_view kPairPrefix = "System.ValueTuple`2[[System.Int32,";

// The result has to begin with kListPrefix, or the reader would refuse the lists this code writes.
std::string ListClassName() {
  return std::string("System.Collections.Generic.List`1[[Utilities.Data.PuzzleData, ") + kLibrary +
         "]]";
}

// Each type argument has its own brackets inside the outer pair, giving
// "System.ValueTuple`2[[System.Int32, ...],[System.Int32, ...]]". The start has to agree with
// kPairPrefix.
std::string PairClassName() {
  const std::string int32 = std::string("[System.Int32, ") + kCoreLibrary + "]";
  return "System.ValueTuple`2[" + int32 + "," + int32 + "]";
}

// The save's classes; each one's members are the rows of save_members.h.
enum class Class : std::uint8_t { LocalData, PuzzleData, Sprite, Settings, PuzzleSize, List, Pair };
// Has to equal the number of enumerators in Class, whose values index Schema's array and the
// builder's class ids.
constexpr std::size_t kClassCount = 7;
using namespace SaveMembers;

// The position of a row in its table is the member index used throughout: the builder asks for
// values by it, and the reader looks names and types up by it.
std::span<const Row> RowsOf(Class c) {
  switch (c) {
    case Class::LocalData:
      return kLocalDataRows;
    case Class::PuzzleData:
      return kPuzzleRows;
    case Class::Sprite:
      return kSpriteRows;
    case Class::Settings:
      return kSettingsRows;
    case Class::PuzzleSize:
      return kPuzzleSizeRows;
    case Class::List:
      return kListRows;
    case Class::Pair:
      return kPairRows;
  }
  PLATFORM_CHECK(false, "a class outside the save's");
  return {};
}

// The declared type of a member. The game's own classes carry the game's library, while the
// generic ones are system classes whose names already spell out their arguments.
TypeInfo TypeOf(Type type) {
  auto game = [](std::string_view name) { return TypeInfo::Class(std::string(name), kLibrary); };
  switch (type) {
    case Type::String:
      return TypeInfo::String();
    case Type::Boolean:
      return TypeInfo::Of(PrimitiveType::Boolean);
    case Type::Int32:
      return TypeInfo::Of(PrimitiveType::Int32);
    case Type::Single:
      return TypeInfo::Of(PrimitiveType::Single);
    case Type::Bytes:
      return TypeInfo::ArrayOf(PrimitiveType::Byte);
    case Type::PuzzleData:
      return game(kPuzzleData);
    case Type::PuzzleArray:
      return game(std::string(kPuzzleData) + "[]");
    case Type::PuzzleList:
      return TypeInfo::SystemClass(ListClassName());
    case Type::PuzzleSize:
      return game(kPuzzleSize);
    case Type::Sprite:
      return game(kSerializedSprite);
    case Type::Settings:
      return game(kSettings);
    case Type::PlacementGrid:
      // "[,]" is the .NET notation for an array of two dimensions, which agrees with the two
      // lengths GraphBuilder::State writes and GraphReader::State demands.
      return TypeInfo::SystemClass(PairClassName() + "[,]");
  }
  PLATFORM_CHECK(false, "a member type outside the save's");
  return {};
}

// The class's metadata, as the writer declares it and the reader checks it.
const S::ClassInfo& Schema(Class c) {
  // Built once, on the first call, and kept for the life of the program, so references and views
  // into it (DisplayName returns such views) stay valid.
  static const std::array<S::ClassInfo, kClassCount> schema = [] {
    std::array<S::ClassInfo, kClassCount> classes;
    // The entries stand in the order of Class, because entry i is joined below with the rows of
    // the class whose value is i. Swapping two would give a class the members of another. The
    // generic classes have an empty library, as they are system classes.
    const std::array<std::pair<std::string, std::string>, kClassCount> names = {{
        {std::string(kLocalData), kLibrary},
        {std::string(kPuzzleData), kLibrary},
        {std::string(kSerializedSprite), kLibrary},
        {std::string(kSettings), kLibrary},
        {std::string(kPuzzleSize), kLibrary},
        {ListClassName(), ""},
        {PairClassName(), ""},
    }};
    for (std::size_t i = 0; i < kClassCount; ++i) {
      S::ClassInfo& info = classes[i];
      info.name = names[i].first;
      info.library = names[i].second;
      for (const Row& row : RowsOf(static_cast<Class>(i))) {
        info.memberNames.emplace_back(row.name);
        info.memberTypes.push_back(TypeOf(row.type));
      }
    }
    return classes;
  }();
  return schema[static_cast<std::size_t>(c)];
}

// How messages name a class, and whether a class name read from a file is the class: the
// generic ones match by prefix, whatever libraries their names carry.
std::string_view DisplayName(Class c) {
  switch (c) {
    case Class::List:
      return "List<Utilities.Data.PuzzleData>";
    case Class::Pair:
      return "System.ValueTuple`2[Int32, Int32]";
    default:
      return Schema(c).name;
  }
}
// Only the name is compared. The library a file gives for the class plays no part, for the exact
// matches as well as for the prefixes.
bool IsClass(Class c, const std::string& name) {
  switch (c) {
    case Class::List:
      return name.starts_with(kListPrefix);
    case Class::Pair:
      return name.starts_with(kPairPrefix);
    default:
      return name == Schema(c).name;
  }
}

// A List<T> grown by Add: capacity 4, then doubled.
std::int32_t ListCapacity(std::size_t size) {
  // An empty list has no slots at all. Otherwise the size is raised to at least 4 and then to the
  // next power of two: 3 gives 4, 5 gives 8, 8 stays 8 and 9 gives 16.
  if (size == 0) return 0;
  return static_cast<std::int32_t>(std::bit_ceil(std::max<std::size_t>(size, 4)));
}

// Builds one document from one LocalData and is then used up, since Build moves the document out.
// The data has to live until Build returns. The picture blocks outlast the builder, so they hold
// shared pointers of their own, and the placements vector, if there is one, has to live until the
// document has been written.
class GraphBuilder {
 public:
  GraphBuilder(const LocalData& data, std::vector<PicturePlacement>* placements)
      : data_(data), placements_(placements) {
    // Every class is registered before any object is added, because Add refers to a class by the
    // id it gets here.
    for (std::size_t c = 0; c < kClassCount; ++c)
      classIds_[c] = doc_.AddClass(Schema(static_cast<Class>(c)));
  }

  S::Document Build() {
    namespace M = LocalDataMember;
    // The lambda runs once for each row, and the objects it adds go into the document before the
    // LocalData itself, whose index is known only when Add returns.
    doc_.SetRoot(Add(Class::LocalData, [&](std::size_t member) {
      switch (member) {
        case M::version:
          return Value::Object(doc_.AddString(data_.version));
        case M::timePlayedBefore:
          return Value::Single(data_.timePlayedBefore);
        case M::dontShowRateNotifications:
          return Value::Boolean(data_.dontShowRateNotifications);
        case M::currentPuzzle:
          return Puzzle(data_.currentPuzzle.get());
        case M::puzzles:
          return Value::Object(List());
        case M::settings:
          return Value::Object(Settings());
      }
      return Unwritten(Class::LocalData, member);
    }));
    // A member is not moved implicitly on return, so without std::move the whole document would be
    // copied.
    return std::move(doc_);
  }

 private:
  // An object of class `c` with one value per row of the class, asked for in the rows' order
  // (which is the order the objects they refer to are added in, and so the stream's).
  template <typename MemberValue>
  S::ObjectIndex Add(Class c, MemberValue&& valueOf, bool isValueType = false) {
    // The values go into a local vector, so valueOf can itself call Add for nested objects, as a
    // puzzle does for its size, sprite and cells.
    const std::span<const Row> rows = RowsOf(c);
    std::vector<Value> members;
    members.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      members.push_back(valueOf(i));
    return doc_.Add(S::ClassObject{Id(c), std::move(members), isValueType});
  }

  // Catches a row that was added to a table without a case in the builder: saving stops instead of
  // writing members out of step with the declared class. It happens while the document is built,
  // so Write has not yet sent anything to the sink. The Value return type lets the lambdas that
  // end in this call deduce the same type as their other returns.
  [[noreturn]] static Value Unwritten(Class c, std::size_t member) {
    throw std::logic_error(Schema(c).name + "." + Schema(c).memberNames.at(member) +
                           " has no value to write");
  }

  Value Puzzle(const PuzzleData* puzzle) {
    if (puzzle == nullptr) return Value::Null();
    // Puzzles are told apart by address. When the current puzzle is also in the list, whichever
    // place is asked for first adds the object and the other refers to the same index, so the two
    // are still one puzzle after loading.
    if (auto it = puzzles_.find(puzzle); it != puzzles_.end()) return Value::Object(it->second);
    namespace M = PuzzleMember;
    const S::ObjectIndex index = Add(Class::PuzzleData, [&](std::size_t member) {
      switch (member) {
        case M::guid:
          return Value::Object(doc_.AddString(puzzle->guid));
        case M::puzzleName:
          return Value::Object(doc_.AddString(puzzle->puzzleName));
        case M::puzzleSize:
          // The size is written as a value type object wrapping the number, the way .NET
          // serializes an enum. The row index is ignored, so a second row in that table would
          // receive the same number.
          return Value::Object(Add(
              Class::PuzzleSize,
              [&](std::size_t) {
                return Value::Int32(static_cast<std::int32_t>(puzzle->puzzleSize));
              },
              true));
        case M::serializedSprite:
          return Sprite(puzzle->serializedSprite);
        case M::showBackground:
          return Value::Boolean(puzzle->showBackground);
        case M::puzzleState:
          return State(puzzle->puzzleState);
        case M::isNull:
          return Value::Boolean(puzzle->isNull);
        case M::currentTime:
          return Value::Int32(puzzle->currentTime);
        case M::bestTime:
          return Value::Int32(puzzle->bestTime);
        case M::firstTime:
          return Value::Boolean(puzzle->firstTime);
      }
      return Unwritten(Class::PuzzleData, member);
    });
    // Recorded only once the object is complete. That is early enough, because nothing a puzzle
    // refers to leads back to a puzzle.
    puzzles_.emplace(puzzle, index);
    return Value::Object(index);
  }

  // Unlike Puzzle, this keeps no note of what it has added: a sprite held by two puzzles becomes
  // two objects, each with its own picture block.
  Value Sprite(const std::shared_ptr<SerializedSprite>& sprite) {
    if (sprite == nullptr) return Value::Null();
    namespace M = SpriteMember;
    return Value::Object(Add(Class::Sprite, [&](std::size_t member) {
      switch (member) {
        case M::bytes:
          return Value::Object(
              doc_.Add(S::PrimitiveArray{PrimitiveType::Byte, PictureBlock(sprite)}));
        case M::t_width:
          return Value::Int32(sprite->t_width);
        case M::t_height:
          return Value::Int32(sprite->t_height);
        case M::s_width:
          return Value::Single(sprite->s_width);
        case M::s_height:
          return Value::Single(sprite->s_height);
      }
      return Unwritten(Class::Sprite, member);
    }));
  }

  // The picture's bytes, produced only when the stream reaches them: copied from the file they
  // are stored in, or written from memory (after an encode still running has finished).
  S::ByteBlock PictureBlock(const std::shared_ptr<SerializedSprite>& sprite) {
    // Copied to a local so that the lambda does not capture the builder, which is gone by the time
    // the document is written.
    std::vector<PicturePlacement>* placements = placements_;
    // Has to run before the picture's bytes are written, since the sink's position at that moment
    // is recorded as the start of the picture. The sprite is captured as a shared pointer, so it
    // lives until then.
    auto note = [placements, sprite](S::ByteSink& sink, std::size_t length) {
      if (placements != nullptr) placements->push_back({sprite, sink.Position(), length});
    };
    // The block states its length now and delivers the bytes later, so the callback has to write
    // exactly that many. The range is copied into the callback and does not depend on the sprite
    // staying stored at that place.
    if (std::optional<SerializedSprite::StoredRange> stored = sprite->Stored()) {
      return S::ByteBlock::Deferred(stored->length, [note, range = *stored](S::ByteSink& sink) {
        note(sink, range.length);
        CopyStoredBytes(range, sink);
      });
    }
    // Asked for while the document is built, because the block needs the size at once. The
    // callback shares ownership of these bytes and so writes the same ones that were measured.
    std::shared_ptr<const SerializedSprite::PngBytes> bytes = sprite->Bytes();
    return S::ByteBlock::Deferred(bytes->size(), [note, bytes](S::ByteSink& sink) {
      note(sink, bytes->size());
      sink.Write(*bytes);
    });
  }

  // A missing placement is written as null. Otherwise the array holds one pair object per cell, in
  // the order of Cells(), with the row count as its first length and the column count as its
  // second.
  Value State(const std::optional<StateGrid>& state) {
    if (!state) return Value::Null();
    S::ObjectArray array;
    array.elementType = TypeInfo::SystemClass(PairClassName());
    array.lengths = {state->Rows(), state->Columns()};
    array.elements.reserve(state->Cells().size());
    for (const CellPosition& cell : state->Cells())
      array.elements.push_back(Value::Object(Add(
          Class::Pair,
          [&](std::size_t member) {
            return Value::Int32(member == PairMember::Item1 ? cell.first : cell.second);
          },
          true)));
    return Value::Object(doc_.Add(std::move(array)));
  }

  // Writes the list as .NET keeps it: an array of slots, often larger than needed, and a count of
  // those in use. Five puzzles give eight slots, three of them null, and a _size of 5.
  S::ObjectIndex List() {
    S::ObjectArray items;
    items.elementType = TypeInfo::Class(std::string(kPuzzleData), kLibrary);
    const std::int32_t capacity = ListCapacity(data_.puzzles.size());
    items.lengths = {capacity};
    items.elements.reserve(static_cast<std::size_t>(capacity));
    // A null puzzle still takes its slot and counts towards _size; the reader skips it with a
    // warning.
    for (const auto& puzzle : data_.puzzles)
      items.elements.push_back(Puzzle(puzzle.get()));
    // Fills the unused slots, so that the number of elements equals the length declared above.
    items.elements.resize(static_cast<std::size_t>(capacity), Value::Null());
    const auto size = static_cast<std::int32_t>(data_.puzzles.size());
    const S::ObjectIndex array = doc_.Add(std::move(items));
    namespace M = ListMember;
    return Add(Class::List, [&](std::size_t member) {
      switch (member) {
        case M::_items:
          return Value::Object(array);
        case M::_size:
          return Value::Int32(size);
        case M::_version:
          // It counts the list's changes; as if built by one Add per puzzle.
          return Value::Int32(size);
      }
      return Unwritten(Class::List, member);
    });
  }

  S::ObjectIndex Settings() {
    const Data::Settings& s = data_.settings;
    namespace M = SettingsMember;
    return Add(Class::Settings, [&](std::size_t member) {
      switch (member) {
        case M::showTimer:
          return Value::Boolean(s.showTimer);
        case M::musicVolume:
          return Value::Single(s.musicVolume);
        case M::sfxVolume:
          return Value::Single(s.sfxVolume);
      }
      return Unwritten(Class::Settings, member);
    });
  }

  const LocalData& data_;
  std::vector<PicturePlacement>* placements_;
  S::Document doc_;
  std::uint32_t Id(Class c) const { return classIds_[static_cast<std::size_t>(c)]; }
  // The id the document gave each class, indexed by the value of Class.
  std::array<std::uint32_t, kClassCount> classIds_{};
  // Keyed by address, which identifies a puzzle because the data being saved keeps its puzzles
  // alive throughout Build.
  std::unordered_map<const PuzzleData*, S::ObjectIndex> puzzles_;
};

// Reads one document once. Its methods depend on state that Read sets up in order: the report,
// then the index of the current puzzle, then the keepers of identities, and only then the puzzles.
// Records already read are remembered by index, so two references to one record give one shared
// object. The document is not const because the bytes of a picture may be taken out of it.
class GraphReader {
 public:
  GraphReader(S::Document& document, const StoredSource* source)
      : doc_(document), source_(source), fileClasses_(document.Classes().size()) {}

  // Faults found directly here, in the root, the list's own structure or the settings, throw and
  // end the load. Those inside a puzzle are caught in Playable. The report may be null.
  LocalData Read(ReadReport* report) {
    report_ = report;
    const S::ObjectIndex root = doc_.Root();
    const S::ClassObject* object = doc_.AsClass(root);
    if (object == nullptr)
      Fail(root, "the root is not an object of a class, so not a Utilities.Data.LocalData");
    const std::string& name = doc_.ClassAt(object->classIndex).name;
    if (!Is(Class::LocalData, object->classIndex))
      Fail(root, "the root is a " + name + ", not a Utilities.Data.LocalData");
    namespace M = LocalDataMember;
    const Obj o{root, *object, Class::LocalData};
    LocalData data;
    data.version = String(o, M::version);
    data.timePlayedBefore = PlayTime(o);
    data.dontShowRateNotifications = Boolean(o, M::dontShowRateNotifications);
    const Value& current = Member(o, M::currentPuzzle);
    // The list is read first, knowing which of its records is the current one, so that
    // identities are settled before the current puzzle is taken (as the list record it is).
    if (current.IsObject()) currentIndex_ = current.AsObject();
    data.puzzles = Puzzles(Member(o, M::puzzles), o);
    // If the list held the same record, this returns the very puzzle made for the list. A current
    // puzzle outside the list is read here and keeps the identity it has in the file. One that
    // cannot be played becomes null, and the load goes on.
    data.currentPuzzle =
        current.IsNull() ? nullptr : Playable(current, o, Where(o, M::currentPuzzle));
    data.settings = Settings(Member(o, M::settings), o);
    return data;
  }

 private:
  // An object of the file together with the save class it is read as. It refers into the document,
  // so it must not outlive it.
  struct Obj {
    S::ObjectIndex index;
    const S::ClassObject& object;
    Class cls;
  };

  // The offset is that of the object given, usually the owner of the faulty member, as a member's
  // value need not be an object with an offset of its own.
  [[noreturn]] void Fail(S::ObjectIndex at, const std::string& reason) const {
    throw SaveFormatError("invalid save file at byte " + std::to_string(doc_.OffsetOf(at)) + ": " +
                          reason);
  }

  static const std::string& NameOf(Class c, std::size_t member) {
    return Schema(c).memberNames.at(member);
  }
  std::string Where(const Obj& o, std::size_t member) const {
    return std::string(DisplayName(o.cls)) + "." + NameOf(o.cls, member);
  }

  // What a class of the file is to the save, worked out once per class rather than once per
  // object (a large collection holds hundreds of thousands of one class's objects): which of
  // the save's classes it is, and where each of that class's members is in the file's order.
  struct FileClass {
    // Empty for a class the save does not know, in which case memberAt is empty too.
    std::optional<Class> is;
    std::vector<int> memberAt;  // by the save class's member: the file's member, or -1
  };
  // Fills the slot of a class on first use and answers from it afterwards. The vector gets its
  // full size in the constructor and is not resized, so the returned references stay valid.
  // Because even const methods write to this cache, one reader cannot be shared between threads.
  const FileClass& Known(std::uint32_t classIndex) const {
    std::optional<FileClass>& known = fileClasses_.at(classIndex);
    if (!known) {
      known.emplace();
      const S::ClassInfo& info = doc_.ClassAt(classIndex);
      for (std::size_t c = 0; c < kClassCount && !known->is; ++c)
        if (IsClass(static_cast<Class>(c), info.name)) known->is = static_cast<Class>(c);
      // If a file declares a pair as Item2 then Item1, memberAt becomes {1, 0}. Members that the
      // save does not know are simply not looked up, so extra ones do no harm.
      if (known->is)
        for (const std::string& name : Schema(*known->is).memberNames)
          known->memberAt.push_back(info.MemberIndex(name));
    }
    return *known;
  }
  // An empty optional equals no class, so an unknown class gives false for every c.
  bool Is(Class c, std::uint32_t classIndex) const { return Known(classIndex).is == c; }

  // The file's place of a member of `o` (a file may order members as it likes), or -1.
  int MemberPlace(const Obj& o, std::size_t member) const {
    // The objects here are made after an Is check, so the cached places serve them. The lookup by
    // name covers an Obj whose class in the file is not the one it is read as.
    const FileClass& known = Known(o.object.classIndex);
    if (known.is == o.cls) return known.memberAt.at(member);
    return doc_.ClassAt(o.object.classIndex).MemberIndex(NameOf(o.cls, member));
  }

  // The member's value, found by its name.
  const Value& Member(const Obj& o, std::size_t member) const {
    const int i = MemberPlace(o, member);
    if (i < 0) Fail(o.index, Where(o, member) + " is missing");
    return o.object.members[static_cast<std::size_t>(i)];
  }

  // A member of a primitive type: the type the table gives it, which the caller reads it as.
  const Value& Primitive(const Obj& o, std::size_t member, PrimitiveType type) const {
    const TypeInfo& declared = Schema(o.cls).memberTypes.at(member);
    // This guards against a mistake in the code, a call that disagrees with the row table. The
    // check below it guards against the content of the file.
    PLATFORM_CHECK(declared.kind == S::BinaryType::Primitive && declared.primitive == type,
                   Where(o, member) + " is not read as the table declares it");
    const Value& v = Member(o, member);
    if (!v.IsPrimitive(type))
      Fail(o.index, Where(o, member) + " is not a " + std::string(S::PrimitiveName(type)));
    return v;
  }

  bool Boolean(const Obj& o, std::size_t member) const {
    return Primitive(o, member, PrimitiveType::Boolean).AsBoolean();
  }
  std::int32_t Int32(const Obj& o, std::size_t member) const {
    return Primitive(o, member, PrimitiveType::Int32).AsInt32();
  }
  float Single(const Obj& o, std::size_t member) const {
    return Primitive(o, member, PrimitiveType::Single).AsSingle();
  }
  float Finite(const Obj& o, std::size_t member) const {
    const float v = Single(o, member);
    if (!std::isfinite(v)) Fail(o.index, Where(o, member) + " is not a finite number");
    return v;
  }

  // For messages only: %g keeps six significant digits, so 1234567 reads as 1.23457e+06.
  static std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }

  // The play time of earlier runs: one that is not a finite, non-negative number of seconds
  // reads as 0, with a warning, rather than costing the player the whole file.
  float PlayTime(const Obj& o) {
    const float v = Single(o, LocalDataMember::timePlayedBefore);
    // The finite check is needed for infinity, which would pass the comparison. A member that is
    // missing or is not a Single still fails the whole file, in Single above.
    if (std::isfinite(v) && v >= 0) return v;
    Report(Where(o, LocalDataMember::timePlayedBefore) + " is " + Number(v) + "; read as 0", false);
    return 0.0f;
  }

  // A volume from 0 to 1: beyond that range it reads as the nearer end, and a value that is
  // not a number as `fallback`, with a warning.
  float Volume(const Obj& o, std::size_t member, float fallback) {
    const float v = Single(o, member);
    // NaN makes both comparisons false and so falls through to be mended.
    if (v >= 0.0f && v <= 1.0f) return v;
    // NaN has to be picked out first, because std::clamp would hand it back unchanged. Otherwise
    // 1.5 becomes 1 and -0.2 becomes 0.
    const float mended = std::isnan(v) ? fallback : std::clamp(v, 0.0f, 1.0f);
    Report(Where(o, member) + " is " + Number(v) + "; read as " + Number(mended), false);
    return mended;
  }

  std::string String(const Obj& o, std::size_t member) const {
    const Value& v = Member(o, member);
    // A null reference is refused like any other value that is not a string, so a null name or
    // guid makes its puzzle unplayable.
    const S::StringObject* s = v.IsObject() ? doc_.AsString(v.AsObject()) : nullptr;
    if (s == nullptr) Fail(o.index, Where(o, member) + " is not a string");
    return s->value;
  }

  // The object `v` refers to, which must be of class `expected`; `what` names the place.
  Obj ClassObj(const Value& v, const Obj& owner, const std::string& what, Class expected) const {
    // Null fails here too. A caller for which null is a proper value, as for a puzzle's sprite,
    // has to test for it first.
    const S::ClassObject* object = v.IsObject() ? doc_.AsClass(v.AsObject()) : nullptr;
    if (object == nullptr || !Is(expected, object->classIndex))
      Fail(owner.index, what + " is not a " + std::string(DisplayName(expected)));
    return {v.AsObject(), *object, expected};
  }
  Obj ClassObj(const Value& v, const Obj& owner, std::size_t member, Class expected) const {
    return ClassObj(v, owner, Where(owner, member), expected);
  }

  // The record, or null (with one warning naming it) when it cannot be played: the rest of the
  // collection still loads.
  std::shared_ptr<PuzzleData> Playable(const Value& v, const Obj& owner, const std::string& what,
                                       bool inList = false) {
    const S::ClassObject* object = v.IsObject() ? doc_.AsClass(v.AsObject()) : nullptr;
    // A record that was refused in the list and is also the current puzzle is neither read nor
    // reported a second time.
    if (object != nullptr && refused_.contains(v.AsObject())) return nullptr;
    try {
      // Only SaveFormatError is caught. Any other exception is not a fault of this one record and
      // ends the load.
      return Puzzle(v, owner, what, inList);
    } catch (const SaveFormatError& error) {
      std::string title = "?", guid = "?";
      if (object != nullptr && Is(Class::PuzzleData, object->classIndex)) {
        // Only real puzzle records are remembered. Anything else in a puzzle's place is reported
        // at each place that refers to it, with "?" for both title and guid.
        refused_.insert(v.AsObject());
        const Obj o{v.AsObject(), *object, Class::PuzzleData};
        // These use TextOr, not String, because an unreadable name or guid may be the very fault
        // being reported, and failing again here would end the whole load.
        title = TextOr(o, PuzzleMember::puzzleName, title);
        guid = TextOr(o, PuzzleMember::guid, guid);
      }
      Report("The puzzle \"" + title + "\" (" + guid +
                 ") cannot be played and is left out: " + error.what(),
             true);
      return nullptr;
    }
  }

  std::string TextOr(const Obj& o, std::size_t member, const std::string& fallback) const {
    const int i = MemberPlace(o, member);
    if (i < 0 || !o.object.members[static_cast<std::size_t>(i)].IsObject()) return fallback;
    const S::StringObject* s =
        doc_.AsString(o.object.members[static_cast<std::size_t>(i)].AsObject());
    return s != nullptr ? s->value : fallback;
  }

  // Without a report the warning is dropped, but the caller's repair or omission still takes
  // effect. The refused flag marks a record left out, as opposed to one that was mended.
  void Report(std::string warning, bool refused) {
    if (report_ == nullptr) return;
    report_->warnings.push_back(std::move(warning));
    if (refused) ++report_->refusedRecords;
  }

  int NotNegative(const Obj& o, std::size_t member, const std::string& guid) {
    const std::int32_t value = Int32(o, member);
    if (value >= 0) return value;
    Report("The puzzle " + guid + " has a " + NameOf(o.cls, member) + " of " +
               std::to_string(value) + " seconds; read as 0",
           false);
    return 0;
  }

  std::shared_ptr<PuzzleData> Puzzle(const Value& v, const Obj& owner, const std::string& what,
                                     bool inList) {
    namespace M = PuzzleMember;
    const Obj o = ClassObj(v, owner, what, Class::PuzzleData);
    // A record listed twice, or listed and current, yields the same puzzle each time, with any new
    // identity it was given the first time.
    if (auto it = puzzles_.find(o.index); it != puzzles_.end()) return it->second;
    std::string guid = String(o, M::guid);
    // Two list entries with one identity would be one puzzle to the game (the current one
    // would be saved over the other after play): all but the one that keeps it get an
    // identity of their own.
    if (auto keeper = keepers_.find(guid);
        inList && keeper != keepers_.end() && keeper->second != o.index) {
      std::string fresh = Platform::NewGuid();
      Report("Two puzzles have the identity " + guid + "; \"" + TextOr(o, M::puzzleName, "?") +
                 "\" is now " + fresh,
             false);
      guid = std::move(fresh);
    }
    auto puzzle = std::make_shared<PuzzleData>(guid);
    // Entered before the members are read. If one of them then fails, the half-filled puzzle stays
    // in this map, and it is the refused_ check in Playable that keeps it from being handed out.
    puzzles_.emplace(o.index, puzzle);
    puzzle->puzzleName = String(o, M::puzzleName);
    puzzle->puzzleSize = Size(o);
    const Value& sprite = Member(o, M::serializedSprite);
    puzzle->serializedSprite = sprite.IsNull() ? nullptr : Sprite(sprite, o);
    puzzle->showBackground = Boolean(o, M::showBackground);
    // Needs puzzleSize to be set already, because the size decides the shape the placement must
    // have.
    puzzle->puzzleState = State(o, puzzle->puzzleSize);
    puzzle->isNull = Boolean(o, M::isNull);
    puzzle->currentTime = NotNegative(o, M::currentTime, puzzle->guid);
    puzzle->bestTime = NotNegative(o, M::bestTime, puzzle->guid);
    puzzle->firstTime = Boolean(o, M::firstTime);
    // A puzzle marked isNull may lack its picture and its placement; any other has to have both.
    // The check comes last because it needs all three members.
    if (!puzzle->isNull && (!puzzle->serializedSprite || !puzzle->puzzleState)) {
      puzzles_.erase(o.index);
      Fail(o.index, "a puzzle that is not blank lacks its picture or its placement");
    }
    return puzzle;
  }

  Scenes::Game::PuzzleSize Size(const Obj& o) const {
    const Value& v = Member(o, PuzzleMember::puzzleSize);
    std::int32_t value;
    // Accepts a bare Int32 as well as the value object that the builder writes.
    if (v.IsPrimitive(PrimitiveType::Int32)) {
      value = v.AsInt32();
    } else {
      const Obj size = ClassObj(v, o, PuzzleMember::puzzleSize, Class::PuzzleSize);
      value = Int32(size, SizeMember::value__);
    }
    // Checked before the cast, so that an enum value outside the known sizes never reaches
    // GetShape.
    if (value < 0 || value >= Scenes::Game::kPuzzleSizeCount)
      Fail(o.index, Where(o, PuzzleMember::puzzleSize) + " is " + std::to_string(value) +
                        ", outside 0 to " + std::to_string(Scenes::Game::kPuzzleSizeCount - 1));
    return static_cast<Scenes::Game::PuzzleSize>(value);
  }

  std::shared_ptr<SerializedSprite> Sprite(const Value& v, const Obj& owner) {
    namespace M = SpriteMember;
    const Obj o = ClassObj(v, owner, PuzzleMember::serializedSprite, Class::Sprite);
    // Puzzles that refer to one sprite record share one sprite, and its bytes are taken from the
    // document only once.
    if (auto it = sprites_.find(o.index); it != sprites_.end()) return it->second;
    auto sprite = std::make_shared<SerializedSprite>();
    const Value& bytes = Member(o, M::bytes);
    S::PrimitiveArray* array = bytes.IsObject() ? doc_.AsPrimitiveArray(bytes.AsObject()) : nullptr;
    if (array == nullptr || array->elementType != PrimitiveType::Byte)
      Fail(o.index, Where(o, M::bytes) + " is not an array of bytes");
    // Borrowed bytes still lie in the mapped file, so the sprite gets just the open file, an
    // offset and a length. The offset is the distance from the start of the mapping: with the
    // mapping at address 1000 and the picture at 5000 it is 4000. This holds only if
    // source_->bytes is the span the document was parsed from.
    if (source_ != nullptr && array->data.IsBorrowed()) {
      const std::span<const std::uint8_t> in = array->data.Bytes();
      sprite->SetStored({source_->file,
                         static_cast<std::uint64_t>(in.data() - source_->bytes.data()), in.size()});
    } else {
      // With no file to go back to, the sprite takes over the bytes themselves. This is what
      // changes the document.
      sprite->SetBytes(array->data.Take());
    }
    sprite->t_width = Int32(o, M::t_width);
    sprite->t_height = Int32(o, M::t_height);
    // Finite matters for the check below as well: NaN is not less than 0 and would pass it.
    sprite->s_width = Finite(o, M::s_width);
    sprite->s_height = Finite(o, M::s_height);
    if (sprite->s_width < 0 || sprite->s_height < 0)
      Fail(o.index, "the picture's rectangle has a negative size");
    sprites_.emplace(o.index, sprite);
    return sprite;
  }

  std::optional<StateGrid> State(const Obj& o, Scenes::Game::PuzzleSize size) const {
    const Value& v = Member(o, PuzzleMember::puzzleState);
    // No placement is not yet a fault; Puzzle decides that once it knows whether the puzzle is
    // blank.
    if (v.IsNull()) return std::nullopt;
    const S::ObjectArray* array = v.IsObject() ? doc_.AsArray(v.AsObject()) : nullptr;
    const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(size);
    if (array == nullptr || array->lengths.size() != 2)
      Fail(o.index, Where(o, PuzzleMember::puzzleState) + " is not a two-dimensional array");
    // The cells are indexed below by the shape of the puzzle's size, so the array has to have
    // exactly that shape.
    if (array->lengths[0] != rows || array->lengths[1] != columns)
      Fail(o.index, Where(o, PuzzleMember::puzzleState) + " is " +
                        std::to_string(array->lengths[0]) + " x " +
                        std::to_string(array->lengths[1]) + ", not the " + std::to_string(rows) +
                        " x " + std::to_string(columns) + " of its size");
    StateGrid grid(rows, columns);
    const std::string cellName = Where(o, PuzzleMember::puzzleState) + ".[cell]";
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < columns; ++j) {
        // Elements lie row by row: with 3 columns, row 2 and column 1 is element 7. The cast comes
        // first so that the product is computed as std::size_t.
        const Value& element = array->elements[static_cast<std::size_t>(i) * columns + j];
        // A file's cells are most of its objects: a well-formed one is read straight, and only
        // one that is not goes through the checks that name its fault.
        if (const std::optional<CellPosition> home = WellFormedCell(element)) {
          grid.At(i, j) = *home;
          continue;
        }
        const Obj cell = ClassObj(element, o, cellName, Class::Pair);
        const CellPosition home{Int32(cell, PairMember::Item1), Int32(cell, PairMember::Item2)};
        // A home that matches no piece is the play scene's to report and skip when it restores
        // the placement; the file itself stays readable.
        grid.At(i, j) = home;
      }
    }
    return grid;
  }

  // Makes the same tests as ClassObj and Int32 but returns nothing instead of throwing, and builds
  // no text for messages. A condition added to one path belongs in the other too.
  std::optional<CellPosition> WellFormedCell(const Value& element) const {
    const S::ClassObject* pair = element.IsObject() ? doc_.AsClass(element.AsObject()) : nullptr;
    if (pair == nullptr) return std::nullopt;
    const FileClass& known = Known(pair->classIndex);
    if (known.is != Class::Pair) return std::nullopt;
    // A known pair class has an entry in memberAt for each of its members, so these indexes need
    // no bounds check. The entries can still be -1.
    const int first = known.memberAt[PairMember::Item1];
    const int second = known.memberAt[PairMember::Item2];
    if (first < 0 || second < 0) return std::nullopt;
    const Value& row = pair->members[static_cast<std::size_t>(first)];
    const Value& column = pair->members[static_cast<std::size_t>(second)];
    if (!row.IsPrimitive(PrimitiveType::Int32) || !column.IsPrimitive(PrimitiveType::Int32))
      return std::nullopt;
    return CellPosition{row.AsInt32(), column.AsInt32()};
  }

  std::vector<std::shared_ptr<PuzzleData>> Puzzles(const Value& v, const Obj& owner) {
    namespace M = ListMember;
    const Obj list = ClassObj(v, owner, LocalDataMember::puzzles, Class::List);
    const Value& itemsValue = Member(list, M::_items);
    const S::ObjectArray* items =
        itemsValue.IsObject() ? doc_.AsArray(itemsValue.AsObject()) : nullptr;
    if (items == nullptr || items->lengths.size() != 1)
      Fail(list.index, "the list's _items is not an array");
    const std::int32_t size = Int32(list, M::_size);
    // Slots beyond _size are spare and are not looked at. A _size equal to the number of slots is
    // a full list and is accepted.
    if (size < 0 || static_cast<std::size_t>(size) > items->elements.size())
      Fail(list.index, "the list's _size " + std::to_string(size) + " is outside its capacity " +
                           std::to_string(items->elements.size()));
    // Read only for its checks: the member has to be there and be an Int32, but its value is not
    // used.
    Int32(list, M::_version);
    // Has to come before the loop, because Puzzle asks keepers_ whether a record may keep its
    // identity.
    ChooseIdentityKeepers(*items, size);
    std::vector<std::shared_ptr<PuzzleData>> puzzles;
    puzzles.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
      const Value& item = items->elements[static_cast<std::size_t>(i)];
      if (item.IsNull()) {
        // Empty and unplayable entries are left out, so the result can be shorter than _size. The
        // positions in messages are those in the file's list.
        Report("The puzzle list holds an empty entry at " + std::to_string(i) + "; skipped", false);
        continue;
      }
      std::string element = Where(owner, LocalDataMember::puzzles);
      element += ".[";  // appended, not concatenated: GCC 12 -O3 warns on "[" + string
      element += std::to_string(i);
      element += ']';
      if (auto puzzle = Playable(item, list, element, true)) puzzles.push_back(std::move(puzzle));
    }
    return puzzles;
  }

  // Of the list entries that carry one identity, the record that keeps it: the current puzzle
  // when it is one of them (whatever finds the current puzzle by its identity still finds it),
  // otherwise the first.
  void ChooseIdentityKeepers(const S::ObjectArray& items, std::int32_t size) {
    for (std::int32_t i = 0; i < size; ++i) {
      const Value& item = items.elements[static_cast<std::size_t>(i)];
      const S::ClassObject* object = item.IsObject() ? doc_.AsClass(item.AsObject()) : nullptr;
      // An entry that is not a puzzle record has no identity to settle. The loop in Puzzles
      // reports it later.
      if (object == nullptr || !Is(Class::PuzzleData, object->classIndex)) continue;
      const Obj o{item.AsObject(), *object, Class::PuzzleData};
      // emplace leaves an existing entry alone, so the first record with an identity keeps it
      // unless the current puzzle follows. If records 4, 6 and 9 share one and 9 is current, the
      // keeper is first 4 and then 9, and both 4 and 6 get new identities.
      const auto [keeper, first] = keepers_.emplace(TextOr(o, PuzzleMember::guid, ""), o.index);
      if (!first && currentIndex_ == o.index) keeper->second = o.index;
    }
  }

  Data::Settings Settings(const Value& v, const Obj& owner) {
    namespace M = SettingsMember;
    const Obj o = ClassObj(v, owner, LocalDataMember::settings, Class::Settings);
    // Supplies the value for a volume that is not a number. The showTimer flag has no such
    // fallback, and a bad one fails the load.
    const Data::Settings defaults;
    return {Boolean(o, M::showTimer), Volume(o, M::musicVolume, defaults.musicVolume),
            Volume(o, M::sfxVolume, defaults.sfxVolume)};
  }

  S::Document& doc_;
  // Null when the document did not come from an open file; the sprites then hold their pictures in
  // memory.
  const StoredSource* source_;
  mutable std::vector<std::optional<FileClass>> fileClasses_;  // by the file's class
  ReadReport* report_ = nullptr;
  // Puzzle records that could not be played, by their index in the document.
  std::unordered_set<S::ObjectIndex> refused_;
  // Stays empty when the file has no current puzzle, and then equals no record's index.
  std::optional<S::ObjectIndex> currentIndex_;
  // For each identity found in the list, the index of the one record that may keep it.
  std::unordered_map<std::string, S::ObjectIndex> keepers_;
  std::unordered_map<S::ObjectIndex, std::shared_ptr<PuzzleData>> puzzles_;
  std::unordered_map<S::ObjectIndex, std::shared_ptr<SerializedSprite>> sprites_;
};

}  // namespace

void CopyStoredBytes(const SerializedSprite::StoredRange& range,
                     Platform::Serialization::ByteSink& sink) {
  // The sink may be able to copy straight from one file to another. One that returns false must
  // not have written any of the range, as the loop below starts again from its first byte.
  if (sink.CopyFromFile(range.file->Descriptor(), range.offset, range.length)) return;
  // Bounded chunks: a picture never has to be in memory whole to be copied.
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  // A range of 2,500,000 bytes goes out as two chunks of 1,048,576 and one of 402,848. An empty
  // range writes nothing.
  for (std::size_t done = 0; done < range.length;) {
    const std::size_t n = std::min(kChunk, range.length - done);
    sink.Write(range.file->Read(range.offset + done, n));
    done += n;
  }
}

// On return the placements are still empty of this document's pictures: each is added when its
// block is written, so they are complete only after the document has gone to a sink.
Platform::Serialization::Document ToDocument(const LocalData& data,
                                             std::vector<PicturePlacement>* placements) {
  return GraphBuilder(data, placements).Build();
}

// Can change the document, since pictures may be moved out of it, so a document should be read
// only once. When a source is given, its bytes have to be the ones the document was parsed from.
LocalData FromDocument(Platform::Serialization::Document& document, const StoredSource* source,
                       ReadReport* report) {
  return GraphReader(document, source).Read(report);
}

// The whole document is built before the first byte is written, while the picture bytes flow
// through during the writing. The recorded placements are positions in this sink.
void Write(const LocalData& data, Platform::Serialization::ByteSink& sink,
           std::vector<PicturePlacement>* placements) {
  Platform::Serialization::Write(ToDocument(data, placements), sink);
}

std::vector<std::uint8_t> Serialize(const LocalData& data) {
  return Platform::Serialization::WriteToBytes(ToDocument(data));
}

namespace {
// A stream whose records are all there but whose end record is not (the file lost its last
// byte) loads, with a warning.
Platform::Serialization::Document ReadStream(std::span<const std::uint8_t> bytes,
                                             Platform::Serialization::ReadLimits limits,
                                             ReadReport* report) {
  // The limits are a copy, so the caller's own are not changed.
  limits.allowMissingEnd = true;
  Platform::Serialization::ReadNotes notes;
  Platform::Serialization::Document document = Platform::Serialization::Read(bytes, limits, &notes);
  if (notes.endRecordMissing && report != nullptr)
    report->warnings.push_back(
        "The save file ends after its last record, without the end "
        "record; read as complete");
  return document;
}
}  // namespace

// There is no source here, so every sprite gets its picture's bytes and none refers to a file.
LocalData Deserialize(std::span<const std::uint8_t> bytes, ReadReport* report) {
  Platform::Serialization::Document document = ReadStream(bytes, {}, report);
  return FromDocument(document, nullptr, report);
}

LocalData ReadFile(const std::filesystem::path& path, ReadReport* report) {
  // The file is mapped, not read: the stream's small records are parsed where they lie, and the
  // pictures (nearly all of its bytes) are only pointed at, by offset in the open file.
  const SaveFile::MappedFile mapped = SaveFile::MappedFile::Open(path);
  Platform::Serialization::ReadLimits limits;
  // Arrays then point into the mapping instead of being copied. The mapping is declared before the
  // document, so it is destroyed after it and the borrowed bytes stay readable for as long as the
  // document exists.
  limits.arrays = Platform::Serialization::ArrayBytes::Borrow;
  Platform::Serialization::Document document = ReadStream(mapped.Bytes(), limits, report);
  // The same span that was parsed, as picture offsets are measured from its start. Each sprite is
  // given the open file along with its offset, so it holds no pointer into the mapping after this
  // function returns.
  const StoredSource source{mapped.File(), mapped.Bytes()};
  return FromDocument(document, &source, report);
}

}  // namespace Utilities::Data::SaveFormat
