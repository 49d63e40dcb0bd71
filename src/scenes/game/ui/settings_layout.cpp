/*
 * Fits the settings window to the screen by choosing one column or two, and the built spacing or a
 * finger's room. ApplyLayout records the window as it first finds it, measures the candidates with
 * the same stacking code that later places the items, and changes the window only when the choice
 * differs from the applied one.
 */
#include "scenes/game/ui/settings_layout.h"

#include <algorithm>

#include "platform/core/hit_areas.h"
#include "platform/ui/toggle.h"

namespace Scenes::Game::UI {
namespace {

// Room between two controls of one kind, and more where the switches end and the buttons begin.
constexpr float kGap = 16;
constexpr float kGroupGap = 30;

// Looks at the item's children, so a toggle on the item itself does not make it a switch row.
bool IsSwitchRow(const Platform::SceneObject& item) {
  for (std::size_t i = 0; i < item.ChildCount(); ++i)
    if (item.Child(i).GetComponent<Platform::Toggle>() != nullptr) return true;
  return false;
}

}  // namespace

void SettingsLayout::ApplyLayout() {
  if (!Window || Window->MainRT == nullptr || Window->ContentRT == nullptr) return;
  // Taken once, before anything below alters the window; a later capture would record an already
  // fitted layout as the built one. A card 900 high with 120 of heading and 60 of margins, for
  // instance, has 720 for content.
  if (!built_) {
    const auto frame = ::Utilities::UI::Kit::CardFrame::Of(*Window);
    const Platform::Vector2 card = Window->MainRT->sizeDelta;
    AsBuilt built{
        card, Window->BorderWidthPercentage, card.y - frame.heading - frame.margins, frame, {}};
    for (const auto& item : Items) {
      const Platform::LayoutRect& rect = item->Rect();
      built.items.push_back({rect.anchorMin, rect.anchorMax, rect.anchoredPosition});
    }
    built_ = std::move(built);
    built_->column = StackItems(false);
  }
  const Platform::Vector2 screen = Owner().Rect().Size();
  const auto fits = [&](float content) {
    return screen.y >= built_->frame.CardHeight(content) + 2 * kMargin;
  };
  // A finger's room between the controls where it fits on the screen, else as they are built.
  const float pitch = Platform::HitAreas::FingerPitchIn(Owner().Rect());
  Choice choice{false, built_->card.x, 0};
  // On a narrow screen the order is one column with finger room, one column as built, then two
  // columns squeezed to the screen, though never below the width of one column.
  if (screen.x < built_->card.x + 2 * kMargin) {
    if (fits(StackItems(false, pitch)))
      choice = {true, kOneColumnWidth, pitch};
    else if (fits(StackItems(false)))
      choice = {true, kOneColumnWidth, 0};
    else
      choice = {false, std::max(screen.x - 2 * kMargin, kOneColumnWidth), 0};
  }
  // Covers the full and the squeezed two-column card alike; if the looser stack is too tall, the
  // built positions are used.
  if (!choice.oneColumn && pitch > 0 && fits(StackColumns(false, pitch))) choice.pitch = pitch;
  if (applied_ == choice) return;
  applied_ = choice;
  if (choice.oneColumn)
    LayOutOneColumn(choice.pitch);
  else
    LayOutTwoColumns(choice.width, choice.pitch);
  Window->SetContentSize();
}

// Walks down from the top with y going negative and returns the height used, 0 for no items. With
// place false it only measures and leaves the items alone.
float SettingsLayout::StackItems(bool place, float pitch, Column column) {
  float y = 0;
  std::optional<bool> previousWasSwitch;
  float previousHeight = 0;
  // The column's share of the card's width, and the gap between the two columns.
  constexpr float kColumnEnd = 0.47f;
  constexpr float kColumnStart = 0.53f;
  for (const auto& item : Items) {
    if (column != Column::Whole) {
      const bool right = std::find(RightColumnForFingers.begin(), RightColumnForFingers.end(),
                                   item) != RightColumnForFingers.end();
      if (right != (column == Column::Right)) continue;
    }
    Platform::LayoutRect& rect = item->Rect();
    const bool isSwitch = IsSwitchRow(*item);
    if (previousWasSwitch) {
      const float gap = *previousWasSwitch != isSwitch ? kGroupGap : kGap;
      // The pitch runs from centre to centre, so half of both heights comes off it: two rows 60
      // high at pitch 90 need 30 between them, more than the plain 16. Pitch 0 leaves the plain
      // gap.
      y -= std::max(gap, pitch - (previousHeight + rect.sizeDelta.y) / 2);
    }
    previousHeight = rect.sizeDelta.y;
    if (place) {
      rect.anchorMin = {column == Column::Right ? kColumnStart : 0, 1};
      rect.anchorMax = {column == Column::Left ? kColumnEnd : 1, 1};
      rect.anchoredPosition = {0, y};
    }
    y -= rect.sizeDelta.y;
    previousWasSwitch = isSwitch;
  }
  return -y;
}

float SettingsLayout::StackColumns(bool place, float pitch) {
  return std::max(StackItems(place, pitch, Column::Left), StackItems(place, pitch, Column::Right));
}

void SettingsLayout::LayOutOneColumn(float pitch) {
  // The inner call places the items and also gives the height the card needs.
  built_->frame.Resize(*Window, kOneColumnWidth, StackItems(true, pitch));
  Window->BorderWidthPercentage = kOneColumnBorderWidth;
}

void SettingsLayout::LayOutTwoColumns(float width, float pitch) {
  const AsBuilt& built = *built_;
  if (pitch > 0) {
    built.frame.Resize(*Window, width, StackColumns(true, pitch));
    // A share of 0.05 on a card 800 wide is 40 units; at width 640 it becomes 0.0625, again 40.
    Window->BorderWidthPercentage = built.borderWidth * built.card.x / width;
    return;
  }
  // Puts back the recorded places, which a one-column or finger layout may have overwritten.
  for (std::size_t i = 0; i < Items.size() && i < built.items.size(); ++i) {
    Platform::LayoutRect& rect = Items[i]->Rect();
    rect.anchorMin = built.items[i].anchorMin;
    rect.anchorMax = built.items[i].anchorMax;
    rect.anchoredPosition = built.items[i].anchoredPosition;
  }
  built.frame.Resize(*Window, width, built.content);
  // The side borders keep their width in layout units as the card narrows.
  Window->BorderWidthPercentage = built.borderWidth * built.card.x / width;
}

}  // namespace Scenes::Game::UI
