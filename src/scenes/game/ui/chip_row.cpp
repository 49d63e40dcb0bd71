#include "scenes/game/ui/chip_row.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/hit_areas.h"
#include "platform/core/scene_object.h"
#include "platform/text/font_cache.h"

namespace Scenes::Game::UI {
namespace {
// Measured widths are rounded to whole pixels; a little slack keeps a caption from wrapping
// (or losing a line) for the want of a fraction of a pixel.
constexpr float kSlack = 2;
// The share of the caption's size one line takes, lines included.
constexpr float kLineSpacing = 1.3f;
}  // namespace

ChipRow::Measure ChipRow::MeasureCaption(Platform::TextLabel& label, float size) const {
  label.enableAutoSizing = false;
  label.enableWordWrapping = false;
  label.fontSize = size;
  Measure measure;
  const std::string& text = label.text;
  measure.oneLine = label.PreferredSize().x;
  // The split at a space that leaves the shorter wider line.
  for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
    const float wider = std::max(label.MeasureWidth(std::string_view(text).substr(0, at)),
                                 label.MeasureWidth(std::string_view(text).substr(at + 1)));
    if (measure.twoLines == 0 || wider < measure.twoLines) measure.twoLines = wider;
  }
  return measure;
}

void ChipRow::ApplyLayout() {
  const Platform::Vector2 row = Owner().Rect().Size();
  // On a touch screen each chip's share of the row, gap included, is its hit area: never
  // narrower than a finger.
  const float least = std::max(LeastWidth, Platform::HitAreas::FingerPitchIn(Owner().Rect()));
  std::string key = std::to_string(row.x) + "x" + std::to_string(row.y) + "/" +
                    std::to_string(least) + "/" + std::to_string(Platform::FontCache::Generation());
  for (const auto& caption : Captions) {
    if (!caption) return;
    key +=
        "/" + std::to_string(reinterpret_cast<std::uintptr_t>(caption->font.get())) + caption->text;
  }
  if (key == key_) return;
  key_ = key;

  const float room = row.y - 2 * Inset;
  const float twoLinesUpTo = room / (2 * kLineSpacing);
  // The captions measured at `size`; whether each wraps there, and the width its chip takes.
  std::vector<Measure> measures;
  auto measureAt = [&](float size) {
    measures.clear();
    for (const auto& caption : Captions)
      measures.push_back(MeasureCaption(*caption, size));
  };
  auto wraps = [&](const Measure& m, float size) { return m.twoLines > 0 && size <= twoLinesUpTo; };
  auto chipWidth = [&](const Measure& m, float size) {
    const float text = wraps(m, size) ? m.twoLines : m.oneLine;
    return std::max(least, text + kSlack + 2 * Inset + Gap);
  };
  auto rowWidth = [&](float size) {
    float width = 0;
    for (const Measure& m : measures)
      width += chipWidth(m, size);
    return width;
  };
  // Widths grow with the size, near enough in proportion: a guess from the largest size, then
  // measured again at the size taken, smaller by steps while the row is too wide.
  float size = std::min(LargestSize, room / kLineSpacing);
  measureAt(size);
  while (size > SmallestSize && rowWidth(size) > row.x) {
    const float guess = size * row.x / rowWidth(size);
    size = std::max(SmallestSize, std::min(size - 0.5f, std::floor(guess * 2) / 2));
    measureAt(size);
  }
  size_ = size;

  const float spare =
      std::max(0.0f, row.x - rowWidth(size)) / std::max<std::size_t>(1, measures.size());
  float x = 0;
  for (std::size_t i = 0; i < Captions.size(); ++i) {
    Platform::TextLabel& caption = *Captions[i];
    caption.fontSize = size;
    caption.enableWordWrapping = wraps(measures[i], size);
    Platform::SceneObject* chip = caption.Owner().Parent();
    if (chip == nullptr) continue;
    const float width = chipWidth(measures[i], size) + spare;
    Platform::LayoutRect& rect = chip->Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {width - Gap, 0};
    rect.anchoredPosition = {x + Gap * 0.5f, 0};
    x += width;
  }
}

}  // namespace Scenes::Game::UI
