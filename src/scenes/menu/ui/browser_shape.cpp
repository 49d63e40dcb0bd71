/*
 * Chooses between two rows of three and three rows of two by comparing the scale at which each
 * card would be drawn. ApplyLayout resizes the card when that choice changes, then moves the
 * slots; it returns early while the choice, the pages and the count of filled pages are as it left
 * them. The frame has to be taken from the window first, because CardSize reads it.
 */
#include "scenes/menu/ui/browser_shape.h"

#include <algorithm>
#include <array>

namespace Scenes::Menu::UI {
namespace {

float FitScale(Platform::Vector2 screen, Platform::Vector2 card, float margin) {
  return std::min({1.0f, (screen.x - 2 * margin) / card.x, (screen.y - 2 * margin) / card.y});
}

}  // namespace

Platform::Vector2 BrowserShape::PageSize(bool tall) const {
  const int columns = tall ? 2 : 3, rows = tall ? 3 : 2;
  return {columns * Entry.x + (columns - 1) * EntryGap, rows * Entry.y + (rows - 1) * RowGap};
}

Platform::Vector2 BrowserShape::CardSize(bool tall) const {
  const Platform::Vector2 page = PageSize(tall);
  return {page.x + 2 * Sides, frame_->CardHeight(page.y)};
}

void BrowserShape::ApplyLayout() {
  if (!Window || Window->MainRT == nullptr || Window->ContentRT == nullptr) return;
  if (!frame_) frame_ = ::Utilities::UI::Kit::CardFrame::Of(*Window);
  const Platform::Vector2 screen = Owner().Rect().Size();
  // The upright arrangement must win by more than 5 percent: against a scale of 0.60 it needs over
  // 0.63. Near ties stay with two rows of three.
  const bool tall =
      FitScale(screen, CardSize(true), Margin) > FitScale(screen, CardSize(false), Margin) * 1.05f;
  std::vector<Platform::Ref<LoadPage>> pages = Window->GetPages();
  if (tall_ == tall && pages == placed_ && Window->FilledPages() == placedFills_) return;
  // Before the first pass tall_ is empty and so differs from either value, which makes the card
  // take its shape at least once.
  if (tall_ != tall) ShapeCard(tall);
  tall_ = tall;
  // Pages are made again whenever the collection changes: each takes the shape as it comes.
  placed_ = std::move(pages);
  placedFills_ = Window->FilledPages();
  PlaceEntries(tall);
}

void BrowserShape::ShapeCard(bool tall) {
  const Platform::Vector2 card = CardSize(tall);
  const Platform::Vector2 page = PageSize(tall);
  frame_->Resize(*Window, card.x, page.y);
  // The room beside the page stays 156 units, so its share grows as the card narrows: 156 / 1584
  // is about 0.098, 156 / 1148 about 0.136.
  Window->BorderWidthPercentage = (card.x - page.x) / (2 * card.x);
  Window->SetContentSize();
}

void BrowserShape::PlaceEntries(bool tall) {
  const float pitchX = Entry.x + EntryGap;
  const float pitchY = Entry.y + RowGap;
  const int columns = tall ? 2 : 3;
  for (const auto& page : placed_) {
    if (!page) continue;
    const auto rows = page->GetRows();
    int count = 0;
    for (const auto& row : rows)
      if (row) count += static_cast<int>(row->GetElements().size());
    for (std::size_t r = 0; r < rows.size() && r < 2; ++r) {
      if (!rows[r]) continue;
      // The rows' own places: at the page's top and bottom, a row's height in from its edge.
      const float rowCentre = (r == 0 ? 1.0f : -1.0f) * (tall ? pitchY : pitchY / 2);
      const std::array<Platform::Ref<Platform::SceneObject>, 3> slots = {
          rows[r]->Item1RT, rows[r]->Item2RT, rows[r]->Item3RT};
      for (int s = 0; s < 3; ++s) {
        if (!slots[static_cast<std::size_t>(s)]) continue;
        // The entry's place in reading order; a last row with fewer entries sits in the middle.
        const int k = static_cast<int>(r) * 3 + s;
        const int line = k / columns;
        const int inLine = std::clamp(count - line * columns, 1, columns);
        const float x =
            (static_cast<float>(k % columns) - static_cast<float>(inLine - 1) / 2) * pitchX;
        const float y =
            tall ? (1 - static_cast<float>(line)) * pitchY : (line == 0 ? pitchY / 2 : -pitchY / 2);
        const Platform::Vector2 place{x, y - rowCentre};
        Platform::LayoutRect& rect = slots[static_cast<std::size_t>(s)]->Rect();
        if (rect.anchoredPosition != place) rect.anchoredPosition = place;
      }
    }
  }
}

}  // namespace Scenes::Menu::UI
