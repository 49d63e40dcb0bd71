// A piece of the puzzle: its four edge masks, its part of the picture, its home cell, and
// whether it is in use (selected) or lies on the board. Tray pieces are cut by CreatePieces;
// pieces on the board are copies of tray pieces (Set).
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_rect.h"
#include "platform/core/pointer_target.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"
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
  // Drawn under the piece while it is held and while it settles.
  Platform::Ref<PieceFace> Shadow;
  // Light over the face and a little past it: the home glow and the check's mark; may be absent.
  Platform::Ref<Platform::Image> Light;
  // Lifts the zoomed board's cut while the piece is dragged; may be absent.
  Platform::Ref<Platform::RectClip> Unclip;
  // Clockwise quarter turns away from upright (0 to 3), on a puzzle whose pieces turn.
  int Turn = 0;

  // Home: in its own cell and upright.
  bool IsHomeIn(int row, int column) const { return Position == Cell{row, column} && Turn == 0; }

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
  // Lets go of the slice and the face at once, for a piece about to be destroyed: a reset cuts
  // the next board in the same frame, into the buffers the old slices hand back.
  void ReleasePicture();

  // Picked up: a little larger than on the board, over a deeper shadow.
  static constexpr float kLiftScale = 1.05f;
  static constexpr float kSettleSeconds = 0.15f;
  static constexpr float kSeamFlashSeconds = 0.45f;
  void Lift();
  // Picked by a tap in the tray: raised over its shadow as in the hand, or back at rest.
  void ShowHeld(bool held);
  // Dropped into (row, column): eases back to its own size and lays its shadow down over
  // kSettleSeconds, while a soft light runs along every seam it closes with a neighbour that
  // lies in its own cell (only when this piece is home too).
  void Settle(int row, int column);
  bool IsSettling() const { return settle_.IsRunning(); }
  // How much larger than on the board the piece is drawn: kLiftScale in the hand, 1 at rest.
  float LiftScale() const;
  // The sides (top, right, bottom, left) where dropping this piece into (row, column) closes a
  // seam with a neighbour lying in its home cell.
  std::array<bool, 4> ClosedSeams(int row, int column) const;

  // The angle the piece is drawn at, in degrees clockwise about its centre: Turn quarters at
  // rest, on its way there during a turn. The face, the shadow and the light carry it as their
  // rectangles' rotation, so everything that draws or hits them turns with the piece.
  float Angle() const { return angle_; }
  static constexpr float kTurnSeconds = 0.16f;
  // A quarter turn clockwise, eased over kTurnSeconds (at once when the player wants less
  // motion).
  void TurnClockwise();
  // Shows the piece turned by `turn` quarters, at once.
  void SetTurn(int turn);
  bool IsTurning() const { return turning_.IsRunning(); }

  void OnPointerDown(Platform::PointerEventData& data) override;

  // Cutting, for the current model's grid and picture (in jigsaw_piece_cutting.cpp).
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

 private:
  Platform::Sequence SettleSequence(std::array<bool, 4> seams);
  void SetShadowDepth(float depth);
  void SetLift(float scale);
  void ClearSeamFlashes();
  void SetAngle(float degrees);
  Platform::Sequence TurnSequence(float from, float to);

  Platform::SequenceHandle settle_;
  Platform::SequenceHandle turning_;
  float angle_ = 0;
  std::vector<Platform::Ref<Platform::Image>> seamFlashes_;
};

}  // namespace Scenes::Game::Objects
