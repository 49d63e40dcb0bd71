// Short-lived lights on pieces: the glow of a piece dropped into its own cell, and the marks the
// check puts on pieces lying in wrong cells.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "scenes/game/objects/jigsaw_piece.h"

namespace Scenes::Game::UI {

class PieceMarks : public Platform::Component {
 public:
  static constexpr double kGlowSeconds = 0.8;
  static constexpr double kCheckSeconds = 2.0;
  static constexpr Platform::Color kWrong{0.88f, 0.39f, 0.35f, 0.6f};

  // A rim of light and a halo that ease in and out (see home_glow.h).
  void Glow(Objects::JigsawPiece& piece);
  // A steady mark for the check's two seconds, fading in its last moments.
  void MarkWrong(Objects::JigsawPiece& piece);
  bool IsMarked(const Objects::JigsawPiece& piece) const;
  bool IsGlowing(const Objects::JigsawPiece& piece) const;

 protected:
  void OnUpdate() override;

 private:
  struct Mark {
    Platform::Ref<Objects::JigsawPiece> piece;
    Platform::Color colour;
    double left = 0;
  };
  struct Light {
    Platform::Ref<Objects::JigsawPiece> piece;
    double elapsed = 0;
  };
  std::vector<Mark> marks_;
  std::vector<Light> glows_;
};

}  // namespace Scenes::Game::UI
