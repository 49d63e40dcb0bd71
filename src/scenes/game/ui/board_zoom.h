// Zooms and pans the board: the wheel and a two-finger pinch zoom around the pointer or the
// pinch centre, from the whole board to where a piece spans about a fifth of the screen's
// short side; a press on the board that picks up no piece pans it; a double tap, or the 0 key,
// shows the whole board again; + and - zoom around its centre. A dragged piece near the shown
// edge pans the board, and takes the zoomed size only once it is over the board.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/ui/rect_clip.h"
#include "utilities/pictures/board_picture.h"

namespace Scenes::Game::UI {

class BoardZoom : public Platform::Component {
 public:
  static constexpr float kWheelStep = 1.25f;
  static constexpr float kShortSideFraction = ::Utilities::Pictures::kDeepestZoomPieceShare;
  static constexpr double kDoubleTapSeconds = 0.35;
  static constexpr float kDoubleTapDistance = 40;
  // A press that moves less than this (screen pixels) is a tap, not a pan.
  static constexpr float kPanSlop = 12;
  // A dragged piece this close to the shown edge (a fraction of the shown side) pans the board,
  // at up to kEdgePanSpeed of the shown side per second.
  static constexpr float kEdgeBand = 0.08f;
  static constexpr float kEdgePanSpeed = 0.9f;
  // Only a piece held in the band this long pans: one carried across it from the tray does not.
  static constexpr double kEdgeDwellSeconds = 0.3;
  // The pan then eases up to its speed over this long, so a piece held still to aim at a cell
  // by the edge barely moves the board, while one held at the edge soon scrolls it.
  static constexpr double kEdgeRampSeconds = 0.6;
  // The most one frame adds to the dwell and the pan.
  static constexpr double kLongestPanFrame = 0.1;

  // The shown part of the board (its frame, drawn clipped) and the zoomed content inside it.
  Platform::Ref<Platform::SceneObject> Viewport;
  Platform::Ref<Platform::SceneObject> Content;
  Platform::Ref<Platform::RectClip> Clip;

  float Zoom() const { return zoom_; }
  Platform::Vector2 Offset() const { return offset_; }
  // The largest zoom for the current board and screen (1 when a piece is already that large).
  float MaxZoom() const;
  // Zooms to `zoom` (clamped) keeping the board point under `screen` where it is.
  void ZoomAt(Platform::Vector2 screen, float zoom);
  void PanBy(Platform::Vector2 screenDelta);
  // Pans the least that brings `screen` (a rectangle in screen pixels) inside the shown part.
  void KeepInView(const Platform::Rect& screen);
  void Reset();
  bool IsZoomed() const { return zoom_ > 1.0001f; }

 protected:
  void OnUpdate() override;

 private:
  // Screen pixels per board-frame unit at zoom 1.
  float FrameScale() const;
  void Apply();
  void FollowPointer();
  void FollowPinch();
  void PanNearEdge(Platform::Vector2 pointer);
  void SizeDraggedPiece(Platform::Vector2 pointer);

  float zoom_ = 1;
  Platform::Vector2 offset_;  // the content's centre from the frame's centre, frame units
  bool panning_ = false;
  double edgeDwell_ = 0;
  bool pressOnBoard_ = false;
  Platform::Vector2 lastPointer_;
  Platform::Vector2 pressAt_;
  bool pinching_ = false;
  float pinchDistance_ = 0;
  float pinchZoom_ = 1;
  Platform::Vector2 pinchCentre_;
  double lastTapTime_ = -10;
  Platform::Vector2 lastTapAt_;
};

}  // namespace Scenes::Game::UI
