// The save file with 20 puzzles, each holding a 1500 x 1000 photo-like picture: writing it
// (serialize + atomic write) and reading it, beside the floor of raw I/O (write + flush + rename
// of the same number of bytes), a memcpy of those bytes, and Mono's BinaryFormatter on the same
// graph when Mono is installed; a whole write after a record change beside a raw write of the
// same bytes with 20 and 50 puzzles; and what a drop costs (its progress kept in the journal)
// with 0, 20 and 50 photo puzzles in the save. Every figure is the median of its repetitions.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/device.h"
#include "platform/image/sprite.h"
#include "platform/log/log.h"
#include "support/pictures.h"
#include "utilities/data/data_manager.h"
#include "utilities/data/local_data.h"
#include "utilities/data/save_file.h"
#include "utilities/data/save_format.h"

namespace {

using Utilities::Data::LocalData;
using Utilities::Data::PuzzleData;
namespace SaveFormat = Utilities::Data::SaveFormat;

constexpr int kPuzzles = 20;
constexpr int kWidth = 1500;
constexpr int kHeight = 1000;

std::shared_ptr<Platform::Sprite> PhotoLike(int seed) {
  return Platform::Sprite::Whole(Bench::LandscapeTexture(kWidth, kHeight, seed));
}

struct World {
  std::filesystem::path folder;
  LocalData data;
  std::size_t fileBytes = 0;

  World() {
    Platform::Log::SetQuiet(true);
    folder = std::filesystem::temp_directory_path() /
             ("tessellary-bench-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::Device::SetPersistentDataPath(folder);
    data.Reset();
    for (int i = 0; i < kPuzzles; ++i) {
      auto p = std::make_shared<PuzzleData>();
      p->Set("Photo " + std::to_string(i + 1), static_cast<Scenes::Game::PuzzleSize>(i % 7),
             *PhotoLike(i), true);
      data.puzzles.push_back(p);
    }
    data.currentPuzzle = data.puzzles.back();
    data.Save();
    fileBytes = std::filesystem::file_size(LocalData::PathToFile());
    std::fprintf(stderr, "save file: %d puzzles, %.1f MB\n", kPuzzles, fileBytes / 1e6);
  }
  ~World() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

World& TheWorld() {
  static World world;
  return world;
}

// A save of `count` photo puzzles and, current, one more of 294 pieces, in a folder of its own.
struct Collection {
  std::filesystem::path folder;
  LocalData data;
  std::size_t fileBytes = 0;
};

Collection& CollectionOf(int count) {
  static std::map<int, std::unique_ptr<Collection>> made;
  auto& slot = made[count];
  if (slot) {
    Platform::Device::SetPersistentDataPath(slot->folder);
    return *slot;
  }
  TheWorld();
  slot = std::make_unique<Collection>();
  Collection& c = *slot;
  c.folder = TheWorld().folder / ("collection-" + std::to_string(count));
  std::filesystem::create_directories(c.folder);
  Platform::Device::SetPersistentDataPath(c.folder);
  c.data.Reset();
  for (int i = 0; i <= count; ++i) {
    auto p = std::make_shared<PuzzleData>();
    p->Set(
        "Photo " + std::to_string(i + 1),
        i == count ? Scenes::Game::PuzzleSize::XXL : static_cast<Scenes::Game::PuzzleSize>(i % 7),
        *PhotoLike(i), true);
    c.data.puzzles.push_back(p);
  }
  c.data.currentPuzzle = c.data.puzzles.back();
  c.data.Save();
  c.fileBytes = std::filesystem::file_size(LocalData::PathToFile());
  std::fprintf(stderr, "collection: %d photo puzzles and a current one, %.1f MB\n", count,
               c.fileBytes / 1e6);
  return c;
}

// Bytes this process has handed to write calls so far.
std::uint64_t BytesWritten() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

void BM_Serialize(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    auto bytes = SaveFormat::Serialize(w.data);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

// The serializer's own cost, as the game's streaming write meets it: the output buffer is reused,
// so no fresh memory is faulted in.
void BM_SerializeIntoReusedBuffer(benchmark::State& state) {
  World& w = TheWorld();
  static Platform::Serialization::VectorSink sink;  // grown once, before any timed run
  if (sink.Bytes().capacity() == 0) SaveFormat::Write(w.data, sink);
  for (auto _ : state) {
    sink.Bytes().clear();
    SaveFormat::Write(w.data, sink);
    benchmark::DoNotOptimize(sink.Bytes().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

// The serializer's work alone: the bytes go nowhere (the pictures are not copied at all, which is
// also how the file write passes them, straight from the records to the kernel).
void BM_SerializeIntoNullSink(benchmark::State& state) {
  World& w = TheWorld();
  struct Discard : Platform::Serialization::ByteSink {
    std::size_t size = 0;
    void Write(std::span<const std::uint8_t> bytes) override { size += bytes.size(); }
  } sink;
  for (auto _ : state) {
    SaveFormat::Write(w.data, sink);
    benchmark::DoNotOptimize(sink.size);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

void BM_MemcpySameBytes(benchmark::State& state) {
  World& w = TheWorld();
  const auto source = Utilities::Data::SaveFile::ReadAll(LocalData::PathToFile());
  for (auto _ : state) {
    // A fresh buffer each time, as a serialization makes one.
    std::unique_ptr<std::uint8_t[]> target(new std::uint8_t[source.size()]);
    std::memcpy(target.get(), source.data(), source.size());
    benchmark::DoNotOptimize(target.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

void BM_MemcpyIntoReusedBuffer(benchmark::State& state) {
  World& w = TheWorld();
  const auto source = Utilities::Data::SaveFile::ReadAll(LocalData::PathToFile());
  static std::vector<std::uint8_t> target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

void BM_WriteSaveFile(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state)
    w.data.Save();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

// A whole write after one record changed (its title), as any change of a record makes one;
// arg: the number of photo puzzles in the save.
void BM_WholeWriteAfterARecordChange(benchmark::State& state) {
  Collection& c = CollectionOf(static_cast<int>(state.range(0)));
  int change = 0;
  for (auto _ : state) {
    c.data.puzzles.front()->puzzleName = "Photo " + std::to_string(++change);
    c.data.Save();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.fileBytes));
  Platform::Device::SetPersistentDataPath(TheWorld().folder);
}

void RawWrite(benchmark::State& state, const std::filesystem::path& folder, std::size_t size) {
  const auto bytes = Utilities::Data::SaveFile::ReadAll(LocalData::PathToFile());
  const auto path = folder / "raw.dat";
  const auto temporary = folder / "raw.dat.tmp";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), path.c_str());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The floor of the whole write: the same bytes written, flushed and renamed.
void BM_RawWriteOfACollection(benchmark::State& state) {
  Collection& c = CollectionOf(static_cast<int>(state.range(0)));
  RawWrite(state, c.folder, c.fileBytes);
  Platform::Device::SetPersistentDataPath(TheWorld().folder);
}

// One drop on the current 294-piece puzzle: its progress handed to the journal. Reported: the
// main thread's time per drop (median, 99th percentile, longest) and the bytes written per drop,
// once on disk; arg: the number of photo puzzles in the save beside the current one.
void BM_DropProgress(benchmark::State& state) {
  Collection& c = CollectionOf(static_cast<int>(state.range(0)));
  Utilities::Data::DataManager manager;
  manager.Initialize();
  manager.WaitForSaves();
  Utilities::Data::PieceHomeGrid grid(14, 21);
  int drops = 0;
  std::vector<double> times;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    const int cell = drops++ % (14 * 21);
    grid.Place(cell / 21, cell % 21, Utilities::Data::CellPosition{cell / 21, cell % 21});
    const std::uint64_t before = BytesWritten();
    const auto start = std::chrono::steady_clock::now();
    manager.KeepProgress(grid, 1);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    manager.WaitForSaves();
    bytes += BytesWritten() - before;
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  state.counters["main_thread_ms_median"] = times[times.size() / 2];
  state.counters["main_thread_ms_p99"] = times[times.size() * 99 / 100];
  state.counters["main_thread_ms_longest"] = times.back();
  state.counters["bytes_per_drop"] = static_cast<double>(bytes) / drops;
  state.counters["save_mb"] = static_cast<double>(c.fileBytes) / 1e6;
  Platform::Device::SetPersistentDataPath(TheWorld().folder);
}

void BM_RawWriteSameBytes(benchmark::State& state) {
  World& w = TheWorld();
  RawWrite(state, w.folder, w.fileBytes);
}

void BM_ReadSaveFile(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    LocalData read;
    read.Load();
    benchmark::DoNotOptimize(read.puzzles.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

// The floor of a read: the file's bytes read once into one buffer.
void BM_ReadFileBytesOnce(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    auto bytes = Utilities::Data::SaveFile::ReadAll(LocalData::PathToFile());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * w.fileBytes));
}

// A 2 s drag of the music slider at 60 frames a second: each frame changes the volume, which
// saves. Reported: the longest time one change held the frame, and the writes the drag cost.
// Arg 0: an empty save; arg 1: the 20-puzzle save.
void BM_SliderDrag(benchmark::State& state) {
  World& w = TheWorld();
  if (state.range(0) == 0) {
    LocalData empty;
    empty.Reset();
    empty.Save();
  } else {
    w.data.Save();
  }
  double longestMs = 0;
  double writes = 0;
  for (auto _ : state) {
    Utilities::Data::DataManager manager;
    manager.Initialize();
    manager.WaitForSaves();
    const auto before = manager.Writer().WritesDone();
    for (int frame = 0; frame < 120; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      manager.SetMusicVolume(static_cast<float>(frame) / 120.0f);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      longestMs = std::max(longestMs, ms);
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    manager.WaitForSaves();
    writes = static_cast<double>(manager.Writer().WritesDone() - before);
  }
  state.counters["longest_change_ms"] = longestMs;
  state.counters["writes_per_drag"] = writes;
  if (state.range(0) == 0) w.data.Save();
}

// Start of a new puzzle from a 6000 x 4000 photo: the record made from the picture and handed to
// the save, as START does on the main thread. Reported: that time (the frame it holds), and the
// time until the save is on disk (a worker's, while the play scene runs).
void BM_NewPuzzleFromBigPhoto(benchmark::State& state) {
  TheWorld();
  static const auto photo = [] {
    auto texture = Platform::Texture::Create(6000, 4000);
    auto pixels = texture->Data();
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 6000),
                   static_cast<std::uint8_t>(i % 251), 255};
    return Platform::Sprite::Whole(texture);
  }();
  double mainMs = 0, savedMs = 0;
  for (auto _ : state) {
    LocalData empty;
    empty.Reset();
    empty.Save();
    Utilities::Data::DataManager manager;
    manager.Initialize();
    manager.WaitForSaves();
    const auto start = std::chrono::steady_clock::now();
    auto record = std::make_shared<PuzzleData>();
    record->Set("Big photo", Scenes::Game::PuzzleSize::XXL, *photo, true);
    manager.CreatePuzzle(record);
    const auto handed = std::chrono::steady_clock::now();
    manager.WaitForSaves();
    const auto saved = std::chrono::steady_clock::now();
    mainMs = std::chrono::duration<double, std::milli>(handed - start).count();
    savedMs = std::chrono::duration<double, std::milli>(saved - start).count();
  }
  state.counters["main_thread_ms"] = mainMs;
  state.counters["saved_after_ms"] = savedMs;
  TheWorld().data.Save();
}

// Mono's figures come from the interop program's bench mode: the median of its own runs.
bool g_monoMeasured = false;
double g_monoSerializeMs = 0, g_monoReusedMs = 0, g_monoNullMs = 0, g_monoDeserializeMs = 0;

bool MeasureMono() {
  if (g_monoMeasured) return g_monoSerializeMs > 0;
  g_monoMeasured = true;
  World& w = TheWorld();
  const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                      "tests" / "interop" / "SaveInterop.cs";
  const auto exe = w.folder / "Tessellary.exe";
  const std::string compile =
      "mcs -nologo -out:" + exe.string() + " " + source.string() + " > /dev/null 2>&1";
  if (std::system(compile.c_str()) != 0) return false;
  const std::string run = "mono " + exe.string() + " bench " + LocalData::PathToFile() + " 5";
  FILE* pipe = ::popen(run.c_str(), "r");
  if (pipe == nullptr) return false;
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  return read &&
         std::sscanf(
             line,
             "serialize_ms=%lf serialize_reused_ms=%lf serialize_null_ms=%lf deserialize_ms=%lf",
             &g_monoSerializeMs, &g_monoReusedMs, &g_monoNullMs, &g_monoDeserializeMs) == 4;
}

void ReportMono(benchmark::State& state, const double& milliseconds) {
  if (!MeasureMono()) {
    state.SkipWithError("Mono (mcs, mono) is not installed");
    return;
  }
  for (auto _ : state)
    state.SetIterationTime(milliseconds / 1000.0);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheWorld().fileBytes));
}

void BM_MonoSerialize(benchmark::State& state) {
  ReportMono(state, g_monoSerializeMs);
}
void BM_MonoSerializeIntoReusedStream(benchmark::State& state) {
  ReportMono(state, g_monoReusedMs);
}
void BM_MonoSerializeIntoNullStream(benchmark::State& state) {
  ReportMono(state, g_monoNullMs);
}
void BM_MonoDeserialize(benchmark::State& state) {
  ReportMono(state, g_monoDeserializeMs);
}

#define SAVE_BENCH(name)              \
  BENCHMARK(name)                     \
      ->Unit(benchmark::kMillisecond) \
      ->Iterations(3)                 \
      ->Repetitions(5)                \
      ->ReportAggregatesOnly(true)

SAVE_BENCH(BM_Serialize);
SAVE_BENCH(BM_SerializeIntoReusedBuffer);
SAVE_BENCH(BM_SerializeIntoNullSink);
SAVE_BENCH(BM_MemcpySameBytes);
SAVE_BENCH(BM_MemcpyIntoReusedBuffer);
SAVE_BENCH(BM_WriteSaveFile);
SAVE_BENCH(BM_RawWriteSameBytes);
SAVE_BENCH(BM_ReadSaveFile);
SAVE_BENCH(BM_ReadFileBytesOnce);
BENCHMARK(BM_WholeWriteAfterARecordChange)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawWriteOfACollection)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DropProgress)
    ->Arg(0)
    ->Arg(20)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_SliderDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NewPuzzleFromBigPhoto)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_MonoSerialize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_MonoSerializeIntoReusedStream)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_MonoSerializeIntoNullStream)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_MonoDeserialize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
