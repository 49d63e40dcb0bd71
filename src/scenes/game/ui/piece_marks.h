// Short-lived lights on pieces: the glow of a piece dropped into its own cell, and the marks the
// check puts on pieces lying in wrong cells.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "scenes/game/objects/jigsaw_piece.h"

namespace Scenes::Game::UI {

class PieceMarks : public Platform::Component {
 public:
  static constexpr double kGlowSeconds = 0.8;
  static constexpr double kCheckSeconds = 2.0;

  // A rim of light and a halo that ease in and out (see piece_light.h).
  void Glow(Objects::JigsawPiece& piece);
  // A steady coral light for the check's two seconds, fading in its last moments.
  void MarkWrong(Objects::JigsawPiece& piece);
  bool IsMarked(const Objects::JigsawPiece& piece) const;
  bool IsGlowing(const Objects::JigsawPiece& piece) const;

 protected:
  void OnUpdate() override;

 private:
  struct Shown {
    Platform::Ref<Objects::JigsawPiece> piece;
    bool home = false;  // the home glow, or else the check's mark
    double elapsed = 0;
  };
  void Show(Objects::JigsawPiece& piece, bool home);
  bool Has(const Objects::JigsawPiece& piece, bool home) const;
  std::vector<Shown> shown_;
};

}  // namespace Scenes::Game::UI
