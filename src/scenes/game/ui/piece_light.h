// Light drawn over a piece and a little past it, made from the piece's shape: a rim just inside
// its outline, a soft halo just outside it and a faint wash over the face. The home glow is a
// cream rim in an amber halo; the check's mark is coral. Unlike a tint of the picture, which
// vanishes on dark pieces, the rim lifts a dark piece and the halo's colour shows against a
// light picture and the board's dark well alike. Each also carries a symbol in the middle, a
// tick for home and a cross for a wrong cell, white in a dark outline, so that the two read
// apart without their colours (colour-blind players, a grey screen).
#pragma once

#include <array>
#include <memory>

#include "platform/image/sprite.h"
#include "platform/math/vector2.h"

namespace Scenes::Game::UI {

enum class PieceSymbol { None, Tick, Cross };

struct PieceLightLook {
  std::array<float, 3> rim;  // colours, 0..255
  std::array<float, 3> halo;
  float rimStrength;   // at the outline
  float haloStrength;  // just outside it
  float wash;          // over the whole face
  PieceSymbol symbol = PieceSymbol::None;
};

inline constexpr PieceLightLook kHomeLight{{255, 244, 214}, {242, 165, 65},   0.95f, 0.8f,
                                           0.16f,           PieceSymbol::Tick};
inline constexpr PieceLightLook kWrongLight{{230, 110, 98}, {224, 100, 90}, 0.9f,
                                            0.9f,           0.5f,           PieceSymbol::Cross};

// The piece a tap has picked: an amber rim and halo, the game's colour of focus and selection.
inline constexpr PieceLightLook kHeldLight{{242, 165, 65}, {242, 165, 65}, 1.0f, 0.85f, 0.06f};

// The symbols' strokes, in units of the face's shorter side from its centre, x to the right and
// y downwards: pairs of points, each pair one stroke.
struct SymbolStroke {
  Platform::Vector2 from, to;
};
inline constexpr SymbolStroke kTickStrokes[] = {{{-0.18f, 0.0f}, {-0.05f, 0.13f}},
                                                {{-0.05f, 0.13f}, {0.19f, -0.15f}}};
inline constexpr SymbolStroke kCrossStrokes[] = {{{-0.14f, -0.14f}, {0.14f, 0.14f}},
                                                 {{-0.14f, 0.14f}, {0.14f, -0.14f}}};
// Half the width of a stroke's white core and of its dark outline, in the same units.
inline constexpr float kSymbolCore = 0.03f;
inline constexpr float kSymbolOutline = 0.052f;

struct PieceLightImage {
  std::shared_ptr<Platform::Sprite> sprite;
  // How far the image reaches past the face on each side, as a fraction of the face's size.
  Platform::Vector2 reach;
};

// Made from the face's alpha at a modest resolution (the light is soft), so a large piece costs
// no more than a small one.
PieceLightImage MakePieceLight(const Platform::Sprite& face, const PieceLightLook& look);

// The home glow's strength `elapsed` seconds after the drop: it eases in, holds briefly and
// eases out, reaching 0 at `duration`.
float HomeGlowStrength(double elapsed, double duration);

}  // namespace Scenes::Game::UI
