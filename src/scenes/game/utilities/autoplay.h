// Solves the current puzzle by itself, through the same pointer path a player uses: a press
// on a piece, a drag across frames, a release over the piece's home cell; the tray's arrows
// are pressed when the next piece lies on another page. Pieces lying in a wrong cell (or turned
// in their own) are moved first; a turned piece is tapped upright in the tray before it is
// dragged. Paced so a viewer can follow.
#pragma once

#include "platform/core/component.h"
#include "platform/math/vector2.h"
#include "scenes/game/objects/jigsaw_piece.h"

namespace Scenes::Game::Utilities {

class Autoplay : public Platform::Component {
 public:
  // Set by the desktop option --autoplay before the play scene is built.
  static inline bool Enabled = false;
  // Set by --autoplay-fast: each drag and pause as short as the pointer path allows.
  static inline bool Fast = false;

  static constexpr int kDragFrames = 18;
  static constexpr int kPauseFrames = 6;
  static constexpr int kFastDragFrames = 2;
  static constexpr int kFastPauseFrames = 0;

 protected:
  void OnUpdate() override;

 private:
  enum class Phase { Choose, Drag, Release, PageDown, PageUp, TapUp, Wait };

  void Choose();
  bool ChooseMisplaced();
  void StartDrag(Platform::Vector2 from, Platform::Vector2 to);
  void StartTap(Platform::Vector2 at);
  void Pause();
  Platform::Vector2 TrayDrop() const;
  Platform::Vector2 CellOnScreen(std::pair<int, int> cell) const;

  Phase phase_ = Phase::Choose;
  int frame_ = 0;
  int wait_ = 0;
  Platform::Vector2 from_;
  Platform::Vector2 to_;
  Platform::Vector2 arrow_;
};

}  // namespace Scenes::Game::Utilities
