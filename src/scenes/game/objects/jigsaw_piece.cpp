#include "scenes/game/objects/jigsaw_piece.h"

#include <string>

#include "scenes/game/application.h"
#include "utilities/extensions/ilist_extensions.h"
#include "utilities/extensions/sprite_extensions.h"

namespace Scenes::Game::Objects {
namespace {
Model& TheModel() {
  return *Application::S->Model;
}

constexpr float kOverlap = 0.195f;
constexpr float kPitch = 0.805f;
}  // namespace

void JigsawPiece::OnCreate() {
  RT = &Rect();
}

void JigsawPiece::Select() {
  IsSelected = true;
  Image->color.a = 0.2f;
}

void JigsawPiece::DeSelect() {
  IsSelected = false;
  Image->color.a = 1.0f;
}

void JigsawPiece::Set(const JigsawPiece& piece) {
  TopMask->sprite = piece.TopMask->sprite;
  RightMask->sprite = piece.RightMask->sprite;
  BottomMask->sprite = piece.BottomMask->sprite;
  LeftMask->sprite = piece.LeftMask->sprite;
  TopMask->useSpriteMesh = true;
  RightMask->useSpriteMesh = true;
  BottomMask->useSpriteMesh = true;
  LeftMask->useSpriteMesh = true;
  Image->sprite = piece.Image->sprite;
  Image->face = piece.Image->face;
  if (Shadow) Shadow->face = piece.Image->face;
  if (Mark) Mark->face = piece.Image->face;
  Set(piece.Position.first, piece.Position.second);
}

void JigsawPiece::Set(int row, int column) {
  Position = {row, column};
  // Named by home cell, so a tool that reads the tree (the UI map) can tell the pieces apart.
  Owner().SetName("Piece " + std::to_string(row) + "," + std::to_string(column));
}

void JigsawPiece::SetDragShadow(bool shown) {
  if (Shadow) Shadow->SetDrawEnabled(shown);
  if (Unclip) Unclip->SetEnabled(shown);
}

void JigsawPiece::SetMark(Platform::Color colour) {
  if (!Mark) return;
  Mark->color = colour;
  Mark->SetDrawEnabled(colour.a > 0);
}

void JigsawPiece::OnPointerDown(Platform::PointerEventData&) {
  if (IsSelected) return;
  Application::S->Notify(Notification::PieceIsSelected, this);
}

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
  PieceFaceMaker maker(first.Width(), first.Height());
  for (const auto& ref : pieces) {
    JigsawPiece& piece = *ref;
    piece.Image->face = maker.Make(*piece.Image->sprite,
                                   {piece.TopMask->sprite.get(), piece.RightMask->sprite.get(),
                                    piece.BottomMask->sprite.get(), piece.LeftMask->sprite.get()});
    if (piece.Shadow) piece.Shadow->face = piece.Image->face;
    if (piece.Mark) piece.Mark->face = piece.Image->face;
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
