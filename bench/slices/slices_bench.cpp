// The frames of a game without threads while its heaviest background work runs on the main loop:
// a 12-megapixel JPEG photo picked (baseline and progressive; and a 24-megapixel one, which is
// decoded whole and then scaled to the largest texture and turned upright), the 4000 x 3000 picture
// of a new puzzle encoded to PNG, and that puzzle's save written. Each run steps an empty engine on
// the real clock, as the browser's animation frames do, until the work is done, and reports the
// longest frame (the target: none over 100 ms), the median frame and how long the work took.
#include <benchmark/benchmark.h>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/sprite.h"
#include "platform/log/log.h"
#include "platform/work/main_loop_work.h"
#include "platform/work/work.h"
#include "utilities/data/data_manager.h"
#include "utilities/data/serialized_sprite.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Sky, hills, shading and grain: compresses as a photo does.
std::vector<Platform::Rgba> PhotoPixels(int width, int height) {
  std::vector<Platform::Rgba> pixels(static_cast<std::size_t>(width) * height);
  std::uint32_t noise = 2166136261u;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const float grain = static_cast<float>(noise >> 27) - 15.5f;
      const float hill = 1800 + 300 * std::sin(x * 0.0015f) + 90 * std::sin(x * 0.009f);
      const float shade = 20 * std::sin(x * 0.004f + y * 0.003f);
      const bool sky = y < hill;
      const float r = (sky ? 90 + y * 0.05f : 60 + shade) + grain;
      const float g = (sky ? 140 + y * 0.03f : 120 + shade) + grain;
      const float b = (sky ? 230 - y * 0.02f : 50 + shade) + grain;
      const auto c = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); };
      pixels[static_cast<std::size_t>(y) * width + x] = {c(r), c(g), c(b), 255};
    }
  return pixels;
}

std::vector<std::uint8_t> Jpeg(const std::vector<Platform::Rgba>& pixels, int width, int height,
                               bool progressive) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    auto* row = const_cast<JSAMPROW>(
        reinterpret_cast<const JSAMPLE*>(&pixels[cinfo.next_scanline * width]));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// An APP1 block with one IFD entry: orientation 6.
const std::vector<std::uint8_t> kExifSideways = {
    0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8,
    0,    1,    0x01, 0x12, 0,   3,   0,   0,   0, 1, 0,   6,   0, 0,  0, 0, 0, 0};

const std::vector<Platform::Rgba>& Pixels() {
  static const std::vector<Platform::Rgba> pixels = PhotoPixels(kWidth, kHeight);
  return pixels;
}

std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "tessellary-bench-slices";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// A photo taken sideways (EXIF orientation 6), as phones store a portrait.
std::string PhotoFile(bool progressive, int megapixels) {
  const auto path = Folder() / ((progressive ? "progressive-" : "baseline-") +
                                std::to_string(megapixels) + ".jpg");
  if (!std::filesystem::exists(path)) {
    const int width = megapixels >= 24 ? 6000 : kWidth;
    const int height = megapixels >= 24 ? 4000 : kHeight;
    auto bytes =
        Jpeg(megapixels >= 24 ? PhotoPixels(width, height) : Pixels(), width, height, progressive);
    bytes.insert(bytes.begin() + 2, kExifSideways.begin(), kExifSideways.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  return path.string();
}

// Steps the engine until `done` says so; reports the frames' figures.
template <typename Done>
void Frames(benchmark::State& state, Platform::Engine& engine, Done done) {
  std::vector<double> frames;
  const auto start = std::chrono::steady_clock::now();
  while (!done()) {
    const auto frame = std::chrono::steady_clock::now();
    engine.Step();
    Platform::Gallery::PollPictureLoad();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frame)
            .count());
  }
  const double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::sort(frames.begin(), frames.end());
  state.counters["longest_frame_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["work_ms"] = total;
}

struct MainLoop {
  MainLoop()
      : previous(Platform::Work::SetShared(std::make_shared<Platform::Work::MainLoopWork>())) {
    Platform::Log::SetQuiet(true);
  }
  ~MainLoop() { Platform::Work::SetShared(previous); }
  std::shared_ptr<Platform::Work::WorkService> previous;
};

void PickAPhoto(benchmark::State& state) {
  const std::string path = PhotoFile(state.range(0) != 0, static_cast<int>(state.range(1)));
  MainLoop mainLoop;
  for (auto _ : state) {
    Platform::Engine engine;
    bool answered = false;
    Platform::Gallery::LoadImageAtPathInBackground(
        path, 4096,
        [&](std::shared_ptr<Platform::Texture> texture, Platform::Gallery::LoadProblem) {
          answered = texture != nullptr;
        });
    Frames(state, engine, [&] { return answered; });
  }
}
BENCHMARK(PickAPhoto)
    ->Args({0, 12})
    ->Args({1, 12})
    ->Args({0, 24})
    ->ArgNames({"progressive", "megapixels"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void EncodeANewPuzzlesPicture(benchmark::State& state) {
  MainLoop mainLoop;
  auto texture = std::make_shared<Platform::Texture>(kWidth, kHeight, Pixels());
  const auto sprite = Platform::Sprite::Whole(texture);
  for (auto _ : state) {
    Platform::Engine engine;
    const auto encoded = Utilities::Data::SerializedSprite::EncodedInBackground(*sprite);
    Frames(state, engine, [&] { return encoded->IsReady(); });
    state.counters["png_mb"] = static_cast<double>(encoded->ByteCount()) / 1e6;
  }
}
BENCHMARK(EncodeANewPuzzlesPicture)->Iterations(1)->Unit(benchmark::kMillisecond);

// The puzzle is made as the game makes one: its picture encoded in the background, then the save
// that carries it, written once the picture is ready.
void SaveANewPuzzle(benchmark::State& state) {
  MainLoop mainLoop;
  Platform::Device::SetPersistentDataPath(Folder() / "save");
  std::filesystem::remove_all(Folder() / "save");
  auto texture = std::make_shared<Platform::Texture>(kWidth, kHeight, Pixels());
  const auto sprite = Platform::Sprite::Whole(texture);
  for (auto _ : state) {
    Platform::Engine engine;
    Utilities::Data::DataManager data;
    data.Initialize();
    data.WaitForSaves();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("bench", Scenes::Game::PuzzleSize::M, *sprite, true);
    data.CreatePuzzle(puzzle);
    const auto writes = data.Writer().WritesDone();
    Frames(state, engine, [&] { return data.Writer().WritesDone() > writes; });
  }
}
BENCHMARK(SaveANewPuzzle)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
