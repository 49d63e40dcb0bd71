// Building blocks of the game's screens, so every scene's layout reads as data and every
// screen has the same look: images from the interface sprites, labels, pill and icon buttons,
// switches, sliders and window cards.
#pragma once

#include <memory>
#include <string>

#include "platform/core/panel_group.h"
#include "platform/core/scene_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "utilities/localization/tmp_brain.h"
#include "utilities/ui/window.h"
#include "utilities/ui/window_header.h"
#include "utilities/ui_kit/palette.h"

namespace Utilities::UI::Kit {

// An interface sprite from assets/ui (drawn at half its pixel size, with its nine-slice border).
std::shared_ptr<Platform::Sprite> UiSprite(const std::string& name);

struct RectSpec {
  Platform::Vector2 anchorMin{0.5f, 0.5f};
  Platform::Vector2 anchorMax{0.5f, 0.5f};
  Platform::Vector2 pivot{0.5f, 0.5f};
  Platform::Vector2 position{0, 0};
  Platform::Vector2 size{100, 100};

  // Anchored at one point of the parent (anchor = pivot).
  static RectSpec At(Platform::Vector2 anchor, Platform::Vector2 size,
                     Platform::Vector2 position = {0, 0}) {
    return {anchor, anchor, anchor, position, size};
  }
  // Stretched over the parent, inset by a margin on every side.
  static RectSpec Fill(float margin = 0) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
  }
};

Platform::SceneObject& AddObject(Platform::SceneObject& parent, const std::string& name,
                                 const RectSpec& rect = RectSpec::Fill());

struct ImageSpec {
  RectSpec rect = RectSpec::Fill();
  std::string sprite;  // an interface sprite name; empty draws a solid colour
  Platform::Color color = Platform::kWhite;
  bool raycastTarget = false;
  bool preserveAspect = false;
};
Platform::Image& AddImage(Platform::SceneObject& parent, const std::string& name,
                          const ImageSpec& spec);

struct LabelSpec {
  RectSpec rect = RectSpec::Fill();
  float fontSize = 36;  // the largest size when auto-sizing
  float minFontSize = 16;
  bool autoSize = true;
  Platform::HorizontalAlignment align = Platform::HorizontalAlignment::Center;
  Platform::Color color = Platform::kWhite;
  std::string text;
};
Platform::TextLabel& AddLabel(Platform::SceneObject& parent, const std::string& name,
                              const LabelSpec& spec);

enum class ButtonKind { Primary, Secondary, Destructive, Round };

struct ButtonSpec {
  RectSpec rect;
  ButtonKind kind = ButtonKind::Primary;
  std::string icon;  // an icon sprite drawn on the button, or none
  bool withLabel = true;
};
struct ButtonParts {
  Platform::Button* button = nullptr;
  Platform::TextLabel* label = nullptr;
  Platform::Image* icon = nullptr;
};
ButtonParts AddButton(Platform::SceneObject& parent, const std::string& name,
                      const ButtonSpec& spec);

// A rounded switch, amber when on.
Platform::Toggle& AddSwitch(Platform::SceneObject& parent, const std::string& name,
                            const RectSpec& rect);

// A 10-unit track with an amber fill and a 44-unit knob.
Platform::Slider& AddSlider(Platform::SceneObject& parent, const std::string& name,
                            const RectSpec& rect);

// A window laid on the table: a card with its shadow, under a panel group.
struct CardParts {
  Platform::SceneObject* root = nullptr;  // carries the window component and the panel group
  Platform::PanelGroup* group = nullptr;
  Platform::Image* veil = nullptr;          // the dim over the scene behind the card
  Platform::LayoutRect* main = nullptr;     // the card: what counts as inside the window
  Platform::LayoutRect* content = nullptr;  // centred on the card; sized by the window
  Localization::TMPBrain* brain = nullptr;
};
CardParts AddCard(Platform::SceneObject& parent, const std::string& name, Platform::Vector2 size);

// Puts a window component on a card and hands it the card's panel group, rectangles and label
// group, with its borders as fractions of the card.
template <class TWindow>
TWindow& AddWindow(const CardParts& card, float borderWidth, float borderHeight) {
  auto& window = card.root->AddComponent<TWindow>();
  window.PanelGroup = card.group;
  window.MainRT = card.main;
  window.ContentRT = card.content;
  window.TMPBrain = card.brain;
  window.BorderWidthPercentage = borderWidth;
  window.BorderHeightPercentage = borderHeight;
  return window;
}

// A window's heading along the top of its card and a close button in the card's top-right
// corner. The card grows by `height` and the content keeps its size and moves below the heading.
struct HeaderParts {
  Platform::TextLabel* heading = nullptr;
  Platform::Button* close = nullptr;
  WindowHeader* header = nullptr;
};
inline constexpr float kWindowHeaderHeight = 104;
HeaderParts AddWindowHeader(const CardParts& card, Window& window, std::string headingKey,
                            float height = kWindowHeaderHeight);

// What a window's card holds besides its content, in height: the heading and the margins above
// and below. A card reshaped for other content keeps them.
struct CardFrame {
  float heading = 0, margins = 0;

  // Read from the window as it is (its card, height border and content pivot).
  static CardFrame Of(const Window& window);
  float CardHeight(float content) const { return content + heading + margins; }
  // Sizes the card to `width` and to hold `content` high, with the height border and the
  // content's pivot to match; the width border is the caller's.
  void Resize(Window& window, float width, float content) const;
};

// The felt table behind a scene.
Platform::Image& AddTable(Platform::SceneObject& root);

}  // namespace Utilities::UI::Kit
