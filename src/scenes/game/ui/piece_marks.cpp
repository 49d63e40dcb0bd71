#include "scenes/game/ui/piece_marks.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "scenes/game/ui/home_glow.h"

namespace Scenes::Game::UI {
namespace {
constexpr double kFadeSeconds = 0.3;

void ShowGlow(Objects::JigsawPiece& piece, float strength) {
  piece.Glow->color = {1, 1, 1, strength};
  piece.Glow->SetDrawEnabled(strength > 0);
}
}  // namespace

void PieceMarks::Glow(Objects::JigsawPiece& piece) {
  if (!piece.Glow || !piece.Image) return;
  const std::shared_ptr<Platform::Sprite>& face = piece.Image->Face();
  const Platform::Sprite* shape = face ? face.get() : piece.Image->sprite.get();
  if (shape == nullptr || !shape->texture) return;
  const HomeGlowImage glow = MakeHomeGlow(*shape);
  piece.Glow->sprite = glow.sprite;
  Platform::LayoutRect& rect = piece.Glow->Rect();
  rect.anchorMin = {-glow.reach.x, -glow.reach.y};
  rect.anchorMax = {1 + glow.reach.x, 1 + glow.reach.y};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, 0};
  std::erase_if(glows_, [&](const Light& l) { return l.piece.Get() == &piece; });
  glows_.push_back({&piece, 0});
  ShowGlow(piece, HomeGlowStrength(0, kGlowSeconds));
}

void PieceMarks::MarkWrong(Objects::JigsawPiece& piece) {
  std::erase_if(marks_, [&](const Mark& m) { return m.piece.Get() == &piece; });
  piece.SetMark(kWrong);
  marks_.push_back({&piece, kWrong, kCheckSeconds});
}

bool PieceMarks::IsMarked(const Objects::JigsawPiece& piece) const {
  return std::any_of(marks_.begin(), marks_.end(),
                     [&](const Mark& m) { return m.piece.Get() == &piece; });
}

bool PieceMarks::IsGlowing(const Objects::JigsawPiece& piece) const {
  return std::any_of(glows_.begin(), glows_.end(),
                     [&](const Light& l) { return l.piece.Get() == &piece; });
}

void PieceMarks::OnUpdate() {
  const double dt = Owner().GetEngine().Time().unscaledDeltaTime;
  for (Mark& mark : marks_) {
    mark.left -= dt;
    Objects::JigsawPiece* piece = mark.piece.Get();
    if (piece == nullptr) continue;
    const float strength = static_cast<float>(std::clamp(mark.left / kFadeSeconds, 0.0, 1.0));
    Platform::Color colour = mark.colour;
    colour.a *= strength;
    piece->SetMark(mark.left > 0 ? colour : Platform::Color{0, 0, 0, 0});
  }
  std::erase_if(marks_, [](const Mark& m) { return m.left <= 0 || !m.piece; });

  for (Light& light : glows_) {
    light.elapsed += dt;
    if (Objects::JigsawPiece* piece = light.piece.Get())
      ShowGlow(*piece, HomeGlowStrength(light.elapsed, kGlowSeconds));
  }
  std::erase_if(glows_, [](const Light& l) { return l.elapsed >= kGlowSeconds || !l.piece; });
}

}  // namespace Scenes::Game::UI
