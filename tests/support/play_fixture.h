// The play scene on a headless engine, started on a save whose current puzzle is made here,
// with helpers to press, drag and release like a player.
#pragma once

#include <memory>
#include <optional>

#include "platform/image/texture.h"
#include "scenes/game/application.h"
#include "support/game_fixture.h"
#include "utilities/data/data_manager.h"

namespace TestSupport {

class PlayTest : public GameTest {
 protected:
  using Piece = Scenes::Game::Objects::JigsawPiece;

  // A picture whose every pixel tells where it is, so slices can be checked.
  static std::shared_ptr<Platform::Sprite> Picture(int width = 300, int height = 200) {
    auto texture = Platform::Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        texture->SetPixel(
            x, y,
            {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256), 128, 255});
    return Platform::Sprite::Whole(texture);
  }

  // Writes a save holding one current puzzle, optionally with a placement and times.
  static void Save(Scenes::Game::PuzzleSize size,
                   std::optional<Utilities::Data::StateGrid> state = std::nullopt,
                   int currentTime = 0, int bestTime = 0) {
    // A game already running on this folder (started earlier in the same test) may still be
    // writing: the manager below would remove its temporary file as left over, failing that
    // write, and a write landing after this one would replace the new save.
    if (const auto& running = Utilities::Manager::Manager::S; running && running->DataManager)
      running->DataManager->WaitForSaves();
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Test", size, *Picture(), true);
    if (state) puzzle->puzzleState = state;
    puzzle->currentTime = currentTime;
    if (bestTime > 0) {
      puzzle->bestTime = bestTime;
      puzzle->firstTime = false;
    }
    data.CreatePuzzle(puzzle);
  }

  void StartPlay(Scenes::Game::PuzzleSize size) {
    Save(size);
    Start("Game");
  }

  Scenes::Game::Model& model() { return *Scenes::Game::Application::S->Model; }
  Scenes::Game::View& view() { return *Scenes::Game::Application::S->View; }
  Scenes::Game::Controller& controller() { return *Scenes::Game::Application::S->Controller; }
  Utilities::Data::DataManager& data() { return *Utilities::Manager::Manager::S->DataManager; }

  Piece& TrayPiece(int row, int column) { return *model().GetPieceAvailable({row, column}); }
  Piece* PlacedAt(int row, int column) { return model().Puzzle.at(row).at(column).Get(); }

  Platform::Vector2 CellCentre(int row, int column) {
    return view().PuzzleRT().Rect().LocalToScreen().Apply(
        Scenes::Game::Model::GetPieceLocalPosition(row, column));
  }
  Platform::Vector2 OffBoard() { return {5, 5}; }

  // Shows the piece's tray page, presses it, drags over a few frames and releases at `to`,
  // then runs the frame in which the drop settles.
  void Drag(Piece& piece, Platform::Vector2 to) {
    if (!piece.IsPartOfPuzzle) ShowPageOf(piece);
    Drag(CentreOf(piece.Owner()), to);
    Frame();
  }
  using EngineTest::Drag;

  void ShowPageOf(const Piece& piece) {
    auto& tray = *view().Game->PiecesHolder;
    if (const int page = tray.PageOf(piece); page >= 0) tray.SetCurrentPage(page);
    Frame();  // the tray lays its shown pieces out at the end of the frame
  }
};

}  // namespace TestSupport
