#include "scenes/game/ui/piece_marks.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace Scenes::Game::UI {
namespace {
constexpr double kFadeSeconds = 0.3;
}

void PieceMarks::Add(Objects::JigsawPiece& piece, Mark mark) {
  std::erase_if(marks_, [&](const Mark& m) { return m.piece.Get() == &piece; });
  mark.piece = &piece;
  piece.SetMark(mark.colour);
  marks_.push_back(mark);
}

void PieceMarks::Glow(Objects::JigsawPiece& piece) {
  Add(piece, {.colour = kGlow, .duration = kGlowSeconds, .left = kGlowSeconds, .fadeAll = true});
}

void PieceMarks::MarkWrong(Objects::JigsawPiece& piece) {
  Add(piece, {.colour = kWrong, .duration = kCheckSeconds, .left = kCheckSeconds});
}

bool PieceMarks::IsMarked(const Objects::JigsawPiece& piece) const {
  return std::any_of(marks_.begin(), marks_.end(),
                     [&](const Mark& m) { return m.piece.Get() == &piece; });
}

void PieceMarks::OnUpdate() {
  const double dt = Owner().GetEngine().Time().unscaledDeltaTime;
  for (Mark& mark : marks_) {
    mark.left -= dt;
    Objects::JigsawPiece* piece = mark.piece.Get();
    if (piece == nullptr) continue;
    const double fade = mark.fadeAll ? mark.duration : kFadeSeconds;
    const float strength = static_cast<float>(std::clamp(mark.left / fade, 0.0, 1.0));
    Platform::Color colour = mark.colour;
    colour.a *= strength;
    piece->SetMark(mark.left > 0 ? colour : Platform::Color{0, 0, 0, 0});
  }
  std::erase_if(marks_, [](const Mark& m) { return m.left <= 0 || !m.piece; });
}

}  // namespace Scenes::Game::UI
