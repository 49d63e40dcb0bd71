#include "scenes/game/ui/settings_layout.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace Scenes::Game::UI {
namespace {

// Room between two controls of one kind, and more where the switches end and the buttons begin.
constexpr float kGap = 16;
constexpr float kGroupGap = 30;

bool IsSwitchRow(const Platform::SceneObject& item) {
  for (std::size_t i = 0; i < item.ChildCount(); ++i)
    if (item.Child(i).GetComponent<Platform::Toggle>() != nullptr) return true;
  return false;
}

// The heading's height and the margins above and below the content, which keep their size
// whatever the content's.
struct Frame {
  float heading, margins;
};

}  // namespace

void SettingsLayout::ApplyLayout() {
  if (!Window || Window->MainRT == nullptr || Window->ContentRT == nullptr) return;
  if (!built_) {
    AsBuilt built{Window->MainRT->sizeDelta,
                  Window->BorderWidthPercentage,
                  Window->BorderHeightPercentage,
                  Window->ContentRT->pivot.y,
                  {}};
    for (const auto& item : Items) {
      const Platform::LayoutRect& rect = item->Rect();
      built.items.push_back({rect.anchorMin, rect.anchorMax, rect.anchoredPosition});
    }
    built_ = std::move(built);
  }
  const Platform::Vector2 screen = Owner().Rect().Size();
  Choice choice{false, built_->card.x};
  if (screen.x < built_->card.x + 2 * kMargin) {
    if (screen.y >= OneColumnCardHeight() + 2 * kMargin)
      choice = {true, kOneColumnWidth};
    else
      choice = {false, std::max(screen.x - 2 * kMargin, kOneColumnWidth)};
  }
  if (applied_ == choice) return;
  applied_ = choice;
  if (choice.oneColumn)
    LayOutOneColumn();
  else
    LayOutTwoColumns(choice.width);
  Window->SetContentSize();
}

float SettingsLayout::ColumnHeight() const {
  float height = 0;
  std::optional<bool> previousWasSwitch;
  for (const auto& item : Items) {
    const bool isSwitch = IsSwitchRow(*item);
    if (previousWasSwitch) height += *previousWasSwitch != isSwitch ? kGroupGap : kGap;
    height += item->Rect().sizeDelta.y;
    previousWasSwitch = isSwitch;
  }
  return height;
}

float SettingsLayout::OneColumnCardHeight() const {
  const AsBuilt& built = *built_;
  const float content = built.card.y * (1 - 2 * built.borderHeight);
  return ColumnHeight() + built.card.y - content;
}

void SettingsLayout::LayOutOneColumn() {
  float y = 0;
  std::optional<bool> previousWasSwitch;
  for (const auto& item : Items) {
    Platform::LayoutRect& rect = item->Rect();
    const bool isSwitch = IsSwitchRow(*item);
    if (previousWasSwitch) y -= *previousWasSwitch != isSwitch ? kGroupGap : kGap;
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = {0, y};
    y -= rect.sizeDelta.y;
    previousWasSwitch = isSwitch;
  }
  const AsBuilt& built = *built_;
  const float builtContent = built.card.y * (1 - 2 * built.borderHeight);
  const Frame frame{(built.contentPivotY - 0.5f) * 2 * builtContent,
                    built.card.y - builtContent - (built.contentPivotY - 0.5f) * 2 * builtContent};
  const float column = -y;
  Window->MainRT->sizeDelta = {kOneColumnWidth, column + frame.heading + frame.margins};
  Window->BorderWidthPercentage = kOneColumnBorderWidth;
  Window->BorderHeightPercentage =
      (frame.heading + frame.margins) / (2 * Window->MainRT->sizeDelta.y);
  Window->ContentRT->pivot.y = 0.5f + frame.heading * 0.5f / column;
}

void SettingsLayout::LayOutTwoColumns(float width) {
  const AsBuilt& built = *built_;
  for (std::size_t i = 0; i < Items.size() && i < built.items.size(); ++i) {
    Platform::LayoutRect& rect = Items[i]->Rect();
    rect.anchorMin = built.items[i].anchorMin;
    rect.anchorMax = built.items[i].anchorMax;
    rect.anchoredPosition = built.items[i].anchoredPosition;
  }
  Window->MainRT->sizeDelta = {width, built.card.y};
  // The side borders keep their width in layout units as the card narrows.
  Window->BorderWidthPercentage = built.borderWidth * built.card.x / width;
  Window->BorderHeightPercentage = built.borderHeight;
  Window->ContentRT->pivot.y = built.contentPivotY;
}

}  // namespace Scenes::Game::UI
