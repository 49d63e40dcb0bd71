/*
 * Builds the creation scene's objects in code and wires them together. AddWindow makes a window's
 * root, panel group and content area, AttachWindow adds the window component with its common
 * references, and the three window builders then fill the content and store each control in the
 * window's fields. BuildScene runs them in drawing order, lays the heading and the back button
 * over them, and ends with the hub object that joins the model, the view and the controller.
 * References can only be assigned once their targets exist, which decides much of the order inside
 * each function.
 */
#include "scenes/new/new_layout.h"

#include <filesystem>
#include <string>

#include "platform/device/assets.h"
#include "platform/gallery/picture_inbox.h"
#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text_input_field.h"
#include "platform/ui/toggle_group.h"
#include "scenes/new/application.h"
#include "scenes/new/ui/aspect_grid.h"
#include "scenes/new/ui/content_width_floor.h"
#include "scenes/new/ui/cropping_grid_image.h"
#include "scenes/new/ui/puzzle_size_toggle.h"
#include "utilities/accessibility/focus_reader.h"
#include "utilities/notifications/notification_layout.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/services_with_notice.h"
#include "utilities/ui_kit/table_felt.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Scenes::New {
namespace {

namespace Kit = ::Utilities::UI::Kit;
using Kit::RectSpec;
using Platform::SceneObject;
using Platform::Vector2;

// How far a window's card reaches beyond its content area.
constexpr float kCardPadding = 44;

// A window spread over the screen: its outer rectangle is the screen, its content area (the
// window sizes it from the outer one) is centred, and the card is drawn around the content.
struct WindowParts {
  // Plain pointers to objects and components that belong to the scene tree, null until AddWindow
  // fills them. The struct only carries them from one building step to the next.
  SceneObject* root = nullptr;
  Platform::PanelGroup* group = nullptr;
  ::Utilities::Localization::TMPBrain* brain = nullptr;
  SceneObject* content = nullptr;
};

WindowParts AddWindow(SceneObject& parent, const std::string& name, bool withCard) {
  WindowParts parts;
  parts.root = &Kit::AddObject(parent, name);
  parts.group = &parts.root->AddComponent<Platform::PanelGroup>();
  parts.brain = &parts.root->AddComponent<::Utilities::Localization::TMPBrain>();
  // This size is only a start, since the window sets its own from the rectangle that AttachWindow
  // hands it.
  parts.content = &Kit::AddObject(*parts.root, "Content", RectSpec::At({0.5f, 0.5f}, {1000, 600}));
  if (withCard) {
    // Added before the card so that it lies under it. Negative insets reach outwards: around a
    // content of 1000 x 600 the card is 1088 x 688, and the shadow, 18 further out on each side,
    // is 1124 x 724.
    Kit::AddImage(*parts.content, "Shadow",
                  {.rect = RectSpec::Fill(-kCardPadding - 18), .sprite = "card_shadow"});
    Kit::AddImage(*parts.content, "Card",
                  {.rect = RectSpec::Fill(-kCardPadding),
                   .sprite = "card",
                   .color = Kit::Palette::Card,
                   .raycastTarget = true});
  }
  return parts;
}

// Adds the window component and gives it what all three windows share. `main` is the rectangle the
// content is sized from: the window's own root for the image choice and the parameters, but the
// Pixels object for the crop. The brain's list of texts is left to the builders, because the
// labels do not exist yet.
template <class TWindow>
TWindow& AttachWindow(const WindowParts& parts, Platform::LayoutRect& main) {
  auto& window = parts.root->AddComponent<TWindow>();
  window.PanelGroup = parts.group;
  window.MainRT = &main;
  window.ContentRT = &parts.content->Rect();
  window.TMPBrain = parts.brain;
  // Starting values that a builder may replace after this call, as BuildParameters does with the
  // height.
  window.BorderWidthPercentage = 0.2f;
  window.BorderHeightPercentage = 0.2f;
  return window;
}

// The image choice and the parameters keep their content wide enough on 4:3 screens.
void KeepContentWide(const WindowParts& parts, ::Utilities::UI::Window& window) {
  auto& floor = parts.root->AddComponent<UI::ContentWidthFloor>();
  floor.Window = &window;
  // The number is copied, not followed: a builder that wants another border width has to set it on
  // the window before calling KeepContentWide.
  floor.BorderWidthPercentage = window.BorderWidthPercentage;
}

// Builds one tile of the image choice. The shadow hangs on the tile itself, while the mat and the
// picture hang under Content, the part handed to the button as its content, so the shadow is not
// part of what the button treats as pressed. The tile gets no rectangle of its own here, as it is
// a cell of the AspectGrid.
UI::PresetPuzzle& BuildPreset(SceneObject& grid, int number) {
  SceneObject& tile = Kit::AddObject(grid, "Preset" + std::to_string(number));
  // Ten units larger than the tile both ways and moved down by five, so it shows 5 units at the
  // left and right, 10 below and none above.
  Kit::AddImage(tile, "Shadow",
                {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -5}, {10, 10}},
                 .sprite = "chip",
                 .color = Platform::Color{0, 0, 0, 0.22f}});
  SceneObject& content = Kit::AddObject(tile, "Content");
  Kit::AddImage(
      content, "Mat",
      {.rect = RectSpec::Fill(-6), .sprite = "chip", .color = Kit::Palette::Ink.WithAlpha(0.18f)});
  Platform::Image& picture = Kit::AddImage(content, "Picture", {.raycastTarget = true});
  auto& button = tile.AddComponent<Platform::Button>();
  button.targetImage = &picture;
  button.content = &content;
  button.pressedOffset = 4;
  button.pressedColor = {0.85f, 0.85f, 0.85f, 1};
  auto& preset = tile.AddComponent<UI::PresetPuzzle>();
  preset.Button = &button;
  preset.Image = &picture;
  const std::string name = "presets/preset_" + std::to_string(number) + ".png";
  preset.PicturePath = Platform::AssetPath(name);
  preset.PreviewPath = Platform::AssetPath("presets/preview_" + std::to_string(number) + ".png");
  // A missing picture does not stop the scene from being built: the tile is made all the same, and
  // the log names the file.
  if (!std::filesystem::exists(preset.PicturePath)) {
    // Where assets stream in, the preset takes presses once its files are there.
    if (!Platform::AssetsMayArrive()) Platform::Log::Warning("Missing preset picture " + name);
    // Switched off instead of left out, so the window still gets a preset for each of its six
    // fields.
    button.interactable = false;
  }
  return preset;
}

UI::SelectImage& BuildSelectImage(SceneObject& root) {
  WindowParts parts = AddWindow(root, "SelectImage", true);
  auto& window = AttachWindow<UI::SelectImage>(parts, parts.root->Rect());
  KeepContentWide(parts, window);
  SceneObject& content = *parts.content;

  // Sixty up and 120 shorter keeps the grid's top at the content's top and leaves a band of 120
  // units below it for the gallery button, which is 96 high. In a content 600 high the grid runs
  // from 120 to 600.
  SceneObject& grid =
      Kit::AddObject(content, "Presets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 60}, {0, -120}});
  auto& layout = grid.AddComponent<UI::AspectGrid>();
  layout.columns = 3;
  layout.rows = 2;
  // The same 3:2 shape as the crop frame (960 x 640) and the parameters' preview (405 x 270). A
  // change here alone would make the choice and the later steps show a picture differently.
  layout.aspect = 1.5f;
  layout.spacing = 28;
  // The addresses of the window's named fields in the order of the file numbers, so index 0
  // receives preset_1.png and index 5 preset_6.png.
  Platform::Ref<UI::PresetPuzzle>* presets[6] = {&window.Preset1, &window.Preset2, &window.Preset3,
                                                 &window.Preset4, &window.Preset5, &window.Preset6};
  for (int i = 0; i < 6; ++i)
    *presets[i] = &BuildPreset(grid, i + 1);

  auto gallery = Kit::AddButton(content, "SelectImageButton",
                                {.rect = RectSpec::At({0.5f, 0}, {600, 96}),
                                 .kind = Kit::ButtonKind::Secondary,
                                 .icon = "gallery"});
  window.SelectImageBtn = gallery.button;
  window.SelectImageTMP = gallery.label;

  // Filled last, because the label in the list is made together with the button above.
  parts.brain->Texts = std::vector<Platform::Ref<Platform::TextLabel>>{window.SelectImageTMP};
  return window;
}

// A solid strip of the frame's outline or of the veil around it, in screen pixels.
void AddStrip(SceneObject& frame, const std::string& name, const RectSpec& rect,
              Platform::Color color) {
  Kit::AddImage(frame, name, {.rect = rect, .color = color});
}

// Builds the crop window, which works in two units. The content, with the frame and the picture,
// hangs under Pixels and counts in screen pixels, while the buttons hang on the root and count in
// layout units like the other windows. A new control belongs under the root, and anything that
// must line up with the picture belongs under the frame.
UI::CroppingGrid& BuildCroppingGrid(SceneObject& root) {
  WindowParts parts = AddWindow(root, "CroppingGrid", false);
  SceneObject& pixels =
      Kit::AddObject(*parts.root, "Pixels", RectSpec::At({0.5f, 0.5f}, {1920, 1080}));
  // AddWindow put the content under the root; moving it here gives everything inside it the units
  // of Pixels. AttachWindow below is then given that same rectangle to size the content from.
  parts.content->SetParent(pixels);
  auto& window = AttachWindow<UI::CroppingGrid>(parts, pixels.Rect());
  window.PixelRT = &pixels.Rect();

  SceneObject& frame =
      Kit::AddObject(*parts.content, "Frame", RectSpec::At({0.5f, 0.5f}, {960, 640}));
  window.CroppingFrameRT = &frame.Rect();
  // A child of the frame, so its position counts from the frame's centre, and added before the
  // strips, so that the veil and the outline are drawn over it.
  SceneObject& picture = Kit::AddObject(frame, "Picture", RectSpec::At({0.5f, 0.5f}, {960, 640}));
  window.ImageRT = &picture.Rect();
  window.Image = &picture.AddComponent<Platform::Image>();
  picture.AddComponent<UI::CroppingGridImage>();

  // The picture outside the frame is dimmed, so the player sees what the puzzle leaves out.
  constexpr float kFar = 20000;
  const Platform::Color veil = Kit::Palette::Well.WithAlpha(0.72f);
  // The top and bottom strips reach 20000 beyond the frame on both sides and so cover the corners,
  // while the left and right ones are just as tall as the frame. The four therefore meet without
  // overlapping; where two see-through strips overlapped, the picture would look darker.
  AddStrip(frame, "VeilTop", {{0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {2 * kFar, kFar}}, veil);
  AddStrip(frame, "VeilBottom", {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {2 * kFar, kFar}}, veil);
  AddStrip(frame, "VeilLeft", {{0, 0}, {0, 1}, {1, 0.5f}, {0, 0}, {kFar, 0}}, veil);
  AddStrip(frame, "VeilRight", {{1, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {kFar, 0}}, veil);
  constexpr float kLine = 3;
  const Platform::Color line = Kit::Palette::Cream;
  AddStrip(frame, "LineTop", {{0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {2 * kLine, kLine}}, line);
  AddStrip(frame, "LineBottom", {{0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {2 * kLine, kLine}}, line);
  AddStrip(frame, "LineLeft", {{0, 0}, {0, 1}, {1, 0.5f}, {0, 0}, {kLine, 0}}, line);
  AddStrip(frame, "LineRight", {{1, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {kLine, 0}}, line);

  // The controls, in the scene's units, along the bottom under the frame.
  auto reduce = Kit::AddButton(*parts.root, "ReduceButton",
                               {.rect = RectSpec::At({0.5f, 0}, {104, 104}, {-340, 40}),
                                .kind = Kit::ButtonKind::Round,
                                .icon = "zoom_out",
                                .withLabel = false});
  // Counted from the middle of the screen, the row runs: fit from -700 to -400, zoom out from -392
  // to -288, confirm from -230 to 230, zoom in from 288 to 392. Only 8 units separate the first
  // two, so a wider fit button has to move left as well.
  auto validate = Kit::AddButton(*parts.root, "ValidateButton",
                                 {.rect = RectSpec::At({0.5f, 0}, {460, 104}, {0, 40}),
                                  .kind = Kit::ButtonKind::Primary,
                                  .icon = "check"});
  auto augment = Kit::AddButton(*parts.root, "AugmentButton",
                                {.rect = RectSpec::At({0.5f, 0}, {104, 104}, {340, 40}),
                                 .kind = Kit::ButtonKind::Round,
                                 .icon = "zoom_in",
                                 .withLabel = false});
  // The whole photo at once, left of the zoom-out button.
  // As wide as its longest caption needs at the size of the confirm button's.
  auto fit = Kit::AddButton(*parts.root, "FitButton",
                            {.rect = RectSpec::At({0.5f, 0}, {300, 104}, {-550, 40}),
                             .kind = Kit::ButtonKind::Secondary});
  window.FitButton = fit.button;
  window.FitTMP = fit.label;
  window.ReduceButton = reduce.button;
  window.AugmentButton = augment.button;
  window.ValidateButton = validate.button;
  window.ValidateTMP = validate.label;
  parts.brain->Texts = std::vector<Platform::Ref<Platform::TextLabel>>{window.ValidateTMP};
  return window;
}

UI::PuzzleSizeToggle& BuildSizeToggle(SceneObject& row, Game::PuzzleSize size, int count,
                                      Platform::ToggleGroup& group) {
  const int index = static_cast<int>(size);
  // Each chip is anchored to its own share of the row. With seven sizes, index 2 spans 2/7 to 3/7,
  // about 0.286 to 0.429; with ten it spans 0.2 to 0.3. The index is the enumerator's value, so
  // the sizes have to count up from 0 without gaps. The cast keeps the division from being done in
  // whole numbers.
  const float left = static_cast<float>(index) / count;
  const float right = static_cast<float>(index + 1) / count;
  // Each chip gives up 7 units at either side, which leaves gaps of 14. The row made in
  // BuildParameters is 14 wider than the content to make up for this, so the outer chips end level
  // with the content's edges. The two numbers have to change together.
  SceneObject& chip = Kit::AddObject(row, "Size" + std::to_string(index),
                                     {{left, 0}, {right, 1}, {0.5f, 0.5f}, {0, 0}, {-14, 0}});
  Kit::AddImage(
      chip, "Back",
      {.sprite = "chip", .color = Kit::Palette::Ink.WithAlpha(0.08f), .raycastTarget = true});
  // Lies over Back and under the number. It is the toggle's graphic, so the chosen chip is the one
  // that shows amber.
  Platform::Image& on = Kit::AddImage(chip, "On", {.sprite = "chip", .color = Kit::Palette::Amber});
  auto& toggle = chip.AddComponent<Platform::Toggle>();
  toggle.graphic = &on;
  toggle.SetGroup(&group);
  auto& sizeToggle = chip.AddComponent<UI::PuzzleSizeToggle>();
  sizeToggle.Toggle = &toggle;
  sizeToggle.size = size;
  sizeToggle.Text =
      &Kit::AddLabel(chip, "Text",
                     {.rect = RectSpec::Fill(8),
                      .fontSize = 34,
                      .minFontSize = 14,
                      .text = std::to_string(Game::PuzzleSizeExtensions::GetNumberOfPieces(size))});
  // Keeps a number of several digits on one line in a narrow chip, as when ten sizes share the
  // row.
  sizeToggle.Text->enableWordWrapping = false;
  return sizeToggle;
}

// Builds the parameters window from the content's top downwards. The title field spans 48 to 140,
// the background switch 196 to 276, the turn switch 330 to 398 and the sizes 458 to 554. Their
// centres lie at 94, 236, 364 and 506, so the steps between them are 142, 128 and 142. The
// tightest, 128, is just above the 126 asked for below, so moving either switch towards the other
// breaks that rule. The start button is placed from the bottom edge instead.
UI::PuzzleParameters& BuildParameters(SceneObject& root) {
  WindowParts parts = AddWindow(root, "PuzzleParameters", true);
  auto& window = AttachWindow<UI::PuzzleParameters>(parts, parts.root->Rect());
  // Taller than the other windows: the title field, two switches, the sizes and the start button
  // stand one above another, each a finger's press (48 CSS px, some 126 units on a phone lying
  // down) from the next, centre to centre, so that each keeps an area of that size both ways on a
  // touch screen.
  window.BorderHeightPercentage = 0.175f;
  KeepContentWide(parts, window);
  SceneObject& content = *parts.content;
  const Platform::HorizontalAlignment left = Platform::HorizontalAlignment::Left;

  // The preview, top left, in the puzzle's shape.
  SceneObject& preview = Kit::AddObject(content, "Preview", RectSpec::At({0, 1}, {405, 270}));
  Kit::AddImage(preview, "Well", {.rect = RectSpec::Fill(-8), .sprite = "board_well"});
  // A picture that is not 3:2 is fitted inside the box undistorted, and the well shows beside it.
  window.PreviewImage = &Kit::AddImage(preview, "Picture", {.preserveAspect = true});

  // Beside it: the title field and the background switch.
  SceneObject& side =
      Kit::AddObject(content, "Side", {{0, 1}, {1, 1}, {0, 1}, {445, 0}, {-445, 270}});
  window.TitleTMP = &Kit::AddLabel(
      side, "TitleTMP",
      {.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 44}}, .fontSize = 32, .align = left});
  SceneObject& field =
      Kit::AddObject(side, "TitleField", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -48}, {0, 92}});
  Kit::AddImage(field, "Back", {.sprite = "pill", .color = Platform::kWhite});
  Kit::AddImage(
      field, "Outline",
      {.rect = RectSpec::Fill(-2), .sprite = "ring", .color = Kit::Palette::Ink.WithAlpha(0.25f)});
  // Reaches one unit further out than the plain outline and is drawn over it. The input field
  // receives it below as its focus ring.
  Platform::Image& focusRing =
      Kit::AddImage(field, "FocusRing",
                    {.rect = RectSpec::Fill(-3), .sprite = "ring", .color = Kit::Palette::Amber});
  SceneObject& textArea = Kit::AddObject(field, "Text", RectSpec::Fill());
  // Keeps the text clear of the pill's round ends: 64 less in width and 20 less in height, which
  // leaves 72 of the field's 92 units.
  textArea.Rect().sizeDelta = {-64, -20};
  window.InputTMP =
      &Kit::AddLabel(textArea, "InputTMP",
                     {.fontSize = 32, .minFontSize = 14, .align = left, .color = {1, 1, 1, 0.55f}});
  window.UserInputTMP =
      &Kit::AddLabel(textArea, "UserInputTMP", {.fontSize = 34, .autoSize = false, .align = left});
  // The typed title keeps its size of 34, unlike the placeholder, which may shrink to 14. A title
  // too long for the field is therefore cut short with an ellipsis instead of getting smaller.
  window.UserInputTMP->overflowMode = Platform::TextOverflow::Ellipsis;
  // The field itself lies over its images, so its caret is drawn above them.
  auto& input = Kit::AddObject(field, "TitleInput").AddComponent<Platform::TextInputField>();
  input.textComponent = window.UserInputTMP;
  input.placeholder = window.InputTMP;
  input.characterLimit = 40;
  input.focusRing = &focusRing;
  // How much of the title is used, under the field's right end while typing.
  input.limitLabel = &Kit::AddLabel(field, "Limit",
                                    {.rect = {{1, 0}, {1, 0}, {1, 1}, {-24, -4}, {160, 36}},
                                     .fontSize = 26,
                                     .minFontSize = 14,
                                     .autoSize = false,
                                     .align = Platform::HorizontalAlignment::Right,
                                     .color = Kit::Palette::InkSecondary});
  window.TitleInput = &input;

  SceneObject& background =
      Kit::AddObject(side, "ShowBackground", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -196}, {0, 80}});
  auto& backgroundSwitch = Kit::AddSwitch(background, "Toggle", RectSpec::At({0, 0.5f}, {120, 64}));
  // Agrees with the model, whose background choice starts as true. It is set without a
  // notification because this is no choice of the player's, and the hub that would carry it out is
  // only built later in BuildScene.
  backgroundSwitch.SetIsOnWithoutNotify(true);
  window.ShowBackgroundToggle = &backgroundSwitch;
  window.ShowBackgroundTMP = &Kit::AddLabel(
      background, "ShowBackgroundTMP",
      {.rect = {{0, 0}, {1, 1}, {0, 0.5f}, {148, 0}, {-148, 0}}, .fontSize = 32, .align = left});

  // The sizes: one group of seven chips (ten when the player asked for larger puzzles), the
  // puzzle's first size on; their heading under the preview, and beside it, under the side, the
  // switch that turns the pieces.
  window.NumberOfPiecesTMP = &Kit::AddLabel(
      content, "NumberOfPiecesTMP",
      {.rect = {{0, 1}, {0, 1}, {0, 1}, {0, -402}, {425, 48}}, .fontSize = 32, .align = left});
  // Shares the left edge of the side area: 445 is the preview's width of 405 and a gap of 40.
  // Taking the same 445 off the width keeps the right edge level with the content's, so a content
  // 1000 wide leaves 555 here.
  SceneObject& turn =
      Kit::AddObject(content, "TurnPieces", {{0, 1}, {1, 1}, {0, 1}, {445, -330}, {-445, 68}});
  window.TurnPiecesToggle = &Kit::AddSwitch(turn, "Toggle", RectSpec::At({0, 0.5f}, {120, 64}));
  window.TurnPiecesTMP = &Kit::AddLabel(
      turn, "TurnPiecesTMP",
      {.rect = {{0, 0}, {1, 1}, {0, 0.5f}, {148, 0}, {-148, 0}}, .fontSize = 32, .align = left});
  SceneObject& sizes =
      Kit::AddObject(content, "Sizes", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -458}, {14, 96}});
  auto& group = sizes.AddComponent<Platform::ToggleGroup>();
  // Read once while the scene is built, so a change of the preference shows the next time the
  // scene is made. The loop takes sizes from 0 upwards, which means the standard ones must be the
  // first enumerators.
  const int sizeCount = ::Utilities::Preferences::PreferencesStore::Current().largerPuzzles
                            ? Game::kPuzzleSizeCount
                            : Game::kStandardSizeCount;
  for (int i = 0; i < sizeCount; ++i) {
    UI::PuzzleSizeToggle& chip =
        BuildSizeToggle(sizes, static_cast<Game::PuzzleSize>(i), sizeCount, group);
    // XS is also the size the model starts with, so the chips and the model agree before the
    // player touches anything.
    if (chip.size == Game::PuzzleSize::XS) chip.Toggle->SetIsOnWithoutNotify(true);
  }

  auto start = Kit::AddButton(content, "StartGameBtn",
                              {.rect = RectSpec::At({0.5f, 0}, {520, 104}),
                               .kind = Kit::ButtonKind::Primary,
                               .icon = "play"});
  window.StartGameBtn = start.button;
  window.StartGameTMP = start.label;
  parts.brain->Texts = std::vector<Platform::Ref<Platform::TextLabel>>{
      window.TitleTMP, window.NumberOfPiecesTMP, window.ShowBackgroundTMP, window.TurnPiecesTMP,
      window.StartGameTMP};
  return window;
}

}  // namespace

// Builds the whole scene under `sceneRoot`. Objects added later are drawn over earlier ones, so
// the felt comes first, then the windows, then the heading and the back button. The hub comes
// after them because the view needs references to all of these.
void BuildScene(SceneObject& sceneRoot) {
  ::Utilities::UI::AddServicesWithNotice(sceneRoot);
  ::Utilities::Notifications::AddNotificationManager(sceneRoot);
  Kit::AddTable(sceneRoot);

  SceneObject& screen = Kit::AddObject(sceneRoot, "New");
  UI::SelectImage& selectImage = BuildSelectImage(screen);
  UI::CroppingGrid& croppingGrid = BuildCroppingGrid(screen);
  UI::PuzzleParameters& parameters = BuildParameters(screen);
  // Drawn after the windows: over the crop, the picture and its veil reach the screen's top.
  Platform::TextLabel& heading = Kit::AddLabel(
      screen, "Heading", {.rect = RectSpec::At({0.5f, 1}, {1100, 96}, {0, -24}), .fontSize = 52});
  heading.enableWordWrapping = false;
  // The heading stands on the felt in two of the windows but over the veiled photo in the third.
  // It is given the crop window to tell the two cases apart.
  auto& headingInk = heading.Owner().AddComponent<Kit::TextOnTable>();
  headingInk.Label = &heading;
  headingInk.Covering = &croppingGrid;
  // One button serves all three windows, so it hangs on the screen and not in any of them. Added
  // after them, it also stays above the crop's veil.
  auto toMenu = Kit::AddButton(screen, "ToMenuButton",
                               {.rect = RectSpec::At({0, 1}, {96, 96}, {28, -14}),
                                .kind = Kit::ButtonKind::Round,
                                .icon = "back",
                                .withLabel = false});

  SceneObject& hub = sceneRoot.AddChild("Application");
  Application& application = hub.AddComponent<Application>();
  Model& model = hub.AddComponent<Model>();
  View& view = hub.AddComponent<View>();
  view.ToMenuButton = toMenu.button;
  view.SelectImage = &selectImage;
  view.CroppingGrid = &croppingGrid;
  view.Parameters = &parameters;
  view.HeadingTMP = &heading;
  Controller& controller = hub.AddComponent<Controller>();
  // Controller::OnStart looks this reference up to install its handler and its rule for dropped
  // files, so it is assigned while the scene is still being built.
  controller.Inbox = &hub.AddComponent<Platform::Gallery::PictureInbox>();
  // The controller's handlers find the model and the view through these fields, not through the
  // objects above, so a part left out here would be unreachable for them.
  application.Model = &model;
  application.View = &view;
  application.Controller = &controller;
  ::Utilities::Accessibility::AddFocusReader(Platform::AddFocusNavigator(sceneRoot));
}

}  // namespace Scenes::New
