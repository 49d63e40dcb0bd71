// Lays the in-game settings card out for the screen: its two columns side by side at their
// designed width where they fit, narrowed on a 4:3 tablet lying down, and one below the other on
// an upright screen, where side by side they would run off both sides. On a touch screen the
// controls stand a finger's room apart, the two columns evened out so that they still fit on a
// phone lying down.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layout_controller.h"
#include "platform/core/scene_object.h"
#include "scenes/game/ui/settings.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Scenes::Game::UI {

class SettingsLayout : public Platform::Component, public Platform::LayoutController {
 public:
  // Room kept between the card and the screen's edges, in layout units.
  static constexpr float kMargin = 40;
  // The card's width, and its side borders, in one column.
  static constexpr float kOneColumnWidth = 1000;
  static constexpr float kOneColumnBorderWidth = 0.07f;

  Platform::Ref<Settings> Window;
  // The card's controls top-down in the order of one column: each a switch's row or a button.
  std::vector<Platform::Ref<Platform::SceneObject>> Items;
  // Those of the items the right column holds when the columns are spaced for a finger; the
  // others, in the items' order, make the left one.
  std::vector<Platform::Ref<Platform::SceneObject>> RightColumnForFingers;

  void ApplyLayout() override;

 private:
  struct Place {
    Platform::Vector2 anchorMin, anchorMax, anchoredPosition;
  };
  struct AsBuilt {
    Platform::Vector2 card;
    float borderWidth, content;
    ::Utilities::UI::Kit::CardFrame frame;
    std::vector<Place> items;
    float column = 0;  // the height of the items in one column
  };
  struct Choice {
    bool oneColumn;
    float width;
    float pitch;
    bool operator==(const Choice&) const = default;
  };

  enum class Column { Whole, Left, Right };
  // Walks the items of `column` down it and returns its height; with `place`, puts them there.
  // Neighbours' middles lie at least `pitch` apart, so that each control's hit area keeps a
  // finger's room without reaching into the next one's.
  float StackItems(bool place, float pitch = 0, Column column = Column::Whole);
  // The taller of the two columns spaced for a finger; with `place`, puts their items there.
  float StackColumns(bool place, float pitch);
  void LayOutOneColumn(float pitch);
  void LayOutTwoColumns(float width, float pitch);

  std::optional<AsBuilt> built_;
  std::optional<Choice> applied_;
};

}  // namespace Scenes::Game::UI
