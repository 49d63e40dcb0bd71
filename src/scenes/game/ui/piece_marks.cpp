/*
 * Shows a fading light over a piece, built from the piece's own shape. Show prepares the light and
 * records it in shown_; OnUpdate ages each record, sets the light's opacity from its age and drops
 * it when its time is up. The queries read the same list, so a piece counts as lit exactly while
 * its record is there.
 */
#include "scenes/game/ui/piece_marks.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "scenes/game/ui/piece_light.h"

namespace Scenes::Game::UI {
namespace {
// The check's mark fades out over its last moments.
constexpr double kMarkOutSeconds = 0.3;

// The mark stays at 1 until 1.7 s, then falls in a straight line: at 1.85 s, 0.15 / 0.3 gives 0.5.
float Strength(bool home, double elapsed) {
  if (home) return HomeGlowStrength(elapsed, PieceMarks::kGlowSeconds);
  const double left = PieceMarks::kCheckSeconds - elapsed;
  return static_cast<float>(std::clamp(left / kMarkOutSeconds, 0.0, 1.0));
}

void SetStrength(Objects::JigsawPiece& piece, float strength) {
  piece.Light->color = {1, 1, 1, strength};
  // A light at zero strength is not drawn at all.
  piece.Light->SetDrawEnabled(strength > 0);
}
}  // namespace

void PieceMarks::Show(Objects::JigsawPiece& piece, bool home) {
  if (!piece.Light || !piece.Image) return;
  const std::shared_ptr<Platform::Sprite>& face = piece.Image->Face();
  // The face is preferred; without one, the image's current sprite gives the shape.
  const Platform::Sprite* shape = face ? face.get() : piece.Image->sprite.get();
  if (shape == nullptr || !shape->texture) return;
  const PieceLightImage light = MakePieceLight(*shape, home ? kHomeLight : kWrongLight);
  piece.Light->sprite = light.sprite;
  Platform::LayoutRect& rect = piece.Light->Rect();
  // The anchors go past the piece by the light's reach, so a reach of 0.13 spans -0.13 to 1.13 and
  // the rim stays on the outline.
  rect.anchorMin = {-light.reach.x, -light.reach.y};
  rect.anchorMax = {1 + light.reach.x, 1 + light.reach.y};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
  // One light per piece: a new one takes the place of the one it shows.
  std::erase_if(shown_, [&](const Shown& s) { return s.piece.Get() == &piece; });
  shown_.push_back({&piece, home, 0});
  SetStrength(piece, Strength(home, 0));
}

void PieceMarks::Glow(Objects::JigsawPiece& piece) {
  Show(piece, true);
}

void PieceMarks::MarkWrong(Objects::JigsawPiece& piece) {
  Show(piece, false);
}

bool PieceMarks::Has(const Objects::JigsawPiece& piece, bool home) const {
  return std::any_of(shown_.begin(), shown_.end(),
                     [&](const Shown& s) { return s.piece.Get() == &piece && s.home == home; });
}

bool PieceMarks::IsMarked(const Objects::JigsawPiece& piece) const {
  return Has(piece, false);
}

bool PieceMarks::IsGlowing(const Objects::JigsawPiece& piece) const {
  return Has(piece, true);
}

void PieceMarks::OnUpdate() {
  const double dt = Owner().GetEngine().Time().unscaledDeltaTime;
  for (Shown& s : shown_) {
    s.elapsed += dt;
    if (Objects::JigsawPiece* piece = s.piece.Get())
      SetStrength(*piece, Strength(s.home, s.elapsed));
  }
  // Removal comes after the strengths are set: the last update has already brought an expired
  // light to 0, so it does not stay visible. Records of pieces that no longer exist go as well.
  std::erase_if(shown_, [](const Shown& s) {
    return !s.piece || s.elapsed >= (s.home ? kGlowSeconds : kCheckSeconds);
  });
}

}  // namespace Scenes::Game::UI
