/*
 * Lights pieces up and fades the lights with time. A request builds a sprite from the piece's own
 * shape, fits it round the piece and records it in shown_ with its kind and age. The per-frame
 * update ages the records, sets each light's strength from kind and age, and drops those whose
 * time is up. The queries read shown_ alone, so a piece counts as marked only while its record is
 * there.
 */
#include "scenes/game/ui/piece_marks.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "scenes/game/ui/piece_light.h"

namespace Scenes::Game::UI {
namespace {
// The check's mark fades out over its last moments.
constexpr double kMarkOutSeconds = 0.3;

float Strength(PieceMarks::Kind kind, double elapsed) {
  if (kind == PieceMarks::Kind::Held) return 1;
  if (kind == PieceMarks::Kind::Home) return HomeGlowStrength(elapsed, PieceMarks::kGlowSeconds);
  // Full strength until the last 0.3 s, then a straight fade: at 1.85 s there is 0.15 s left,
  // which gives 0.5, and from 2 s on the clamp gives 0.
  const double left = PieceMarks::kCheckSeconds - elapsed;
  return static_cast<float>(std::clamp(left / kMarkOutSeconds, 0.0, 1.0));
}

void SetStrength(Objects::JigsawPiece& piece, float strength) {
  piece.Light->color = {1, 1, 1, strength};
  piece.Light->SetDrawEnabled(strength > 0);
}

const PieceLightLook& Look(PieceMarks::Kind kind) {
  switch (kind) {
    case PieceMarks::Kind::Home:
      return kHomeLight;
    case PieceMarks::Kind::Wrong:
      return kWrongLight;
    case PieceMarks::Kind::Held:
      break;
  }
  return kHeldLight;
}

double Lasts(PieceMarks::Kind kind) {
  switch (kind) {
    case PieceMarks::Kind::Home:
      return PieceMarks::kGlowSeconds;
    case PieceMarks::Kind::Wrong:
      return PieceMarks::kCheckSeconds;
    case PieceMarks::Kind::Held:
      break;
  }
  // No age reaches infinity, so OnUpdate does not time out a held light.
  return std::numeric_limits<double>::infinity();
}
}  // namespace

void PieceMarks::Show(Objects::JigsawPiece& piece, Kind kind) {
  if (!piece.Light || !piece.Image) return;
  const std::shared_ptr<Platform::Sprite>& face = piece.Image->Face();
  const Platform::Sprite* shape = face ? face.get() : piece.Image->sprite.get();
  if (shape == nullptr || !shape->texture) return;
  const PieceLightImage light = MakePieceLight(*shape, Look(kind));
  piece.Light->sprite = light.sprite;
  Platform::LayoutRect& rect = piece.Light->Rect();
  // The anchors carry the light past the face: a reach of 0.2 gives -0.2 to 1.2, so 1.4 times the
  // size.
  rect.anchorMin = {-light.reach.x, -light.reach.y};
  rect.anchorMax = {1 + light.reach.x, 1 + light.reach.y};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
  // One light per piece: a new one takes the place of the one it shows.
  std::erase_if(shown_, [&](const Shown& s) { return s.piece.Get() == &piece; });
  shown_.push_back({&piece, kind, 0});
  SetStrength(piece, Strength(kind, 0));
}

void PieceMarks::Glow(Objects::JigsawPiece& piece) {
  Show(piece, Kind::Home);
}

void PieceMarks::MarkWrong(Objects::JigsawPiece& piece) {
  Show(piece, Kind::Wrong);
}

void PieceMarks::Hold(Objects::JigsawPiece& piece) {
  Show(piece, Kind::Held);
}

void PieceMarks::LetGo(Objects::JigsawPiece& piece) {
  // The piece may have been given another kind of light since Hold; that one is left to run its
  // course.
  if (!Has(piece, Kind::Held)) return;
  std::erase_if(shown_, [&](const Shown& s) { return s.piece.Get() == &piece; });
  SetStrength(piece, 0);
}

bool PieceMarks::Has(const Objects::JigsawPiece& piece, Kind kind) const {
  return std::any_of(shown_.begin(), shown_.end(),
                     [&](const Shown& s) { return s.piece.Get() == &piece && s.kind == kind; });
}

bool PieceMarks::IsMarked(const Objects::JigsawPiece& piece) const {
  return Has(piece, Kind::Wrong);
}

bool PieceMarks::IsGlowing(const Objects::JigsawPiece& piece) const {
  return Has(piece, Kind::Home);
}

bool PieceMarks::IsHeld(const Objects::JigsawPiece& piece) const {
  return Has(piece, Kind::Held);
}

void PieceMarks::OnUpdate() {
  const double dt = Owner().GetEngine().Time().unscaledDeltaTime;
  for (Shown& s : shown_) {
    s.elapsed += dt;
    if (Objects::JigsawPiece* piece = s.piece.Get())
      SetStrength(*piece, Strength(s.kind, s.elapsed));
  }
  // Records go only after the loop has set their final strength of 0; dropped earlier, a light
  // would stay lit at its last strength.
  std::erase_if(shown_, [](const Shown& s) { return !s.piece || s.elapsed >= Lasts(s.kind); });
}

}  // namespace Scenes::Game::UI
