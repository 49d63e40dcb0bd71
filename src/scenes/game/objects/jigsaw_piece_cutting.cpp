#include "scenes/game/objects/jigsaw_piece.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "scenes/game/application.h"
#include "utilities/extensions/ilist_extensions.h"
#include "utilities/extensions/sprite_extensions.h"

// The static cutting steps of JigsawPiece: one piece per cell, its edges, its slice of the
// picture, its face and its place in the tray.
namespace Scenes::Game::Objects {
namespace {
Model& TheModel() {
  return *Application::S->Model;
}

constexpr float kOverlap = Model::OverlappingPercentage;
constexpr float kPitch = Model::NonOverlapping;
}  // namespace

JigsawPiece::PieceList JigsawPiece::CreatePieces(int numberOfPieces) {
  PieceList pieces = InstantiatePieces(numberOfPieces);
  SetMasks(pieces);
  SetImages(pieces);
  SetMasksParameters(pieces);
  SetFaces(pieces);
  ShufflePieces(pieces);
  return pieces;
}

JigsawPiece::PieceList JigsawPiece::InstantiatePieces(int numberOfPieces) {
  Model& model = TheModel();
  PieceList pieces(static_cast<std::size_t>(numberOfPieces));
  Platform::SceneObject& tray = Application::S->View->PiecesRT();
  for (int row = 0; row < model.NumberOfRows; ++row) {
    for (int column = 0; column < model.NumberOfColumns; ++column) {
      JigsawPiece& piece = model.PieceTemplate.Instantiate(tray);
      piece.Set(row, column);
      pieces.at(static_cast<std::size_t>(row * model.NumberOfColumns + column)) = &piece;
    }
  }
  return pieces;
}

void JigsawPiece::SetMasks(const PieceList& pieces) {
  const Model& model = TheModel();
  for (int i = 0; i < model.NumberOfRows; ++i) {
    for (int j = 0; j < model.NumberOfColumns; ++j) {
      const int count = i * model.NumberOfColumns + j;
      SetTopMask(pieces, count, i, j);
      SetRightMask(pieces, count, i, j);
      SetBottomMask(pieces, count, i, j);
      SetLeftMask(pieces, count, i, j);
    }
  }
}

void JigsawPiece::SetTopMask(const PieceList& pieces, int count, int i, int j) {
  const Model& model = TheModel();
  JigsawPiece& piece = *pieces.at(count);
  if (i == 0) {
    piece.TopMask->sprite = model.Pieces->Border;
  } else if (!piece.TopIsSet()) {
    auto [first, second] = model.Pieces->GetShuffledPair();
    piece.TopMask->sprite = first;
    if (JigsawPiece* above = Get(pieces, i - 1, j); above != nullptr && !above->BottomIsSet())
      above->BottomMask->sprite = second;
  }
}

void JigsawPiece::SetRightMask(const PieceList& pieces, int count, int i, int j) {
  const Model& model = TheModel();
  JigsawPiece& piece = *pieces.at(count);
  if (j == model.NumberOfColumns - 1) {
    piece.RightMask->sprite = model.Pieces->Border;
  } else if (!piece.RightIsSet()) {
    auto [first, second] = model.Pieces->GetShuffledPair();
    piece.RightMask->sprite = first;
    if (JigsawPiece* right = Get(pieces, i, j + 1); right != nullptr && !right->LeftIsSet())
      right->LeftMask->sprite = second;
  }
}

void JigsawPiece::SetBottomMask(const PieceList& pieces, int count, int i, int j) {
  const Model& model = TheModel();
  JigsawPiece& piece = *pieces.at(count);
  if (i == model.NumberOfRows - 1) {
    piece.BottomMask->sprite = model.Pieces->Border;
  } else if (!piece.BottomIsSet()) {
    auto [first, second] = model.Pieces->GetShuffledPair();
    piece.BottomMask->sprite = first;
    if (JigsawPiece* below = Get(pieces, i + 1, j); below != nullptr && !below->TopIsSet())
      below->TopMask->sprite = second;
  }
}

void JigsawPiece::SetLeftMask(const PieceList& pieces, int count, int i, int j) {
  const Model& model = TheModel();
  JigsawPiece& piece = *pieces.at(count);
  if (j == 0) {
    piece.LeftMask->sprite = model.Pieces->Border;
  } else if (!piece.LeftIsSet()) {
    auto [first, second] = model.Pieces->GetShuffledPair();
    piece.LeftMask->sprite = first;
    if (JigsawPiece* left = Get(pieces, i, j - 1); left != nullptr && !left->RightIsSet())
      left->RightMask->sprite = second;
  }
}

void JigsawPiece::SetImages(const PieceList& pieces) {
  const Model& model = TheModel();
  const Platform::Sprite& picture = *model.PuzzleSprite;
  const int spriteW = static_cast<int>(picture.rect.width);
  const int spriteH = static_cast<int>(picture.rect.height);
  const int rows = model.NumberOfRows, columns = model.NumberOfColumns;
  const int sliceW = static_cast<int>(spriteW / (columns - columns * kOverlap + kOverlap));
  const int sliceH = static_cast<int>(spriteH / (rows - rows * kOverlap + kOverlap));
  int index = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c, ++index) {
      // Texture rows count from the bottom, so row 0 of the board takes the top of the picture.
      const int y = static_cast<int>(static_cast<float>((rows - 1 - r) * sliceH) * kPitch);
      const int x = static_cast<int>(static_cast<float>(c * sliceW) * kPitch);
      pieces.at(index)->Image->sprite =
          ::Utilities::Extensions::SpriteExtensions::GetSlice(picture, x, y, sliceW, sliceH);
    }
  }
}

void JigsawPiece::SetMasksParameters(const PieceList& pieces) {
  for (const auto& ref : pieces) {
    JigsawPiece& piece = *ref;
    piece.TopMask->useSpriteMesh = true;
    piece.BottomMask->useSpriteMesh = true;
    piece.LeftMask->useSpriteMesh = true;
    piece.RightMask->useSpriteMesh = true;
  }
}

void JigsawPiece::SetFaces(const PieceList& pieces) {
  if (pieces.empty()) return;
  const Platform::Texture& first = *pieces.front()->Image->sprite->texture;
  // A bevel about two screen pixels wide on a board that fills most of the screen's height,
  // whatever the picture's resolution and the number of pieces.
  constexpr float kBevelPixels = 2.0f, kBoardScale = 0.9f;
  const float piecePixels =
      TheModel().PieceSize.x * kBoardScale * Application::S->Owner().GetEngine().CanvasScale();
  const int bevel = piecePixels > 0
                        ? static_cast<int>(std::lround(
                              kBevelPixels * static_cast<float>(first.Width()) / piecePixels))
                        : 2;
  // Faces are made when a piece is first drawn or pressed: a board shows a tray page and
  // what is placed, not every piece.
  auto maker =
      std::make_shared<PieceFaceMaker>(first.Width(), first.Height(), std::clamp(bevel, 1, 8));
  for (const auto& ref : pieces) {
    JigsawPiece& piece = *ref;
    piece.Image->face = nullptr;
    piece.Image->lazyFace =
        std::make_shared<LazyFace>(maker, piece.Image->sprite,
                                   std::array{piece.TopMask->sprite, piece.RightMask->sprite,
                                              piece.BottomMask->sprite, piece.LeftMask->sprite});
    if (piece.Shadow) {
      piece.Shadow->face = nullptr;
      piece.Shadow->lazyFace = piece.Image->lazyFace;
    }
  }
}

void JigsawPiece::ShufflePieces(const PieceList& pieces) {
  PieceList list = pieces;
  ::Utilities::Extensions::IListExtensions::Shuffle(list);
  Platform::SceneObject& tray = Application::S->View->PiecesRT();
  for (const auto& piece : list)
    piece->Owner().SetParent(tray);
}

JigsawPiece* JigsawPiece::Get(const PieceList& pieces, int i, int j) {
  for (const auto& ref : pieces)
    if (JigsawPiece* piece = ref.Get(); piece != nullptr && piece->Position == Cell{i, j})
      return piece;
  return nullptr;
}

}  // namespace Scenes::Game::Objects
