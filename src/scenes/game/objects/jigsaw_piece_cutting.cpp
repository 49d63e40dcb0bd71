/*
 * Cuts the model's picture into interlocking tray pieces, one for each cell of the grid.
 * CreatePieces runs the steps in order: the pieces are made, their edges and picture slices
 * assigned, the tray shuffled, and the faces prepared last from those sprites. The grid size,
 * picture, template and tray are read from the scene's model, so they must be set before the first
 * step. The list of pieces stays in row-major home order throughout; only the tray's child order
 * is shuffled.
 */
#include "scenes/game/objects/jigsaw_piece.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/image/picture_loader.h"
#include "scenes/game/application.h"
#include "utilities/extensions/ilist_extensions.h"

// The static cutting steps of JigsawPiece: one piece per cell, its edges, its slice of the
// picture, its face and its place in the tray.
namespace Scenes::Game::Objects {
namespace {
Model& TheModel() {
  return *Application::S->Model;
}

// These two must add up to 1: slice sizes come from the first and slice offsets from the second,
// and the slices would drift from the board's cells otherwise.
constexpr float kOverlap = Model::OverlappingPercentage;
constexpr float kPitch = Model::NonOverlapping;
}  // namespace

JigsawPiece::PieceList JigsawPiece::CreatePieces(int numberOfPieces) {
  PieceList pieces = InstantiatePieces(numberOfPieces);
  SetMasks(pieces);
  SetImages(pieces);
  SetMasksParameters(pieces);
  ShufflePieces(pieces);
  // After the shuffle, so the faces are made in the tray's order: its first page first.
  SetFaces(pieces);
  return pieces;
}

// The count has to equal rows times columns. A smaller one makes at() throw, and a larger one
// leaves empty references that later steps dereference.
JigsawPiece::PieceList JigsawPiece::InstantiatePieces(int numberOfPieces) {
  Model& model = TheModel();
  PieceList pieces(static_cast<std::size_t>(numberOfPieces));
  Platform::SceneObject& tray = *model.PiecesTray;
  for (int row = 0; row < model.NumberOfRows; ++row) {
    for (int column = 0; column < model.NumberOfColumns; ++column) {
      JigsawPiece& piece = model.PieceTemplate.Instantiate(tray);
      piece.Set(row, column);
      pieces.at(static_cast<std::size_t>(row * model.NumberOfColumns + column)) = &piece;
    }
  }
  return pieces;
}

// With masks that start without sprites, going row by row means a piece finds its top and left
// edges already filled by earlier neighbours, so new pairs are drawn only for right and bottom
// edges. On a 2 by 2 board, (0, 0) also fills the left edge of (0, 1) and the top edge of (1, 0),
// and four pairs cover the four inner seams.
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
    // The other half of the pair goes across the seam, so the two edges belong together; an edge
    // already set is kept.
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
  // All slices get one size, rounded down, so the last one still ends inside the picture's width.
  // A picture 1000 wide in 4 columns, with an overlap of 0.195, gives 1000 / 3.415, cut to 292.
  const int sliceW = static_cast<int>(spriteW / (columns - columns * kOverlap + kOverlap));
  const int sliceH = static_cast<int>(spriteH / (rows - rows * kOverlap + kOverlap));
  int index = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c, ++index) {
      // Texture rows count from the bottom, so row 0 of the board takes the top of the picture.
      const int y = static_cast<int>(static_cast<float>((rows - 1 - r) * sliceH) * kPitch);
      // With slices 292 wide, column 3 starts at 876 * 0.805, cut to 705, and ends at 997.
      const int x = static_cast<int>(static_cast<float>(c * sliceW) * kPitch);
      // A rectangle of the picture itself: nothing is copied; the face is made from it.
      pieces.at(index)->Image->sprite = Platform::Sprite::Create(
          picture.texture, {static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(sliceW), static_cast<float>(sliceH)});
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
  // One slice stands for all, since SetImages cuts them to the same size.
  const Platform::Sprite& first = *pieces.front()->Image->sprite;
  const int sliceW = static_cast<int>(first.rect.width);
  const int sliceH = static_cast<int>(first.rect.height);
  // A bevel about two screen pixels wide on a board that fills most of the screen's height,
  // whatever the picture's resolution and the number of pieces.
  constexpr float kBevelPixels = 2.0f, kBoardScale = 0.9f;
  const float piecePixels =
      TheModel().PieceSize.x * kBoardScale * Application::S->Owner().GetEngine().CanvasScale();
  // Converts two screen pixels into slice pixels: a slice 292 wide shown 146 wide gives 2 * 292 /
  // 146 = 4. The result is held between 1 and 8 below, and 2 is used when the screen width is not
  // positive.
  const int bevel =
      piecePixels > 0
          ? static_cast<int>(std::lround(kBevelPixels * static_cast<float>(sliceW) / piecePixels))
          : 2;
  auto maker = std::make_shared<PieceFaceMaker>(sliceW, sliceH, std::clamp(bevel, 1, 8));
  // In the tray's order, so the workers make the first page's faces first.
  PieceList order = pieces;
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a->Owner().SiblingIndex() < b->Owner().SiblingIndex();
  });
  // A source's place in this list is the index handed to LazyFace below, so both loops must follow
  // the same order.
  std::vector<PieceAtlas::Source> sources;
  sources.reserve(order.size());
  for (const auto& ref : order)
    sources.push_back({ref->Image->sprite,
                       {ref->TopMask->sprite, ref->RightMask->sprite, ref->BottomMask->sprite,
                        ref->LeftMask->sprite}});
  auto atlas = std::make_shared<PieceAtlas>(
      std::move(maker), std::move(sources),
      std::min(PieceAtlas::kLargestPage, Platform::LargestTextureSize()));
  for (std::size_t i = 0; i < order.size(); ++i) {
    JigsawPiece& piece = *order[i];
    piece.Image->face = nullptr;
    piece.Image->lazyFace = std::make_shared<LazyFace>(atlas, i);
    if (piece.Shadow) {
      piece.Shadow->face = nullptr;
      // The shadow shares the piece's LazyFace object, so both refer to one face.
      piece.Shadow->lazyFace = piece.Image->lazyFace;
    }
  }
}

// Shuffles a copy and re-parents in that order; the tray's child order is what SetFaces reads
// through SiblingIndex.
void JigsawPiece::ShufflePieces(const PieceList& pieces) {
  PieceList list = pieces;
  ::Utilities::Extensions::IListExtensions::Shuffle(list);
  Platform::SceneObject& tray = *TheModel().PiecesTray;
  for (const auto& piece : list)
    piece->Owner().SetParent(tray);
}

// Searches by home cell, skipping destroyed pieces, and gives nullptr when no piece has it.
JigsawPiece* JigsawPiece::Get(const PieceList& pieces, int i, int j) {
  for (const auto& ref : pieces)
    if (JigsawPiece* piece = ref.Get(); piece != nullptr && piece->Position == Cell{i, j})
      return piece;
  return nullptr;
}

}  // namespace Scenes::Game::Objects
