// A piece of the puzzle: its four edge masks, its part of the picture, its home cell, and
// whether it is in use (selected) or lies on the board. Tray pieces are cut by CreatePieces;
// pieces on the board are copies of tray pieces (Set).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/pointer_target.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_rect.h"
#include "platform/ui/rect_clip.h"
#include "utilities/pieces/piece_face.h"

namespace Scenes::Game::Objects {

class JigsawPiece : public Platform::Component, public Platform::PointerTarget {
 public:
  using Cell = std::pair<int, int>;
  using PieceList = std::vector<Platform::Ref<JigsawPiece>>;

  Platform::Ref<Platform::Image> TopMask;
  Platform::Ref<Platform::Image> RightMask;
  Platform::Ref<Platform::Image> BottomMask;
  Platform::Ref<Platform::Image> LeftMask;
  Platform::Ref<PieceFace> Image;
  Platform::LayoutRect* RT = nullptr;
  bool IsSelected = false;
  Cell Position{0, 0};
  bool IsPartOfPuzzle = false;
  // Drawn under the piece while it is being dragged.
  Platform::Ref<PieceFace> Shadow;
  // A tint in the piece's shape over its face: the home glow and the check's mark; may be absent.
  Platform::Ref<PieceFace> Mark;
  // Lifts the zoomed board's cut while the piece is dragged; may be absent.
  Platform::Ref<Platform::RectClip> Unclip;

  bool TopIsSet() const { return TopMask && TopMask->sprite != nullptr; }
  bool RightIsSet() const { return RightMask && RightMask->sprite != nullptr; }
  bool BottomIsSet() const { return BottomMask && BottomMask->sprite != nullptr; }
  bool LeftIsSet() const { return LeftMask && LeftMask->sprite != nullptr; }

  // In use: faded to alpha 0.2, and a press on it does nothing.
  void Select();
  void DeSelect();
  // Makes this piece a copy of `piece`: masks, their draw mode, picture and home position.
  void Set(const JigsawPiece& piece);
  void Set(int row, int column);
  void SetDragShadow(bool shown);
  // Tints the piece with `colour` (its alpha is the strength); alpha 0 hides the tint.
  void SetMark(Platform::Color colour);

  void OnPointerDown(Platform::PointerEventData& data) override;

  // Cutting, for the current model's grid and picture.
  static PieceList CreatePieces(int numberOfPieces);
  static PieceList InstantiatePieces(int numberOfPieces);
  static void SetMasks(const PieceList& pieces);
  static void SetTopMask(const PieceList& pieces, int count, int i, int j);
  static void SetRightMask(const PieceList& pieces, int count, int i, int j);
  static void SetBottomMask(const PieceList& pieces, int count, int i, int j);
  static void SetLeftMask(const PieceList& pieces, int count, int i, int j);
  static void SetImages(const PieceList& pieces);
  static void SetMasksParameters(const PieceList& pieces);
  // The shaped faces, made once per cut piece and shared with its copies.
  static void SetFaces(const PieceList& pieces);
  static void ShufflePieces(const PieceList& pieces);
  static JigsawPiece* Get(const PieceList& pieces, int i, int j);

 protected:
  void OnCreate() override;
};

}  // namespace Scenes::Game::Objects
