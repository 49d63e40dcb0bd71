// Lights on pieces: the glow of a piece dropped into its own cell, the marks the check puts on
// pieces lying in wrong cells, and the steady amber rim of a piece picked by a tap.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "scenes/game/objects/jigsaw_piece.h"

namespace Scenes::Game::UI {

class PieceMarks : public Platform::Component {
 public:
  static constexpr double kGlowSeconds = 0.8;
  static constexpr double kCheckSeconds = 2.0;
  enum class Kind { Home, Wrong, Held };

  // A rim of light and a halo that ease in and out (see piece_light.h).
  void Glow(Objects::JigsawPiece& piece);
  // A steady coral light for the check's two seconds, fading in its last moments.
  void MarkWrong(Objects::JigsawPiece& piece);
  // An amber rim that stays until LetGo: the piece a tap has picked.
  void Hold(Objects::JigsawPiece& piece);
  void LetGo(Objects::JigsawPiece& piece);
  bool IsMarked(const Objects::JigsawPiece& piece) const;
  bool IsGlowing(const Objects::JigsawPiece& piece) const;
  bool IsHeld(const Objects::JigsawPiece& piece) const;

 protected:
  void OnUpdate() override;

 private:
  struct Shown {
    Platform::Ref<Objects::JigsawPiece> piece;
    Kind kind = Kind::Home;
    double elapsed = 0;
  };
  void Show(Objects::JigsawPiece& piece, Kind kind);
  bool Has(const Objects::JigsawPiece& piece, Kind kind) const;
  std::vector<Shown> shown_;
};

}  // namespace Scenes::Game::UI
