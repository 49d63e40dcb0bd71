/*
 * Turns wheel, key, pinch and drag input into two values, a zoom factor and an offset of the
 * content in frame units. ZoomAt, PanBy and Reset change them and end in Apply, which limits the
 * offset and writes both to the content's rect. Each update takes keys and wheel first, then the
 * pinch, and goes on to the pointer and a dragged piece only while no pinch is running. Nothing is
 * handled while the puzzle is not interactable.
 */
#include "scenes/game/ui/board_zoom.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "scenes/game/application.h"

namespace Scenes::Game::UI {
namespace {
float Length(Platform::Vector2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

// A frame 500 units wide that covers 1000 screen pixels gives 2. A frame without width gives 1,
// which avoids dividing by zero here.
float BoardZoom::FrameScale() const {
  const float units = Viewport->Rect().Size().x;
  return units > 0 ? Viewport->Rect().ScreenBounds().width / units : 1.0f;
}

// With a piece 50 pixels wide at zoom 1, a short side of 1000 and a fraction of 0.2, the limit
// would be 4. It is never below 1, so the clamp in ZoomAt has a valid range.
float BoardZoom::MaxZoom() const {
  const Model& model = *Application::S->Model;
  const Platform::Vector2 screen = Owner().GetEngine().ScreenSize();
  const float piece = model.PieceSize.x * FrameScale();
  if (piece <= 0) return 1;
  return std::max(1.0f, std::min(screen.x, screen.y) * kShortSideFraction / piece);
}

void BoardZoom::ZoomAt(Platform::Vector2 screen, float zoom) {
  zoom = std::clamp(zoom, 1.0f, MaxZoom());
  Platform::Vector2 at;
  // A point that cannot be mapped into the frame leaves zoom and offset as they were.
  if (!Viewport->Rect().ScreenPointToLocal(screen, at)) return;
  // The board point under `screen` stays under it.
  const Platform::Vector2 content = (at - offset_) * (1.0f / zoom_);
  // The content point above needs the old zoom, so the new one is stored only now.
  zoom_ = zoom;
  // Going from zoom 1 to 2 at local x 100 with offset 0 gives 100 - 100 * 2 = -100. Near the
  // border the clamp in Apply may still shift the point.
  offset_ = at - content * zoom_;
  Apply();
}

void BoardZoom::PanBy(Platform::Vector2 screenDelta) {
  offset_ += screenDelta * (1.0f / FrameScale());
  Apply();
}

void BoardZoom::Reset() {
  zoom_ = 1;
  offset_ = {};
  Apply();
}

void BoardZoom::Apply() {
  // The content always covers the shown part of the board.
  const Platform::Vector2 size = Viewport->Rect().Size();
  // The zoomed content sticks out of the frame by half its surplus on each side: 400 units at zoom
  // 1.5 leave 100 either way. At zoom 1 the reach is 0, which centres the board again.
  const float reachX = (zoom_ - 1) * size.x * 0.5f, reachY = (zoom_ - 1) * size.y * 0.5f;
  offset_.x = std::clamp(offset_.x, -reachX, reachX);
  offset_.y = std::clamp(offset_.y, -reachY, reachY);
  Platform::LayoutRect& content = Content->Rect();
  content.localScale = {zoom_, zoom_};
  content.anchoredPosition = offset_;
  // At the whole board nothing needs cutting off, and pieces draw exactly as without zoom.
  if (Clip) Clip->SetEnabled(IsZoomed());
}

void BoardZoom::OnUpdate() {
  Controller& controller = *Application::S->Controller;
  if (!controller.PuzzleIsInteractable()) {
    // A pan cut off here resumes only after a new press.
    panning_ = pinching_ = pressOnBoard_ = false;
    return;
  }
  const Platform::InputState& input = Owner().GetEngine().Input();
  const Platform::LayoutRect& shown = Viewport->Rect();
  const Platform::Vector2 centre = shown.ScreenBounds().Center();
  for (Platform::Key key : input.Frame().keys) {
    if (key == Platform::Key::Plus) ZoomAt(centre, zoom_ * kWheelStep);
    if (key == Platform::Key::Minus) ZoomAt(centre, zoom_ / kWheelStep);
    if (key == Platform::Key::Zero) Reset();
  }
  for (const Platform::WheelInput& wheel : input.Frame().wheel)
    if (shown.ContainsScreenPoint(wheel.position))
      ZoomAt(wheel.position, zoom_ * std::pow(kWheelStep, wheel.delta));
  // The pinch goes first because it cancels a pan in progress; otherwise the first finger would
  // also drag the board.
  FollowPinch();
  if (pinching_) return;
  FollowPointer();
  // Each new drag has to wait out the dwell from zero.
  if (controller.ActivePiece() == nullptr) edgeDwell_ = 0;
  if (controller.ActivePiece() != nullptr) {
    // The release drops into the cell the player saw under the piece: no pan on that frame.
    if (!input.ReleasedThisFrame()) PanNearEdge(input.Position());
    SizeDraggedPiece(input.Position());
  }
}

void BoardZoom::FollowPinch() {
  const Platform::InputState& input = Owner().GetEngine().Input();
  const bool twoFingers =
      input.IsHeld() && input.SecondHeld() && Application::S->Controller->ActivePiece() == nullptr;
  if (!twoFingers) {
    pinching_ = false;
    return;
  }
  const Platform::Vector2 a = input.Position(), b = input.SecondPosition();
  const Platform::Vector2 centre = (a + b) * 0.5f;
  // At least one pixel, since the starting distance later becomes a divisor.
  const float distance = std::max(Length(a - b), 1.0f);
  if (!pinching_) {
    // A pinch must start over the board but may leave it afterwards.
    if (!Viewport->Rect().ContainsScreenPoint(centre)) return;
    pinching_ = true;
    // The finger that stays down after a pinch neither pans nor counts as a tap until it is
    // pressed again.
    panning_ = pressOnBoard_ = false;
    pinchDistance_ = distance;
    pinchZoom_ = zoom_;
    pinchCentre_ = centre;
    return;
  }
  // Measured from the start of the pinch, not the last frame, so clamping does not add up: zoom 2
  // with fingers going from 100 to 150 pixels apart gives 3.
  ZoomAt(centre, pinchZoom_ * distance / pinchDistance_);
  PanBy(centre - pinchCentre_);
  pinchCentre_ = centre;
}

void BoardZoom::FollowPointer() {
  Platform::Engine& engine = Owner().GetEngine();
  const Platform::InputState& input = engine.Input();
  const Platform::Vector2 pointer = input.Position();
  if (input.PressedThisFrame()) {
    // A press that picked up a piece drags it; any other press on the board may pan.
    pressOnBoard_ = Viewport->Rect().ContainsScreenPoint(pointer) &&
                    Application::S->Controller->ActivePiece() == nullptr;
    pressAt_ = lastPointer_ = pointer;
    panning_ = false;
  }
  if (!pressOnBoard_) return;
  if (!panning_ && Length(pointer - pressAt_) > kPanSlop) panning_ = true;
  // The last position is updated before the slop is passed too, so the board starts moving without
  // a jump.
  if (panning_) PanBy(pointer - lastPointer_);
  lastPointer_ = pointer;
  if (!input.ReleasedThisFrame()) return;
  pressOnBoard_ = false;
  if (panning_) {
    panning_ = false;
    return;
  }
  const double now = engine.Time().realtimeSinceStartup;
  if (now - lastTapTime_ <= kDoubleTapSeconds &&
      Length(pointer - lastTapAt_) <= kDoubleTapDistance) {
    Reset();
    // Puts the last tap out of reach, so a third quick tap starts a new pair.
    lastTapTime_ = -10;
  } else {
    lastTapTime_ = now;
    lastTapAt_ = pointer;
  }
}

void BoardZoom::KeepInView(const Platform::Rect& screen) {
  const Platform::Rect shown = Viewport->Rect().ScreenBounds();
  // Along each axis: nothing when it fits, else the side it crosses comes to the edge.
  auto shift = [](float low, float size, float shownLow, float shownSize) {
    // A rectangle too large for the shown part is centred on it.
    if (size >= shownSize) return shownLow + (shownSize - size) / 2 - low;
    if (low < shownLow) return shownLow - low;
    if (low + size > shownLow + shownSize) return shownLow + shownSize - (low + size);
    return 0.0f;
  };
  const Platform::Vector2 pan{shift(screen.x, screen.width, shown.x, shown.width),
                              shift(screen.y, screen.height, shown.y, shown.height)};
  if (pan.x != 0 || pan.y != 0) PanBy(pan);
}

void BoardZoom::PanNearEdge(Platform::Vector2 pointer) {
  const Platform::Rect bounds = Viewport->Rect().ScreenBounds();
  if (!IsZoomed() || !Viewport->Rect().ContainsScreenPoint(pointer)) {
    edgeDwell_ = 0;
    return;
  }
  // A slow frame counts as a short one, so a moment of a busy device does not throw the board.
  const float dt =
      static_cast<float>(std::min(Owner().GetEngine().Time().unscaledDeltaTime, kLongestPanFrame));
  // 1 at the very edge, 0 at the band's inner side.
  auto push = [](float distanceToEdge, float band) {
    // In a band of 80 pixels, a pointer 20 from the edge gives 0.75.
    return distanceToEdge < band ? 1.0f - distanceToEdge / band : 0.0f;
  };
  const float bandX = bounds.width * kEdgeBand, bandY = bounds.height * kEdgeBand;
  const float speedX = bounds.width * kEdgePanSpeed * dt,
              speedY = bounds.height * kEdgePanSpeed * dt;
  Platform::Vector2 pan{
      (push(pointer.x - bounds.x, bandX) - push(bounds.x + bounds.width - pointer.x, bandX)) *
          speedX,
      (push(pointer.y - bounds.y, bandY) - push(bounds.y + bounds.height - pointer.y, bandY)) *
          speedY};
  if (pan.x == 0 && pan.y == 0) {
    edgeDwell_ = 0;
    return;
  }
  edgeDwell_ += dt;
  if (edgeDwell_ < kEdgeDwellSeconds) return;
  // The smooth step makes the start gentle: a quarter of the way through the ramp the speed is
  // about 0.16 of full, halfway it is 0.5.
  const float ramp =
      static_cast<float>(std::min(1.0, (edgeDwell_ - kEdgeDwellSeconds) / kEdgeRampSeconds));
  PanBy(pan * (ramp * ramp * (3 - 2 * ramp)));
}

// Call only while a piece is active, as the pointer is used unchecked.
void BoardZoom::SizeDraggedPiece(Platform::Vector2 pointer) {
  Objects::JigsawPiece* active = Application::S->Controller->ActivePiece();
  // Outside the board the piece keeps its whole-board size, so it still fits the tray's scale.
  const float scale = Viewport->Rect().ContainsScreenPoint(pointer) ? 1.0f : 1.0f / zoom_;
  active->Rect().localScale = {scale, scale};
}

}  // namespace Scenes::Game::UI
