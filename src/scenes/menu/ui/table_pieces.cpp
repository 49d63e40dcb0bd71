#include "scenes/menu/ui/table_pieces.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "scenes/menu/utilities/backdrop_picture.h"
#include "utilities/extensions/sprite_extensions.h"
#include "utilities/pieces/piece_face.h"
#include "utilities/pieces/pieces.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Scenes::Menu::UI {
namespace {

namespace Kit = ::Utilities::UI::Kit;

// The picture is cut as a board of kRows x kColumns would cut it: neighbouring slices overlap by
// the part that the tabs take.
constexpr int kRows = 3;
constexpr int kColumns = 4;
constexpr float kOverlap = 0.195f;
constexpr float kPitch = 1 - kOverlap;

struct Placement {
  int row, column;
  int side;
  Platform::Vector2 at;
  float turn;
};

// Hand-placed so the table looks tidied rather than strewn, and the same on every start.
constexpr std::array<Placement, 6> kPlacements{{
    {0, 0, -1, {0.38f, 0.80f}, -13},
    {1, 1, -1, {0.66f, 0.50f}, 8},
    {2, 0, -1, {0.32f, 0.17f}, 21},
    {0, 3, +1, {0.40f, 0.82f}, 11},
    {1, 2, +1, {0.70f, 0.55f}, -7},
    {2, 3, +1, {0.36f, 0.22f}, -19},
}};

// Whether the edge right of (row, column) has the tab on the left piece, and whether the edge
// below it has the tab on the upper piece: a fixed pattern, so neighbours always fit.
bool TabRight(int row, int column) {
  return (row + 2 * column) % 3 != 1;
}
bool TabDown(int row, int column) {
  return (row + column) % 2 == 0;
}

}  // namespace

void TablePieces::ApplyLayout() {
  const Platform::Vector2 screen = Owner().Rect().Size();
  // A screen no wider than ClearWidth gives a strip of 0, which puts the pieces' centres on the
  // screen's edges. With the default widths, 1120 units give a strip of 210 and scale 0.5; from
  // 1540 up the scale is 1.
  const float strip = std::max(0.0f, (screen.x - ClearWidth) * 0.5f);
  const float scale = std::clamp(strip / FullSizeStrip, 0.45f, 1.0f);
  for (const Piece& piece : Pieces) {
    if (!piece.object) continue;
    auto& r = piece.object->Rect();
    // Anchored to the bottom left corner, the position below is in plain screen units.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    const float x = strip * piece.at.x;
    // The x share counts inward from the nearer edge, so the right strip mirrors the left.
    r.anchoredPosition = {piece.side < 0 ? x : screen.x - x, screen.y * piece.at.y};
    r.localScale = {scale, scale};
    r.localRotation = piece.turn;
  }
}

namespace {
// The backdrop's faces are the same every time the menu loads: made once per run.
struct BackdropFaces {
  int sliceW = 0;
  int sliceH = 0;
  std::vector<std::shared_ptr<Platform::Sprite>> faces;  // in the order of kPlacements
};

const BackdropFaces& MakeBackdropFaces() {
  static const BackdropFaces made = [] {
    BackdropFaces result;
    const auto picture =
        Platform::Sprite::Whole(Platform::ToTexture(Utilities::LoadBackdropPicture()));
    const auto masks = Game::Objects::Pieces::Load();
    result.sliceW =
        static_cast<int>(picture->rect.width / (kColumns - kColumns * kOverlap + kOverlap));
    result.sliceH = static_cast<int>(picture->rect.height / (kRows - kRows * kOverlap + kOverlap));
    auto edge = [&](bool border, bool tab) {
      return border ? masks->Border.get()
                    : (tab ? masks->SquarePair.Out.get() : masks->SquarePair.In.get());
    };
    Game::Objects::PieceFaceMaker faces(result.sliceW, result.sliceH);
    for (const Placement& p : kPlacements) {
      const int x = static_cast<int>(static_cast<float>(p.column * result.sliceW) * kPitch);
      const int y =
          static_cast<int>(static_cast<float>((kRows - 1 - p.row) * result.sliceH) * kPitch);
      const auto slice = ::Utilities::Extensions::SpriteExtensions::GetSlice(
          *picture, x, y, result.sliceW, result.sliceH);
      result.faces.push_back(
          faces.Make(*slice, {edge(p.row == 0, !TabDown(p.row - 1, p.column)),
                              edge(p.column == kColumns - 1, TabRight(p.row, p.column)),
                              edge(p.row == kRows - 1, TabDown(p.row, p.column)),
                              edge(p.column == 0, !TabRight(p.row, p.column - 1))}));
    }
    return result;
  }();
  return made;
}
}  // namespace

TablePieces& TablePieces::Build(Platform::SceneObject& parent) {
  Platform::SceneObject& root = Kit::AddObject(parent, "TablePieces");
  auto& pieces = root.AddComponent<TablePieces>();
  try {
    // The component already exists, so a failure here still returns one, with no pieces for
    // ApplyLayout to place.
    const BackdropFaces& backdrop = MakeBackdropFaces();
    for (std::size_t i = 0; i < backdrop.faces.size(); ++i) {
      const Placement& p = kPlacements[i];
      Platform::SceneObject& object = Kit::AddObject(
          root, "Piece",
          Kit::RectSpec::At(
              {0, 0}, {static_cast<float>(backdrop.sliceW), static_cast<float>(backdrop.sliceH)}));
      Platform::Image& shadow = Kit::AddImage(
          object, "Shadow",
          {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {6, -9}, {6, 6}}, .color = {0, 0, 0, 0.38f}});
      shadow.sprite = backdrop.faces[i];
      Platform::Image& image = Kit::AddImage(object, "Face", {});
      image.sprite = backdrop.faces[i];
      pieces.Pieces.push_back({&object, p.side, p.at, p.turn});
    }
  } catch (const std::exception& e) {
    Platform::Log::Warning(std::string("The menu's backdrop pieces are not shown: ") + e.what());
  }
  return pieces;
}

}  // namespace Scenes::Menu::UI
