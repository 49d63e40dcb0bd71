#include "scenes/game/objects/jigsaw_piece.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/time/time.h"
#include "platform/ui/motion.h"
#include "scenes/game/application.h"

namespace Scenes::Game::Objects {
namespace {
Model& TheModel() {
  return *Application::S->Model;
}

// Where a cell's edge lies in a piece rectangle, from its centre, as a fraction of its size.
constexpr float kEdge = 0.5f - Model::OverlappingPercentage / 2;

// A soft white streak, brightest along its middle line and fading toward its ends, drawn
// along a seam; made once per run.
std::shared_ptr<Platform::Sprite> SeamFlashSprite() {
  static std::shared_ptr<Platform::Sprite> sprite = [] {
    constexpr int kWidth = 32, kHeight = 128;
    auto texture = Platform::Texture::Create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Distance from the middle line in quarter widths. The outermost column is about 1.94
        // away, where the bell curve below has dropped to roughly 0.02, so the streak has no
        // visible side edge.
        const float across = (x + 0.5f - kWidth / 2.0f) / (kWidth / 4.0f);
        // Rises from 0 to 1 over 28 rows at either end and stays at 1 between them; the next line
        // smooths that ramp.
        const float along = std::min({1.0f, (y + 0.5f) / 28.0f, (kHeight - y - 0.5f) / 28.0f});
        const float a = std::exp(-across * across) * along * along * (3 - 2 * along);
        texture->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
      }
    return Platform::Sprite::Whole(texture);
  }();
  return sprite;
}
}  // namespace

void JigsawPiece::OnCreate() {
  RT = &Rect();
}

// Marks a piece as taken: it fades to 0.2 opacity and OnPointerDown ignores it until DeSelect.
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
  Image->lazyFace = piece.Image->lazyFace;
  if (Shadow) {
    Shadow->face = piece.Image->face;
    Shadow->lazyFace = piece.Image->lazyFace;
  }
  Set(piece.Position.first, piece.Position.second);
  SetTurn(piece.Turn);
}

void JigsawPiece::ReleasePicture() {
  for (PieceFace* face : {Image.Get(), Shadow.Get()})
    if (face != nullptr) {
      face->sprite = nullptr;
      face->face = nullptr;
      face->lazyFace = nullptr;
    }
}

void JigsawPiece::Set(int row, int column) {
  Position = {row, column};
  // Named by home cell, so a tool that reads the tree (the UI map) can tell the pieces apart.
  Owner().SetName("Piece " + std::to_string(row) + "," + std::to_string(column));
}

// 0: the shadow of a piece resting on the board (hidden); 1: held up in the hand.
void JigsawPiece::SetShadowDepth(float depth) {
  if (!Shadow) return;
  Platform::LayoutRect& rect = Shadow->Rect();
  // Offset, size and opacity all follow depth in a straight line. At 0.5 the shadow sits at (7,
  // -10.5), is 10 larger each way and has opacity 0.21.
  rect.anchoredPosition = {2 + 10 * depth, -3 - 15 * depth};
  rect.sizeDelta = {4 + 12 * depth, 4 + 12 * depth};
  Shadow->color.a = 0.42f * depth;
  Shadow->SetDrawEnabled(depth > 0);
}

// The face and its shadow grow about the piece's centre; the piece's own scale is left to
// whoever sizes it for the board's zoom.
void JigsawPiece::SetLift(float scale) {
  if (Image) Image->Rect().localScale = {scale, scale};
  if (Shadow) Shadow->Rect().localScale = {scale, scale};
  if (Light) Light->Rect().localScale = {scale, scale};
}

float JigsawPiece::LiftScale() const {
  return Image ? Image->Rect().localScale.x : 1.0f;
}

void JigsawPiece::Lift() {
  if (settle_.IsRunning()) settle_.Stop();
  ClearSeamFlashes();
  // With less motion the piece does not grow in the hand; its shadow alone says it is lifted.
  SetLift(Platform::Motion::Reduced() ? 1.0f : kLiftScale);
  SetShadowDepth(1);
  if (Unclip) Unclip->SetEnabled(true);
}

void JigsawPiece::ShowHeld(bool held) {
  if (settle_.IsRunning()) settle_.Stop();
  SetLift(held && !Platform::Motion::Reduced() ? kLiftScale : 1.0f);
  SetShadowDepth(held ? 1.0f : 0.0f);
}

void JigsawPiece::SetAngle(float degrees) {
  angle_ = degrees;
  // The layout's rotation runs counter-clockwise.
  for (Platform::Image* part : {static_cast<Platform::Image*>(Image.Get()),
                                static_cast<Platform::Image*>(Shadow.Get()), Light.Get()})
    if (part != nullptr) part->Rect().localRotation = -degrees;
}

void JigsawPiece::SetTurn(int turn) {
  if (turning_.IsRunning()) turning_.Stop();
  Turn = ((turn % 4) + 4) % 4;
  SetAngle(90.0f * static_cast<float>(Turn));
}

void JigsawPiece::TurnClockwise() {
  // A turn asked for during a turn goes on from where the last one was going.
  const float from = angle_;
  float to = 90.0f * static_cast<float>(Turn + 1);
  while (to <= from)
    to += 360;  // always on clockwise, past a full turn
  SetTurn(Turn + 1);
  if (Platform::Motion::Reduced()) return;
  SetAngle(from);
  turning_ = StartSequence(TurnSequence(from, to));
}

Platform::Sequence JigsawPiece::TurnSequence(float from, float to) {
  double elapsed = 0;
  for (;;) {
    const float t = static_cast<float>(std::min(1.0, elapsed / kTurnSeconds));
    const float eased = 1 - (1 - t) * (1 - t);
    if (t >= 1) break;
    SetAngle(from + (to - from) * eased);
    co_await Platform::NextFrame();
    elapsed += Platform::Time::DeltaTime();
  }
  SetAngle(90.0f * static_cast<float>(Turn));
}

std::array<bool, 4> JigsawPiece::ClosedSeams(int row, int column) const {
  std::array<bool, 4> seams{};
  if (!IsHomeIn(row, column)) return seams;
  const Model& model = TheModel();
  const Cell neighbours[4] = {
      {row - 1, column}, {row, column + 1}, {row + 1, column}, {row, column - 1}};
  for (int side = 0; side < 4; ++side) {
    const auto [r, c] = neighbours[side];
    if (r < 0 || c < 0 || r >= model.NumberOfRows || c >= model.NumberOfColumns) continue;
    const JigsawPiece* other = model.Puzzle.at(r).at(c).Get();
    seams[side] = other != nullptr && other != this && other->IsHomeIn(r, c);
  }
  return seams;
}

// The seams are worked out once, at the start, from the model's grid, so neighbours placed later
// do not add flashes. Any earlier settling is stopped and its flashes removed before the new run
// fills the same list.
void JigsawPiece::Settle(int row, int column) {
  if (settle_.IsRunning()) settle_.Stop();
  if (Unclip) Unclip->SetEnabled(false);
  ClearSeamFlashes();
  settle_ = StartSequence(SettleSequence(ClosedSeams(row, column)));
}

void JigsawPiece::ClearSeamFlashes() {
  // A flash may already have been destroyed, so each reference is tested before use.
  for (const auto& flash : seamFlashes_)
    if (flash) Owner().GetEngine().Destroy(flash->Owner());
  seamFlashes_.clear();
}

// The seams are taken by value because the sequence is a coroutine that outlives the call; a
// reference to the caller's temporary would dangle after the first wait.
Platform::Sequence JigsawPiece::SettleSequence(std::array<bool, 4> seams) {
  const Platform::Vector2 size = Rect().sizeDelta;
  for (int side = 0; side < 4; ++side) {
    if (!seams[side]) continue;
    // Along the cell's edge on that side, across the seam onto the neighbour.
    Platform::SceneObject& object = Owner().AddChild("SeamFlash");
    Platform::LayoutRect& rect = object.Rect();
    const bool vertical = side == 1 || side == 3;
    // Right and top lie on the positive side, since y points up.
    const float sign = side == 1 || side == 0 ? 1.0f : -1.0f;
    // For a 200x200 piece the right flash is centred 80.5 from the middle and is 32 wide and 161
    // long, exactly one cell edge.
    rect.anchoredPosition = vertical ? Platform::Vector2{sign * kEdge * size.x, 0}
                                     : Platform::Vector2{0, sign * kEdge * size.y};
    rect.sizeDelta = vertical ? Platform::Vector2{0.16f * size.x, 2 * kEdge * size.y}
                              : Platform::Vector2{0.16f * size.y, 2 * kEdge * size.x};
    // The streak sprite runs vertically, so flashes on the top and bottom seams are turned a
    // quarter. That is why their size is given as thickness first and length second, before
    // turning.
    rect.localRotation = vertical ? 0 : 90;
    auto& image = object.AddComponent<Platform::Image>();
    image.sprite = SeamFlashSprite();
    image.raycastTarget = false;
    image.color = {1, 1, 0.92f, 0};
    seamFlashes_.push_back(&image);
  }
  // Starts from the current scale, not from kLiftScale, so a piece caught halfway through settling
  // does not jump.
  const float from = LiftScale();
  double elapsed = 0;
  for (;;) {
    const float settled = static_cast<float>(std::min(1.0, elapsed / kSettleSeconds));
    // Fast at first, slow at the end: at half time 0.75 of the way is done, so a piece starting at
    // 1.1 is already at 1.025.
    const float eased = 1 - (1 - settled) * (1 - settled);
    const float scale = from + (1 - from) * eased;
    SetLift(scale);
    SetShadowDepth(1 - eased);
    const double flash = elapsed / kSeamFlashSeconds;
    // The opacity follows half a sine wave, up to 0.7 at the middle of kSeamFlashSeconds and back
    // to 0. A flash destroyed between frames is skipped.
    for (const auto& image : seamFlashes_)
      if (image)
        image->color.a =
            flash < 1 ? 0.7f * static_cast<float>(std::sin(std::numbers::pi * flash)) : 0.0f;
    // Tested after the values are applied, so the last pass leaves scale 1 and a hidden shadow.
    // With flashes present, the loop runs until the longer of the two durations has passed.
    if (settled >= 1 && (seamFlashes_.empty() || flash >= 1)) break;
    co_await Platform::NextFrame();
    // Read after the wait, so the first pass shows the starting state with elapsed at 0.
    elapsed += Platform::Time::DeltaTime();
  }
  ClearSeamFlashes();
}

void JigsawPiece::OnPointerDown(Platform::PointerEventData&) {
  if (IsSelected) return;
  Application::S->Notify(Notification::PieceIsSelected, this);
}

}  // namespace Scenes::Game::Objects
