/*
 * Holds the play scene's board: it sizes and cuts the pieces, tracks which piece lies in which
 * cell, and presents that placement to the save records. CreatePuzzle has to run first, since the
 * board methods work on the grid size, piece size and tray pieces it sets. LoadPuzzle can then lay
 * out a saved placement, and ResetPuzzle swaps the pieces for newly cut ones on the same grid.
 * Quarter turns are kept in Turns by home cell, written to the preferences on change, and shown on
 * the tray pieces by ApplyTurns.
 */
#include "scenes/game/model.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/errors/errors.h"
#include "platform/log/log.h"
#include "scenes/game/application.h"
#include "utilities/manager/manager.h"
#include "utilities/pictures/stored_picture.h"
#include "utilities/preferences/preferences_store.h"

namespace Scenes::Game {
namespace {
::Utilities::Data::DataManager& Data() {
  return *::Utilities::Manager::Manager::S->DataManager;
}

// The board as the records see it: for each cell the home of the piece in it, if any.
class BoardView final : public ::Utilities::Data::PieceGridView {
 public:
  // Holds a reference to the model, not a copy, so a view shows later moves too and must not
  // outlive the model.
  explicit BoardView(const Model& model) : model_(model) {}
  int Rows() const override { return model_.NumberOfRows; }
  int Columns() const override { return model_.NumberOfColumns; }
  std::optional<::Utilities::Data::CellPosition> PieceHome(int row, int column) const override {
    const Objects::JigsawPiece* piece = model_.Puzzle.at(row).at(column).Get();
    if (piece == nullptr) return std::nullopt;
    return piece->Position;
  }

 private:
  const Model& model_;
};
}  // namespace

int Model::CurrentTimeInSec() {
  return Data().CurrentTime() + Application::S->Model->PlayClock->TimeElapsedSinceSave();
}

::Utilities::Data::ClockTime Model::CurrentTime() {
  return ::Utilities::Data::PuzzleData::Convert(CurrentTimeInSec());
}

::Utilities::Data::ClockTime Model::BestTime() {
  return ::Utilities::Data::PuzzleData::Convert(Data().BestTime());
}

bool Model::IsTimeBest() {
  const int best = Data().BestTime();
  return best == 0 || best >= CurrentTimeInSec();
}

namespace {
// Every slice needs a few pixels of its own; a picture too small for its grid (a tiny photo
// cropped whole) is enlarged for cutting, so the board still has all its pieces.
constexpr int kMinSlicePixels = 16;

std::shared_ptr<Platform::Sprite> LargeEnoughToCut(std::shared_ptr<Platform::Sprite> picture,
                                                   int rows, int columns) {
  const int w = static_cast<int>(picture->rect.width), h = static_cast<int>(picture->rect.height);
  const int minW = columns * kMinSlicePixels, minH = rows * kMinSlicePixels;
  if (w >= minW && h >= minH) return picture;
  // One factor for both sides keeps the picture's proportions, and the larger one satisfies both
  // minimums. A 48 by 40 picture cut into 4 rows and 6 columns needs 96 by 64, so the factor is
  // max(2, 1.6) = 2 and the result is 96 by 80. The max with 1 prevents a division by zero.
  const float scale = std::max(static_cast<float>(minW) / std::max(w, 1),
                               static_cast<float>(minH) / std::max(h, 1));
  const int nw = static_cast<int>(std::ceil(std::max(w, 1) * scale));
  const int nh = static_cast<int>(std::ceil(std::max(h, 1) * scale));
  auto texture = Platform::Texture::Create(nw, nh);
  const Platform::Texture& source = *picture->texture;
  const int sx0 = static_cast<int>(picture->rect.x), sy0 = static_cast<int>(picture->rect.y);
  for (int y = 0; y < nh; ++y)
    for (int x = 0; x < nw; ++x) {
      // Nearest-pixel sampling in whole numbers: with w = 48 and nw = 96, x = 5 reads source
      // column sx0 + 2. The clamp keeps the read inside the texture.
      const int sx = std::min(source.Width() - 1, sx0 + x * std::max(w, 1) / nw);
      const int sy = std::min(source.Height() - 1, sy0 + y * std::max(h, 1) / nh);
      // Rows go into the buffer in reverse: y = 0 fills its last row, because the buffer starts at
      // the top of the picture while GetPixel counts from the bottom.
      texture->Data()[static_cast<std::size_t>(nh - 1 - y) * nw + x] = source.GetPixel(sx, sy);
    }
  texture->MarkChanged();
  return Platform::Sprite::Whole(std::move(texture));
}
}  // namespace

void Model::CreatePuzzle(Platform::Vector2 boardShape) {
  const auto current = Data().CurrentPuzzle();
  const PuzzleSize size = current->puzzleSize;
  {
    const auto [rows, columns] = PuzzleSizeExtensions::GetShape(size);
    PuzzleSprite = LargeEnoughToCut(::Utilities::Pictures::PictureForPlay(*current), rows, columns);
  }
  const auto [rows, columns] = PuzzleSizeExtensions::GetShape(size);
  NumberOfRows = rows;
  NumberOfColumns = columns;
  const float r = static_cast<float>(rows), c = static_cast<float>(columns);
  // Neighbours share a strip, so c pieces span c - (c - 1) * overlap piece widths. With an overlap
  // of 0.195, four columns span 3.415 widths, and a board 683 wide gives pieces 200 wide.
  PieceSize = {boardShape.x / (c - c * OverlappingPercentage + OverlappingPercentage),
               boardShape.y / (r - r * OverlappingPercentage + OverlappingPercentage)};
  Puzzle.assign(rows, std::vector<PieceRef>(columns));
  ShowTimer = Data().ShowTimer();
  ShowBackground = Data().ShowBackground();
  // Cutting reads the grid size, PieceSize and PuzzleSprite back from the scene's model, so they
  // must be set by now. The turns come last: ReadTurns checks their count against the grid, and
  // ApplyTurns needs the pieces to exist.
  PiecesAvailable = Objects::JigsawPiece::CreatePieces(rows * columns);
  ReadTurns();
  ApplyTurns();
}

void Model::ReadTurns() {
  const auto current = Data().CurrentPuzzle();
  const auto& kept = ::Utilities::Preferences::PreferencesStore::Current().turns;
  const auto it = kept.find(current->guid);
  if (it == kept.end()) {
    Turns.clear();
    return;
  }
  Turns = it->second;
  if (static_cast<int>(Turns.size()) != NumberOfPieces()) {
    // Turns of another cut (a damaged file): the pieces still turn, from upright.
    Platform::Log::Warning("The piece turns of puzzle " + current->guid +
                           " do not fit its board; its pieces start upright");
    Turns.assign(static_cast<std::size_t>(NumberOfPieces()), 0);
  }
}

// Callers return early while Turns is empty. An empty list kept here would come back through
// ReadTurns as one of the wrong size and become all zeros, which marks the puzzle as one whose
// pieces turn.
void Model::StoreTurns() const {
  const std::string guid = Data().CurrentPuzzle()->guid;
  ::Utilities::Preferences::PreferencesStore::Change(
      [&](::Utilities::Preferences::Preferences& p) { p.turns[guid] = Turns; });
}

void Model::ApplyTurns() {
  for (const auto& ref : PiecesAvailable)
    if (Objects::JigsawPiece* piece = ref.Get()) {
      // Indexed by home cell, not by place in the tray: on a board of 6 columns, home (2, 3) is
      // entry 15. A missing entry means upright, which also covers an empty Turns.
      const auto index = static_cast<std::size_t>(piece->Position.first * NumberOfColumns +
                                                  piece->Position.second);
      piece->SetTurn(index < Turns.size() ? Turns[index] : 0);
    }
}

// Changes only Turns and the preferences. The tray shows the new turns at the next ApplyTurns,
// such as the one that ends ResetPuzzle.
void Model::DealTurns() {
  if (!TurnsPieces()) return;
  Turns = ::Utilities::Pieces::DealTurns(Data().CurrentPuzzle()->guid, NumberOfPieces());
  StoreTurns();
}

void Model::RestoreTurns(::Utilities::Pieces::PieceTurns turns) {
  if (!TurnsPieces() || static_cast<int>(turns.size()) != NumberOfPieces()) return;
  Turns = std::move(turns);
  StoreTurns();
}

void Model::KeepTurn(const Objects::JigsawPiece& piece) {
  const auto index =
      static_cast<std::size_t>(piece.Position.first * NumberOfColumns + piece.Position.second);
  if (index >= Turns.size() || Turns[index] == piece.Turn) return;
  Turns[index] = static_cast<std::uint8_t>(piece.Turn);
  StoreTurns();
}

void Model::LoadPuzzle() {
  const auto current = Data().CurrentPuzzle();
  if (!current->puzzleState) return;
  const ::Utilities::Data::StateGrid& state = *current->puzzleState;
  for (int row = 0; row < state.Rows(); ++row) {
    for (int column = 0; column < state.Columns(); ++column) {
      const Cell p = state.At(row, column);
      if (p == ::Utilities::Data::kEmptyCell) continue;
      Objects::JigsawPiece* piece = GetPieceAvailable(p);
      if (piece == nullptr) {
        Platform::Log::Error("Unable to find piece (" + std::to_string(p.first) + ", " +
                             std::to_string(p.second) + ").");
        continue;
      }
      piece->Select();
      Objects::JigsawPiece& copy = Application::S->View->CreateActivePiece(*piece);
      copy.Rect().anchoredPosition = PieceLocalPosition(row, column, PieceSize);
      AddPieceToPuzzle(copy, row, column);
    }
  }
}

void Model::ResetPuzzle() {
  Platform::Engine& engine = Owner().GetEngine();
  for (auto& row : Puzzle)
    for (auto& cell : row) {
      if (Objects::JigsawPiece* piece = cell.Get()) {
        piece->ReleasePicture();
        engine.Destroy(piece->Owner());
      }
      cell = nullptr;
    }
  for (auto& ref : PiecesAvailable)
    if (Objects::JigsawPiece* piece = ref.Get()) {
      piece->ReleasePicture();
      engine.Destroy(piece->Owner());
    }
  PiecesAvailable = Objects::JigsawPiece::CreatePieces(NumberOfRows * NumberOfColumns);
  // Turns is used as it stands in memory, so new turns must be dealt or restored before the reset.
  ApplyTurns();
}

bool Model::IsPositionOccupied(int row, int col) const {
  return static_cast<bool>(Puzzle.at(row).at(col));
}

void Model::AddPieceToPuzzle(Objects::JigsawPiece& piece, int row, int col) {
  piece.IsPartOfPuzzle = true;
  Puzzle.at(row).at(col) = &piece;
  // Checked after the cell is filled, so the last correct piece triggers it; loading a finished
  // board does so too.
  if (IsComplete()) Application::S->Notify(Notification::PuzzleIsComplete);
}

bool Model::RemovePieceFromPuzzle(const Objects::JigsawPiece& piece) {
  for (auto& row : Puzzle)
    for (auto& cell : row) {
      const Objects::JigsawPiece* placed = cell.Get();
      // Compared by home cell, not by address, so a tray piece also finds its copy on the board.
      // The object itself is not destroyed.
      if (placed != nullptr && placed->Position == piece.Position) {
        cell = nullptr;
        return true;
      }
    }
  return false;
}

Objects::JigsawPiece* Model::GetPieceAvailable(Cell position) const {
  for (const auto& ref : PiecesAvailable)
    if (Objects::JigsawPiece* piece = ref.Get(); piece != nullptr && piece->Position == position)
      return piece;
  return nullptr;
}

bool Model::IsComplete() const {
  for (int row = 0; row < NumberOfRows; ++row)
    for (int column = 0; column < NumberOfColumns; ++column) {
      const Objects::JigsawPiece* piece = Puzzle[row][column].Get();
      if (piece == nullptr || !piece->IsHomeIn(row, column)) return false;
    }
  return true;
}

Platform::Vector2 Model::GetPieceLocalPosition(int row, int column) {
  return PieceLocalPosition(row, column, Application::S->Model->PieceSize);
}

Platform::Vector2 Model::PieceLocalPosition(int row, int column, Platform::Vector2 size) {
  // Cells are 0.805 of a piece apart, and half a piece more reaches the centre. For size 200 by
  // 200, row 1, column 2 gives x = 322 + 100 = 422 and y = -(161 + 100) = -261.
  return {static_cast<float>(column) * NonOverlapping * size.x + size.x * 0.5f,
          -(static_cast<float>(row) * NonOverlapping * size.y + size.y * 0.5f)};
}

Model::Cell Model::GetPosition(float abs_x, float abs_y) const {
  if (abs_y > 1 || abs_x < 0 || abs_x > 1 || abs_y < 0) throw Platform::ArgumentOutOfRangeError();
  // A point on the bottom or right edge belongs to the last row or column.
  const int row =
      std::min(static_cast<int>(static_cast<float>(NumberOfRows) * abs_y), NumberOfRows - 1);
  // With 6 columns, 0.5 gives column 3; 1.0 gives 6, which is cut back to 5.
  const int column =
      std::min(static_cast<int>(static_cast<float>(NumberOfColumns) * abs_x), NumberOfColumns - 1);
  return {row, column};
}

std::unique_ptr<::Utilities::Data::PieceGridView> Model::PlacementView() const {
  return std::make_unique<BoardView>(*this);
}

}  // namespace Scenes::Game
