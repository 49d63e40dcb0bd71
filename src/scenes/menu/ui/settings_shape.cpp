/*
 * Arranges the settings rows in one or two columns and sizes the card around them. ApplyLayout
 * compares the screen's width with its height, counts the active rows, and calls Shape only when
 * either result differs from the last one applied.
 */
#include "scenes/menu/ui/settings_shape.h"

#include <algorithm>

namespace Scenes::Menu::UI {

float SettingsShape::ColumnHeight(std::size_t from, std::size_t to) const {
  float height = 0;
  int shown = 0;
  for (std::size_t i = from; i < to && i < Rows.size(); ++i) {
    if (!Rows[i] || !Rows[i]->ActiveSelf()) continue;
    height += Rows[i]->Rect().sizeDelta.y;
    ++shown;
  }
  // Gaps lie only between shown rows: three rows of 100 with a gap of 32 give 300 + 64 = 364, and
  // no rows give 0.
  return height + static_cast<float>(std::max(shown - 1, 0)) * RowGap;
}

void SettingsShape::ApplyLayout() {
  if (!Window || Window->MainRT == nullptr || Window->ContentRT == nullptr) return;
  if (!frame_) frame_ = ::Utilities::UI::Kit::CardFrame::Of(*Window);
  const Platform::Vector2 screen = Owner().Rect().Size();
  const bool twoColumns = screen.x > screen.y;
  std::size_t shown = 0;
  for (const auto& row : Rows)
    if (row && row->ActiveSelf()) ++shown;
  // twoColumns_ starts empty and so equals neither value: the first call always shapes the card.
  if (twoColumns_ == twoColumns && shownRows_ == shown) return;
  twoColumns_ = twoColumns;
  shownRows_ = shown;
  Shape(twoColumns);
}

void SettingsShape::Shape(bool twoColumns) {
  // For one column the split lies past the last row, so the second height is 0 and the loop below
  // never changes column.
  const std::size_t split = twoColumns ? Split : Rows.size();
  const float content = std::max(ColumnHeight(0, split), ColumnHeight(split, Rows.size()));
  // With the default sizes, one column gives 820 + 160 = 980 and two give 1640 + 100 + 160 = 1900.
  const float width = (twoColumns ? 2 * Column + ColumnGap : Column) + 2 * Side;
  frame_->Resize(*Window, width, content);
  Window->BorderWidthPercentage = Side / width;
  Window->SetContentSize();
  // Each column from the content's top left, row under row.
  float x = 0, y = 0;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    // Tested before the row's visibility, so the second column starts even when the row at the
    // split is inactive.
    if (i == split) {
      x += Column + ColumnGap;
      y = 0;
    }
    if (!Rows[i] || !Rows[i]->ActiveSelf()) continue;
    Platform::LayoutRect& rect = Rows[i]->Rect();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.sizeDelta.x = Column;
    rect.anchoredPosition = {x, -y};
    y += rect.sizeDelta.y + RowGap;
  }
}

}  // namespace Scenes::Menu::UI
