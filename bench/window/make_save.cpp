// bench_window DATA_DIR SCENARIO: writes the save a window benchmark starts from.
//   idle-play-timer     a 24-piece puzzle in play, the timer shown
//   idle-play-no-timer  the same with the timer hidden
//   drag-xxl            a 294-piece puzzle with all but its last 40 pieces home
//   drag-x5l            the same with 1,014 pieces
//   border-x3l          a 486-piece puzzle with only its border home (autoplay lays the rest)
// (the idle menu needs no save.) run_window_bench.sh runs the game on each.
// bench_window floor WxH SECONDS: the floor of a frame (present_floor.h).
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/device/assets.h"
#include "platform/device/device.h"
#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "present_floor.h"
#include "utilities/data/data_manager.h"
#include "utilities/puzzle_size/puzzle_size.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "floor") return RunPresentFloor(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: bench_window DATA_DIR idle-play-timer|idle-play-no-timer|drag-xxl|"
                 "drag-x5l|border-x3l\n";
    return 2;
  }
  const std::string scenario = argv[2];
  const bool x5l = scenario == "drag-x5l";
  const bool border = scenario == "border-x3l";
  const bool xxl = scenario == "drag-xxl" || x5l;
  if (!xxl && !border && scenario != "idle-play-timer" && scenario != "idle-play-no-timer") {
    std::cerr << "unknown scenario " << scenario << "\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  Platform::Device::SetPersistentDataPath(argv[1]);
  Utilities::Data::DataManager data;
  data.Initialize();
  data.SetShowTimer(scenario != "idle-play-no-timer");
  const auto size = x5l      ? Scenes::Game::PuzzleSize::X5L
                    : xxl    ? Scenes::Game::PuzzleSize::XXL
                    : border ? Scenes::Game::PuzzleSize::X3L
                             : Scenes::Game::PuzzleSize::XS;
  auto picture = Platform::Sprite::Whole(
      Platform::DecodeTextureFile(Platform::AssetPath("presets/preset_1.png")));
  auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
  puzzle->Set("Bench", size, *picture, true);
  if (xxl) {
    const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(size);
    Utilities::Data::StateGrid state(rows, columns);
    int left = 40;
    for (int r = rows - 1; r >= 0; --r)
      for (int c = columns - 1; c >= 0; --c)
        if (left > 0)
          --left;
        else
          state.At(r, c) = {r, c};
    puzzle->puzzleState = state;
  }
  if (border) {
    const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(size);
    Utilities::Data::StateGrid state(rows, columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        if (r == 0 || c == 0 || r == rows - 1 || c == columns - 1) state.At(r, c) = {r, c};
    puzzle->puzzleState = state;
  }
  data.CreatePuzzle(puzzle);
  return 0;
}
