/*
 * Supplies the table's look and keeps scene objects in step with the player's choice. The
 * components compare the stored preference with what they show on each update, so nothing has to
 * notify them of a change. TableFelt gets its sprite from TableSprite, which recolours the evening
 * felt through RecolourFelt on a colour's first use and then reuses the result.
 */
#include "utilities/ui_kit/table_felt.h"

#include <algorithm>
#include <array>
#include <vector>

#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Utilities::UI::Kit {
namespace {

constexpr const char* kFeltSprite = "table_background";

}  // namespace

const Palette::Table& CurrentTable() {
  return Palette::TableOf(Preferences::PreferencesStore::Current().tableColour);
}

void RecolourFelt(std::span<Platform::Rgba> pixels, int width, int height,
                  const Palette::Table& table) {
  // Evening is the reference because the source pixels were drawn on its gradient; `pixels` must
  // hold at least width * height entries in that colouring.
  const Palette::Table& evening = Palette::Tables[0];
  for (int y = 0; y < height; ++y) {
    // The gradient as the felt was drawn: top colour on row 0, bottom colour on the last.
    const float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    auto mix = [t](float top, float bottom) { return top + (bottom - top) * t; };
    const float was =
        255 * (mix(evening.top.r, evening.bottom.r) + mix(evening.top.g, evening.bottom.g) +
               mix(evening.top.b, evening.bottom.b));
    const std::array<float, 3> now = {255 * mix(table.top.r, table.bottom.r),
                                      255 * mix(table.top.g, table.bottom.g),
                                      255 * mix(table.top.b, table.bottom.b)};
    for (int x = 0; x < width; ++x) {
      Platform::Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
      // The three channels together read the shading four times finer than one alone.
      const float shade = (static_cast<float>(p.r) + p.g + p.b) / was;
      // Grain scales the distance from 1, so 1 keeps the shading and 0 would flatten it. At grain
      // 0.6 a shade of 0.9 becomes 0.94, and a target channel of 200 comes out as 188.
      const float s = 1 + (shade - 1) * table.grain;
      auto byte = [s](float c) {
        return static_cast<std::uint8_t>(std::clamp(c * s + 0.5f, 0.0f, 255.0f));
      };
      p = {byte(now[0]), byte(now[1]), byte(now[2]), 255};
    }
  }
}

std::shared_ptr<Platform::Sprite> TableSprite(Preferences::TableColour colour) {
  static std::array<std::shared_ptr<Platform::Sprite>, Preferences::kTableColours> made;
  const auto index = static_cast<std::size_t>(colour);
  if (made[index]) return made[index];
  std::shared_ptr<Platform::Sprite> evening = UiSprite(kFeltSprite);
  // Evening needs no entry in `made`, as UiSprite keeps its own cache. A missing felt gives null
  // for every colour.
  if (colour == Preferences::TableColour::Evening || !evening) return evening;
  const Platform::Texture& source = *evening->texture;
  std::vector<Platform::Rgba> pixels(source.Data().begin(), source.Data().end());
  RecolourFelt(pixels, source.Width(), source.Height(), Palette::TableOf(colour));
  auto texture =
      std::make_shared<Platform::Texture>(source.Width(), source.Height(), std::move(pixels));
  // Copying the evening sprite carries over its scale and borders; only the copy gets the new
  // texture, so the shared original stays as drawn.
  auto sprite = std::make_shared<Platform::Sprite>(*evening);
  sprite->texture = std::move(texture);
  made[index] = sprite;
  return sprite;
}

void TableFelt::OnUpdate() {
  const Preferences::TableColour colour = Preferences::PreferencesStore::Current().tableColour;
  if (!Felt || shown_ == colour) return;
  // Recorded even when no sprite comes back, so a missing felt is not looked up every frame. It
  // starts empty, so the first update with an image always applies the choice.
  shown_ = colour;
  if (auto sprite = TableSprite(colour)) Felt->sprite = std::move(sprite);
}

void GhostVeil::OnUpdate() {
  if (!Veil) return;
  // Only the alpha follows the table; the veil keeps the colour it was built with.
  const float depth = CurrentTable().ghostVeil;
  if (Veil->color.a != depth) Veil->color.a = depth;
}

void TextOnTable::OnCreate() {
  // Taken before any update can recolour the label, so the original can be restored later.
  if (Label) onDark_ = Label->color;
}

void TextOnTable::OnUpdate() {
  if (!Label) return;
  const Palette::Table& table = CurrentTable();
  // Text with no covering window always counts as lying on the table.
  const bool onTable = !Covering || Covering->IsClosed();
  const Platform::Color want = table.light && onTable ? table.text : onDark_;
  if (Label->color != want) Label->color = want;
}

}  // namespace Utilities::UI::Kit
