/*
 * Builds the game's interface pieces in code: images, labels, buttons, switches, sliders, window
 * cards and the table. The larger builders are made from AddObject, AddImage and AddLabel, then
 * attach the control and point it at the parts it drives. Children added later lie over earlier
 * ones, so the order of the calls is part of the design. A window's card comes from AddCard, gains
 * its heading through AddWindowHeader and can later change size through CardFrame, which recovers
 * the heading and margins from the window's own numbers.
 */
#include "utilities/ui_kit/ui_kit.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/device/assets.h"
#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/ui/screen_bleed.h"
#include "utilities/ui_kit/table_felt.h"

namespace Utilities::UI::Kit {
namespace {

// The interface sprites are drawn at twice their design size.
constexpr float kSpriteScale = 2.0f;

// Read once, on first use. A missing file, broken JSON (parsing without exceptions yields a
// discarded value) or a root that is not an object all give an empty table, and sprites then
// simply have no borders.
const nlohmann::json& Slices() {
  static const nlohmann::json slices = [] {
    std::ifstream file(Platform::AssetPath("ui/slices.json"));
    nlohmann::json json = nlohmann::json::object();
    if (file) json = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
    return json.is_object() ? json : nlohmann::json::object();
  }();
  return slices;
}

void Apply(Platform::LayoutRect& r, const RectSpec& spec) {
  r.anchorMin = spec.anchorMin;
  r.anchorMax = spec.anchorMax;
  r.pivot = spec.pivot;
  r.anchoredPosition = spec.position;
  r.sizeDelta = spec.size;
}

// Keeps a switch's knob at the side that matches its state.
class SwitchKnob : public Platform::Component {
 public:
  Platform::Ref<Platform::Toggle> toggle;
  Platform::Ref<Platform::SceneObject> knob;

 protected:
  void OnUpdate() override {
    if (!toggle || !knob) return;
    const float x = toggle->IsOn() ? 1.0f : 0.0f;
    auto& r = knob->Rect();
    // Anchors and pivot move together, so the knob's own edge meets the track's end, the left edge
    // at x = 0 and the right edge at x = 1, whatever the knob's width.
    r.anchorMin = r.anchorMax = r.pivot = {x, 0.5f};
  }
};

// Fades a button's face, icon and label together while the button cannot be pressed.
class ButtonDimmer : public Platform::Component {
 public:
  Platform::Ref<Platform::Button> button;
  Platform::Ref<Platform::PanelGroup> group;

 protected:
  void OnUpdate() override {
    // Read from the button on every update, so code that turns a button off or on does not have to
    // fade it as well.
    if (button && group) group->alpha = button->IsInteractable() ? 1.0f : 0.4f;
  }
};

}  // namespace

// Loads a sprite by its bare file name and keeps it for the run. Callers must be ready for null,
// which is what a file that cannot be decoded gives.
std::shared_ptr<Platform::Sprite> UiSprite(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Platform::Sprite>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<Platform::Sprite> sprite;
  try {
    sprite = Platform::Sprite::Whole(
        Platform::DecodeTextureFile(Platform::AssetPath("ui/" + name + ".png")));
    // Two pixels make one layout unit, so a sprite 120 pixels wide measures 60 units.
    sprite->pixelsPerUnit = kSpriteScale;
    const auto& slices = Slices();
    // A sprite without an entry keeps its default border, and a side left out of an entry counts
    // as 0.
    if (auto it = slices.find(name); it != slices.end() && it->is_object()) {
      sprite->border = {it->value("left", 0.0f), it->value("bottom", 0.0f),
                        it->value("right", 0.0f), it->value("top", 0.0f)};
    }
  } catch (const std::exception& e) {
    Platform::Log::Warning("Missing interface sprite " + name + ": " + e.what());
  }
  // A failure is stored as null too, so it is logged once and the file is not tried again.
  cache[name] = sprite;
  return sprite;
}

Platform::SceneObject& AddObject(Platform::SceneObject& parent, const std::string& name,
                                 const RectSpec& rect) {
  Platform::SceneObject& object = parent.AddChild(name);
  Apply(object.Rect(), rect);
  return object;
}

Platform::Image& AddImage(Platform::SceneObject& parent, const std::string& name,
                          const ImageSpec& spec) {
  Platform::SceneObject& object = AddObject(parent, name, spec.rect);
  auto& image = object.AddComponent<Platform::Image>();
  // With no sprite name the image is a plain area of its colour, as the card's veil and the
  // slider's hit area are.
  if (!spec.sprite.empty()) {
    image.sprite = UiSprite(spec.sprite);
    // Only a sprite with a border is sliced, so its corners keep their size when the rectangle
    // stretches.
    if (image.sprite && !image.sprite->border.IsZero()) image.type = Platform::Image::Type::Sliced;
  }
  image.color = spec.color;
  image.raycastTarget = spec.raycastTarget;
  image.preserveAspect = spec.preserveAspect;
  return image;
}

Platform::TextLabel& AddLabel(Platform::SceneObject& parent, const std::string& name,
                              const LabelSpec& spec) {
  Platform::SceneObject& object = AddObject(parent, name, spec.rect);
  auto& label = object.AddComponent<Platform::TextLabel>();
  label.text = spec.text;
  label.fontSize = spec.fontSize;
  // The nominal size is also the upper limit, so automatic sizing can shrink a long text down to
  // minFontSize but never enlarges a short one.
  label.fontSizeMax = spec.fontSize;
  label.fontSizeMin = spec.minFontSize;
  label.enableAutoSizing = spec.autoSize;
  label.horizontalAlignment = spec.align;
  label.color = spec.color;
  return label;
}

// The root holds the fixed edge and a Content object with everything that moves on a press: face,
// outline, icon and label. In the returned parts, icon and label are filled in only when the spec
// asks for them.
ButtonParts AddButton(Platform::SceneObject& parent, const std::string& name,
                      const ButtonSpec& spec) {
  ButtonParts parts;
  Platform::SceneObject& root = AddObject(parent, name, spec.rect);
  Platform::Color face = Palette::Amber;
  Platform::Color text = Palette::Ink;
  switch (spec.kind) {
    case ButtonKind::Primary:
      break;
    case ButtonKind::Secondary:
      face = Palette::Card;
      break;
    case ButtonKind::Destructive:
      face = Palette::Coral;
      break;
    case ButtonKind::Round:
      face = Palette::Pill.WithAlpha(0.85f);
      text = Palette::Cream;
      break;
  }
  // The darker bottom edge lies under the face; the face sinks onto it when pressed.
  AddImage(root, "Edge",
           {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {0, 0}},
            .sprite = "pill_edge",
            .color = {face.r * 0.72f, face.g * 0.72f, face.b * 0.72f, face.a}});
  Platform::SceneObject& content = AddObject(root, "Content");
  Platform::Image& pill =
      AddImage(content, "Face", {.sprite = "pill", .color = face, .raycastTarget = true});
  if (spec.kind == ButtonKind::Secondary) {
    AddImage(
        content, "Outline",
        {.rect = RectSpec::Fill(-2), .sprite = "ring", .color = Palette::Ink.WithAlpha(0.25f)});
  }
  auto& button = root.AddComponent<Platform::Button>();
  auto& dimmer = root.AddComponent<ButtonDimmer>();
  dimmer.button = &button;
  // The group sits on the root rather than on Content, so the edge fades with the rest.
  dimmer.group = &root.AddComponent<Platform::PanelGroup>();
  button.targetImage = &pill;
  button.content = &content;
  // Equal to the 4 units by which the edge hangs below the face, so a pressed face covers it
  // exactly; change the two together.
  button.pressedOffset = 4;
  button.pressedColor = {0.88f, 0.86f, 0.84f, 1};
  button.disabledColor = Platform::kWhite;  // the dimmer fades the whole button instead
  parts.button = &button;
  // All inner spacing derives from the spec's height, so the rectangle must give a real height
  // there and not a vertical stretch, whose size is only a difference from the parent.
  const float h = spec.rect.size.y;
  float textLeft = h * 0.4f;
  if (!spec.icon.empty()) {
    const float iconSize = h * 0.56f;
    // An icon without a label is centred; with one it stands at the left, a little in from the
    // edge.
    const bool alone = !spec.withLabel;
    Platform::Image& icon = AddImage(
        content, "Icon",
        {.rect =
             alone
                 ? RectSpec::At({0.5f, 0.5f}, {iconSize, iconSize})
                 : RectSpec{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {h * 0.35f, 0}, {iconSize, iconSize}},
         .sprite = spec.icon,
         .color = text,
         .preserveAspect = true});
    parts.icon = &icon;
    // For a height of 100 the icon spans 35 to 91 and the text starts at 106, a gap of 15.
    textLeft = h * 0.35f + iconSize + h * 0.15f;
  }
  if (spec.withLabel) {
    // The label runs from textLeft to 0.4 h short of the right edge. With h = 100 and an icon it
    // is 146 narrower than the button and moved 33 right, which puts its left edge at 106 and its
    // right edge 40 in. Without an icon both sides are 40 and the shift is 0.
    Platform::TextLabel& label = AddLabel(content, "Label",
                                          {.rect = {{0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {(textLeft - h * 0.4f) * 0.5f, 0},
                                                    {-(textLeft + h * 0.4f), -h * 0.3f}},
                                           .fontSize = 36,
                                           .minFontSize = 14,
                                           .color = text});
    label.enableWordWrapping = false;
    parts.label = &label;
  }
  return parts;
}

Platform::Toggle& AddSwitch(Platform::SceneObject& parent, const std::string& name,
                            const RectSpec& rect) {
  Platform::SceneObject& root = AddObject(parent, name, rect);
  AddImage(root, "Track",
           {.sprite = "toggle_track",
            .color = Palette::InkSecondary.WithAlpha(0.55f),
            .raycastTarget = true});
  // The amber track covers the grey one completely and is handed to the toggle as its graphic; the
  // knob is added after both and so lies over them.
  Platform::Image& on = AddImage(root, "On", {.sprite = "toggle_track", .color = Palette::Amber});
  // A switch 60 high gets a 52-unit knob. Its object is 8 larger, and the face is inset by 4 on
  // each side, which leaves a 4-unit rim of track around the knob at either end.
  const float knob = rect.size.y - 8;
  Platform::SceneObject& knobObject =
      AddObject(root, "Knob", RectSpec::At({0, 0.5f}, {knob + 8, knob + 8}));
  AddImage(knobObject, "Face",
           {.rect = RectSpec::Fill(4), .sprite = "toggle_knob", .color = Palette::Card});
  auto& toggle = root.AddComponent<Platform::Toggle>();
  toggle.graphic = &on;
  auto& follower = root.AddComponent<SwitchKnob>();
  follower.toggle = &toggle;
  follower.knob = &knobObject;
  return toggle;
}

Platform::Slider& AddSlider(Platform::SceneObject& parent, const std::string& name,
                            const RectSpec& rect) {
  Platform::SceneObject& root = AddObject(parent, name, rect);
  // A transparent hit area taller than the track, so the slider is easy to grab.
  AddImage(root, "HitArea", {.color = Platform::kClear, .raycastTarget = true});
  AddImage(root, "Track",
           {.rect = {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 10}},
            .sprite = "slider_track",
            .color = Palette::InkSecondary.WithAlpha(0.4f)});
  // Has the same rectangle as the track, so the two bars line up; a change to one belongs in both.
  Platform::Image& fill = AddImage(root, "Fill",
                                   {.rect = {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 10}},
                                    .sprite = "slider_track",
                                    .color = Palette::Amber});
  // The knob is centred on the value, so at either end it sits on the end of the track; a thin
  // ink rim keeps the white knob visible on the cream card.
  Platform::SceneObject& handle =
      AddObject(root, "Handle", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56}});
  AddImage(handle, "Rim", {.sprite = "dot", .color = Palette::Ink.WithAlpha(0.3f)});
  // The sprite's circle fills 88 of its 120 pixels: 60 units draw the 44-unit knob.
  AddImage(handle, "Knob",
           {.rect = RectSpec::Fill(-2), .sprite = "slider_knob", .color = Platform::kWhite});
  auto& slider = root.AddComponent<Platform::Slider>();
  slider.fill = &fill;
  slider.handle = &handle;
  return slider;
}

// Builds the shell of a window: the group that shows and hides it sits on the root, over both veil
// and card. The returned main and content rectangles are the ones a Window works with as MainRT
// and ContentRT.
CardParts AddCard(Platform::SceneObject& parent, const std::string& name, Platform::Vector2 size) {
  CardParts parts;
  Platform::SceneObject& root = AddObject(parent, name);
  parts.root = &root;
  parts.group = &root.AddComponent<Platform::PanelGroup>();
  // A dim veil over the scene while the window is open.
  parts.veil = &AddImage(root, "Veil", {.color = Palette::Well.WithAlpha(0.45f)});
  parts.veil->Owner().AddComponent<Platform::ScreenBleed>();
  Platform::SceneObject& card = AddObject(root, "Card", RectSpec::At({0.5f, 0.5f}, size));
  AddImage(card, "Shadow",
           {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {36, 36}}, .sprite = "card_shadow"});
  AddImage(card, "Face", {.sprite = "card", .color = Palette::Card, .raycastTarget = true});
  parts.main = &card.Rect();
  // Starts as large as the card; the window's SetContentSize later takes the borders off.
  Platform::SceneObject& content = AddObject(card, "Content", RectSpec::At({0.5f, 0.5f}, size));
  parts.content = &content.Rect();
  parts.brain = &root.AddComponent<Localization::TMPBrain>();
  return parts;
}

// Undoes the arithmetic of AddWindowHeader. A card of 1100 with a border of 0.2273 has a content
// of 600; a pivot of 0.5833 then gives a heading of 100, and the remaining 400 are the margins
// above and below. Without a header the pivot is 0.5 and the heading 0.
CardFrame CardFrame::Of(const Window& window) {
  const float card = window.MainRT->sizeDelta.y;
  const float content = card * (1 - 2 * window.BorderHeightPercentage);
  // The header puts the content's pivot above its middle by half the heading's height.
  const float heading = (window.ContentRT->pivot.y - 0.5f) * 2 * content;
  return {heading, card - content - heading};
}

// Changes the card, the border fraction and the pivot, but not the content's own size, which
// follows at the next SetContentSize, such as the one on showing the window. `content` must be
// above 0, as the pivot is divided by it.
void CardFrame::Resize(Window& window, float width, float content) const {
  window.MainRT->sizeDelta = {width, CardHeight(content)};
  // The border is a fraction of the card, so it changes with the height even though heading and
  // margins stay the same: 500 units around a content of 800 make 500 / 2600, about 0.192. The
  // width fraction is left alone, so the side borders grow with the width.
  window.BorderHeightPercentage = (heading + margins) / (2 * CardHeight(content));
  window.ContentRT->pivot.y = 0.5f + heading * 0.5f / content;
}

// Makes room for a heading by growing the card, so the content keeps its height. The border
// fraction must already have its final value, and `card` and `window` must belong together, since
// the size is read from one and the border from the other.
HeaderParts AddWindowHeader(const CardParts& card, Window& window, std::string headingKey,
                            float height) {
  Platform::LayoutRect& main = *card.main;
  const float oldHeight = main.sizeDelta.y;
  // Worked out from the old height and border before either changes; both lines below depend on
  // it.
  const float contentHeight = oldHeight * (1 - 2 * window.BorderHeightPercentage);
  main.sizeDelta.y = oldHeight + height;
  // A card of 1000 with borders of 0.2 has a content of 600. A heading of 100 makes the card 1100
  // and the border 500 / 2200, which still leaves 600.
  window.BorderHeightPercentage = (main.sizeDelta.y - contentHeight) / (2 * main.sizeDelta.y);
  // The content is placed with its pivot on the card's centre: a pivot above the content's
  // middle moves it down by half the heading's height.
  if (contentHeight > 0) card.content->pivot.y = 0.5f + height * 0.5f / contentHeight;

  HeaderParts parts;
  Platform::SceneObject& cardObject = main.Owner();
  constexpr float kClose = 80;
  constexpr float kInset = 22;
  // Each side gives up 80 + 2 * 22 = 124 units. The button and its inset take 102 of them on the
  // right, and the equal space on the left keeps the heading centred on the card.
  parts.heading = &AddLabel(cardObject, "Heading",
                            {.rect = {{0, 1},
                                      {1, 1},
                                      {0.5f, 1},
                                      {0, -kInset - 8},
                                      {-2 * (kClose + 2 * kInset), height - kInset - 8}},
                             .fontSize = 48,
                             .minFontSize = 24,
                             .color = Palette::Ink});
  parts.heading->enableWordWrapping = false;
  // Belongs to the card and not to the content, so resizing the content leaves it in its corner.
  ButtonParts close = AddButton(cardObject, "CloseButton",
                                {.rect = RectSpec::At({1, 1}, {kClose, kClose}, {-kInset, -kInset}),
                                 .kind = ButtonKind::Secondary,
                                 .icon = "close",
                                 .withLabel = false});
  parts.close = close.button;
  // The header's OnStart reads these fields to write the caption and attach the close handler, so
  // all of them are filled in here.
  auto& header = card.root->AddComponent<WindowHeader>();
  header.TargetWindow = &window;
  header.HeadingTMP = parts.heading;
  header.CloseButton = close.button;
  header.HeadingKey = std::move(headingKey);
  parts.header = &header;
  return parts;
}

Platform::Image& AddTable(Platform::SceneObject& root) {
  // Starts with the evening felt; TableFelt puts the chosen colour in its place on its first
  // update.
  Platform::Image& felt = AddImage(root, "Table", {.sprite = "table_background"});
  felt.Owner().AddComponent<TableFelt>().Felt = &felt;
  // The felt runs under the system's strips too; only the controls keep out of them.
  felt.Owner().AddComponent<Platform::ScreenBleed>();
  return felt;
}

}  // namespace Utilities::UI::Kit
