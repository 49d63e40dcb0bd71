/*
 * Builds the menu scene in code: the table, the main panel, the browser of saved puzzles and the
 * settings card, then an Application object that ties them together. Each builder makes its
 * objects through the kit and stores references to them in the fields of the UI component it
 * returns, which BuildScene hands to the view. The browser's pages are not made at once; nested
 * templates build a page, its rows and their elements when one is instantiated. Both cards start
 * hidden, and a shape component followed by a fit component settles their size, so the card
 * measures below are starting values.
 */
#include "scenes/menu/menu_layout.h"

#include <vector>

#include "platform/device/links.h"
#include "platform/device/vibration.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/row_layout.h"
#include "scenes/menu/application.h"
#include "scenes/menu/ui/browser_shape.h"
#include "scenes/menu/ui/button_emphasis.h"
#include "scenes/menu/ui/fit_to_screen.h"
#include "scenes/menu/ui/settings_shape.h"
#include "scenes/menu/ui/shown_with.h"
#include "scenes/menu/ui/table_pieces.h"
#include "utilities/accessibility/focus_reader.h"
#include "utilities/localization/text_key.h"
#include "utilities/notifications/notification_layout.h"
#include "utilities/ui_kit/services_with_notice.h"
#include "utilities/ui_kit/table_felt.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Scenes::Menu {
namespace {

namespace Kit = ::Utilities::UI::Kit;
using Kit::RectSpec;
using Platform::SceneObject;
using Platform::TextLabel;
using Platform::Vector2;
using ::Utilities::Localization::TextKey;
using LabelRef = Platform::Ref<TextLabel>;

// Design sizes, in layout units (1080 along the screen's short side).
constexpr Vector2 kPanel{1100, 880};
constexpr Vector2 kMenuButton{580, 104};
constexpr float kMenuButtonGap = 22;
constexpr Vector2 kEntry{400, 460};
constexpr float kEntryGap = 36;
constexpr float kRowGap = 24;
// Three entries and two gaps by two entries and one gap: 3 * 400 + 2 * 36 = 1272 wide and 2 * 460
// + 24 = 944 high. BrowserShape reaches the same size from the same measures when it lays out two
// rows of three.
constexpr Vector2 kPage{3 * kEntry.x + 2 * kEntryGap, 2 * kEntry.y + kRowGap};
constexpr float kPagingButton = 96;
constexpr float kPagingMargin = 30;
// Each side of the page holds a paging button with a margin on both sides of it, 30 + 96 + 30 =
// 156, so the card is 1272 + 312 = 1584 wide. The extra 44 units of height leave 22 above and
// below the page.
constexpr Vector2 kBrowser{kPage.x + 2 * (kPagingButton + 2 * kPagingMargin), kPage.y + 44};
constexpr Vector2 kSettings{980, 936};
// The width of a column of the settings' rows.
constexpr float kSettingsColumn = 820;

// Windows start hidden, so the frames before the view's first switch never flash them.
void StartHidden(Platform::PanelGroup& group) {
  // Alpha alone would leave an unseen window taking input; the other two flags keep it from
  // reacting and from blocking taps meant for the menu beneath it.
  group.alpha = 0;
  group.interactable = false;
  group.blocksInput = false;
}

// A small switch in the top-right corner that fills the screen with the page, shown with the
// menu's panel; the page's tap listener finds it by its name.
void BuildFullscreenButton(SceneObject& screen, const UI::Menu& menu) {
  SceneObject& corner = Kit::AddObject(screen, "FullscreenCorner");
  // The corner hangs from the screen and not from the panel, so the button keeps to the screen's
  // edge; this link ties its visibility to the panel's object.
  corner.AddComponent<UI::ShownWith>().Target = &menu.Owner();
  Kit::AddButton(corner, "FullscreenButton",
                 {.rect = RectSpec::At({1, 1}, {96, 96}, {-28, -28}),
                  .kind = Kit::ButtonKind::Round,
                  .icon = "fullscreen",
                  .withLabel = false});
}

UI::Menu& BuildMenuPanel(SceneObject& parent) {
  SceneObject& panel = Kit::AddObject(parent, "Menu", RectSpec::At({0.5f, 0.5f}, kPanel));
  auto& menu = panel.AddComponent<UI::Menu>();
  menu.TitleTMP = &Kit::AddLabel(panel, "Title",
                                 {.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}},
                                  .fontSize = 150,
                                  .minFontSize = 48,
                                  .color = Kit::Palette::Cream});
  menu.TitleTMP->enableWordWrapping = false;
  menu.TitleTMP->Owner().AddComponent<Kit::TextOnTable>().Label = menu.TitleTMP;

  // Five buttons and four gaps take 5 * 104 + 4 * 22 = 608 units. Starting 250 below the panel's
  // top, 50 clear of the title, the column ends at 858 of the panel's 880, so a sixth button would
  // need a taller panel.
  SceneObject& column = Kit::AddObject(panel, "Buttons",
                                       {{0.5f, 1},
                                        {0.5f, 1},
                                        {0.5f, 1},
                                        {0, -250},
                                        {kMenuButton.x, 5 * kMenuButton.y + 4 * kMenuButtonGap}});
  auto& rows = column.AddComponent<Platform::RowLayout>();
  rows.axis = Platform::Axis::Vertical;
  rows.spacing = kMenuButtonGap;
  rows.childAlignment = Platform::ChildAlignment::MiddleCenter;
  struct Entry {
    const char* name;
    Kit::ButtonKind kind;
    const char* icon;
    // References to the menu's own fields, so that the loop below fills them in as it makes each
    // button.
    Platform::Ref<Platform::Button>& button;
    LabelRef& label;
  };
  Entry entries[] = {
      {"Continue", Kit::ButtonKind::Primary, "play", menu.ContinueBtn, menu.ContinueTMP},
      {"New", Kit::ButtonKind::Secondary, "image", menu.NewBtn, menu.NewTMP},
      {"Load", Kit::ButtonKind::Secondary, "gallery", menu.LoadBtn, menu.LoadTMP},
      {"Settings", Kit::ButtonKind::Secondary, "settings", menu.SettingsBtn, menu.SettingsTMP},
      {"Quit", Kit::ButtonKind::Secondary, "close", menu.QuitBtn, menu.QuitTMP},
  };
  for (Entry& e : entries) {
    Kit::ButtonParts parts = Kit::AddButton(
        column, e.name,
        {.rect = RectSpec::At({0.5f, 1}, kMenuButton), .kind = e.kind, .icon = e.icon});
    e.button = parts.button;
    e.label = parts.label;
  }
  // With no puzzle to continue, the new button leads.
  SceneObject& newButton = menu.NewBtn->Owner();
  auto& emphasis = newButton.AddComponent<UI::ButtonEmphasis>();
  emphasis.WhileHidden = &menu.ContinueBtn->Owner();
  emphasis.Face = menu.NewBtn->targetImage;
  // Edge and outline are found by their position among the button's children, so a change in the
  // order in which the kit builds them would recolour the wrong image here.
  emphasis.Edge = newButton.Child(0).GetComponent<Platform::Image>();
  emphasis.Outline = menu.NewBtn->content->Child(1).GetComponent<Platform::Image>();

  // The title keeps its own size; the five captions share one.
  auto& brain = panel.AddComponent<::Utilities::Localization::TMPBrain>();
  brain.Texts = std::vector<LabelRef>{menu.ContinueTMP, menu.NewTMP, menu.LoadTMP, menu.SettingsTMP,
                                      menu.QuitTMP};
  menu.TMPBrain = &brain;
  return menu;
}

// One entry: title, picture, difficulty and best time, and the play and delete buttons.
UI::LoadElement& BuildElement(SceneObject& parent,
                              Platform::Ref<Utilities::PicturePreviews> previews) {
  SceneObject& root = Kit::AddObject(parent, "Element");
  auto& element = root.AddComponent<UI::LoadElement>();
  element.Previews = previews;
  Kit::AddImage(root, "Back", {.sprite = "card", .color = Kit::Palette::Ink.WithAlpha(0.07f)});
  element.TitleTMP = &Kit::AddLabel(root, "Title",
                                    {.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-28, 54}},
                                     .fontSize = 34,
                                     .minFontSize = 18,
                                     .color = Kit::Palette::Ink});
  element.TitleTMP->enableWordWrapping = false;
  SceneObject& frame =
      Kit::AddObject(root, "Picture", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -70}, {338, 228}});
  Kit::AddImage(frame, "Frame", {.sprite = "card", .color = Kit::Palette::Ink.WithAlpha(0.18f)});
  // An inset of 4 inside the 338 by 228 frame leaves 330 by 220, a 3:2 area. A picture of another
  // shape keeps its proportions and shows the frame's tint beside it.
  element.PreviewImage =
      &Kit::AddImage(frame, "Preview", {.rect = RectSpec::Fill(4), .preserveAspect = true});
  element.PlaceholderImage = &Kit::AddImage(frame, "Placeholder",
                                            {.rect = RectSpec::At({0.5f, 0.5f}, {72, 72}),
                                             .sprite = "image",
                                             .color = Kit::Palette::InkSecondary.WithAlpha(0.5f),
                                             .preserveAspect = true});
  // Only the drawing is switched off: the object stays active, and the element can turn the icon
  // on through the reference it holds.
  element.PlaceholderImage->SetDrawEnabled(false);

  SceneObject& info =
      Kit::AddObject(root, "Info", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 112}, {-28, 48}});
  element.DifficultyTMP = &Kit::AddLabel(info, "Difficulty",
                                         {.rect = {{0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}},
                                          .fontSize = 30,
                                          .minFontSize = 16,
                                          .align = Platform::HorizontalAlignment::Left,
                                          .color = Kit::Palette::InkSecondary});
  Kit::AddImage(info, "TimeIcon",
                {.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {12, 0}, {36, 36}},
                 .sprite = "timer",
                 .color = Kit::Palette::InkSecondary,
                 .preserveAspect = true});
  // The info line is 372 wide, so each half has 186. The timer icon covers 12 to 48 from the
  // middle, and taking 56 off the score's width leaves it 130 units, starting 8 past the icon.
  element.ScoreTMP = &Kit::AddLabel(info, "Score",
                                    {.rect = {{0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {-56, 0}},
                                     .fontSize = 30,
                                     .minFontSize = 16,
                                     .align = Platform::HorizontalAlignment::Right,
                                     .color = Kit::Palette::InkSecondary});

  auto play = Kit::AddButton(root, "LoadButton",
                             {.rect = {{0, 0}, {0, 0}, {0, 0}, {14, 16}, {266, 88}},
                              .kind = Kit::ButtonKind::Primary,
                              .icon = "play",
                              .withLabel = false});
  element.LoadButton = play.button;
  auto remove = Kit::AddButton(root, "DeleteButton",
                               {.rect = {{1, 0}, {1, 0}, {1, 0}, {-14, 16}, {88, 88}},
                                .kind = Kit::ButtonKind::Destructive,
                                .icon = "delete",
                                .withLabel = false});
  element.DeleteButton = remove.button;

  auto& brain = root.AddComponent<::Utilities::Localization::TMPBrain>();
  brain.Texts = std::vector<LabelRef>{element.TitleTMP, element.DifficultyTMP, element.ScoreTMP};
  element.TMPBrain = &brain;
  return element;
}

// The slots sit at -436, 0 and 436, so their outer edges are 1272 apart, the page's width. These
// are the places for three entries in a line; BrowserShape moves the slots when it needs others.
UI::LoadRow& BuildRow(SceneObject& parent, Platform::Template<UI::LoadElement> elementTemplate) {
  SceneObject& root = Kit::AddObject(parent, "Row");
  auto& row = root.AddComponent<UI::LoadRow>();
  const float pitch = kEntry.x + kEntryGap;
  row.Item1RT = &Kit::AddObject(root, "Item1", RectSpec::At({0.5f, 0.5f}, kEntry, {-pitch, 0}));
  row.Item2RT = &Kit::AddObject(root, "Item2", RectSpec::At({0.5f, 0.5f}, kEntry));
  row.Item3RT = &Kit::AddObject(root, "Item3", RectSpec::At({0.5f, 0.5f}, kEntry, {pitch, 0}));
  row.LoadElementTemplate = std::move(elementTemplate);
  return row;
}

// The rows hang from the page's top and bottom edges, so the gap between them is what remains: 944
// - 2 * 460 = 24. On a taller page they move apart with its edges, which PlaceEntries allows for
// when it places the slots.
UI::LoadPage& BuildPage(SceneObject& parent, Platform::Template<UI::LoadRow> rowTemplate) {
  SceneObject& root = Kit::AddObject(parent, "Page");
  auto& page = root.AddComponent<UI::LoadPage>();
  page.Row1RT = &Kit::AddObject(root, "Row1", RectSpec::At({0.5f, 1}, {kPage.x, kEntry.y}));
  page.Row2RT = &Kit::AddObject(root, "Row2", RectSpec::At({0.5f, 0}, {kPage.x, kEntry.y}));
  page.RowTemplate = std::move(rowTemplate);
  return page;
}

UI::Load& BuildBrowser(SceneObject& parent) {
  Kit::CardParts card = Kit::AddCard(parent, "Load", kBrowser);
  StartHidden(*card.group);
  // The borders are fractions of the card: 156 / 1584, about 0.098, across and 22 / 988, about
  // 0.022, down. Deriving them from the two sizes keeps the content area equal to the page.
  auto& window = Kit::AddWindow<UI::Load>(card, (kBrowser.x - kPage.x) * 0.5f / kBrowser.x,
                                          (kBrowser.y - kPage.y) * 0.5f / kBrowser.y);
  Kit::AddWindowHeader(card, window, std::string(TextKey::LOAD));
  auto& previews = card.root->AddComponent<Utilities::PicturePreviews>();
  window.Previews = &previews;
  window.ItemsContentRT = &Kit::AddObject(card.content->Owner(), "Items");

  // The paging buttons go on the card itself, since the content area is only as wide as the page
  // and has no room beside it.
  SceneObject& cardObject = card.main->Owner();
  auto previous = Kit::AddButton(
      cardObject, "PreviousPage",
      {.rect = RectSpec::At({0, 0.5f}, {kPagingButton, kPagingButton}, {kPagingMargin, 0}),
       .kind = Kit::ButtonKind::Round,
       .icon = "arrow_left",
       .withLabel = false});
  auto next = Kit::AddButton(
      cardObject, "NextPage",
      {.rect = RectSpec::At({1, 0.5f}, {kPagingButton, kPagingButton}, {-kPagingMargin, 0}),
       .kind = Kit::ButtonKind::Round,
       .icon = "arrow_right",
       .withLabel = false});
  window.PreviousPageButton = previous.button;
  window.NextPageButton = next.button;

  // With nothing saved, the card says so and offers the first puzzle.
  SceneObject& empty = Kit::AddObject(card.content->Owner(), "Empty",
                                      RectSpec::At({0.5f, 0.5f}, {kMenuButton.x * 1.6f, 300}));
  // Load switches this object on when a refresh finds no puzzles and off otherwise. Its 300 units
  // hold the line's 120 at the top and the button's 104 at the bottom, 76 apart.
  window.EmptyRT = &empty;
  window.EmptyTMP = &Kit::AddLabel(empty, "Line",
                                   {.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}},
                                    .fontSize = 40,
                                    .minFontSize = 20,
                                    .color = Kit::Palette::Ink});
  auto create = Kit::AddButton(empty, "NewButton",
                               {.rect = RectSpec::At({0.5f, 0}, kMenuButton),
                                .kind = Kit::ButtonKind::Primary,
                                .icon = "image"});
  window.NewButton = create.button;
  window.NewTMP = create.label;

  // The templates are used after this function returns, so the chain captures by value: the
  // element template keeps this reference, the row template a copy of the element template, and
  // the page template a copy of the row template.
  Platform::Ref<Utilities::PicturePreviews> previewsRef = &previews;
  Platform::Template<UI::LoadElement> elementTemplate(
      [previewsRef](SceneObject& p) -> UI::LoadElement& { return BuildElement(p, previewsRef); });
  Platform::Template<UI::LoadRow> rowTemplate(
      [elementTemplate](SceneObject& p) -> UI::LoadRow& { return BuildRow(p, elementTemplate); });
  window.LoadPageTemplate = Platform::Template<UI::LoadPage>(
      [rowTemplate](SceneObject& p) -> UI::LoadPage& { return BuildPage(p, rowTemplate); });

  // Shaped first, then fitted: the fit scales the card as shaped.
  auto& shape = card.root->AddComponent<UI::BrowserShape>();
  shape.Window = &window;
  shape.Entry = kEntry;
  shape.EntryGap = kEntryGap;
  shape.RowGap = kRowGap;
  shape.Sides = kPagingButton + 2 * kPagingMargin;
  auto& fit = card.root->AddComponent<UI::FitToScreen>();
  fit.Target = &cardObject;
  // Both components must reckon with one margin; otherwise the shape would choose an arrangement
  // by a scale other than the one the fit applies.
  shape.Margin = fit.Margin;
  return window;
}

// The table colours as swatches in a row under their caption, one always chosen: each a tile
// of its felt in a thin rim (the light one stays visible on the card), framed in amber when
// chosen.
template <class Caption>
SceneObject& BuildTableChoice(SceneObject& line, UI::Settings& window, Caption& caption) {
  // The caption takes the top 64 of the row's 176 units and the swatches the bottom 96, which
  // leaves 16 between them. The zero holds back no width at the caption's right.
  window.TableColourLabel = &caption(line, "palette", {0, 64});
  constexpr float kSwatch = 96, kSwatchPitch = 128;
  constexpr int kCount = ::Utilities::Preferences::kTableColours;
  // With four colours the strip is 96 + 3 * 128 = 480 wide. A chosen frame reaches 8 past its
  // swatch, well within the 32 between neighbours.
  SceneObject& swatches = Kit::AddObject(
      line, "Swatches",
      RectSpec::At({1, 0}, {kSwatch + (kCount - 1) * kSwatchPitch, kSwatch}, {0, 0}));
  auto& group = swatches.AddComponent<Platform::ToggleGroup>();
  // One index picks the name, the palette entry and the place in TableSwatches, so the three must
  // keep the same order. A larger kTableColours without more names here would leave null pointers
  // at the end of the array.
  const char* names[kCount] = {"TableEvening", "TableForest", "TableWine", "TableMist"};
  for (int i = 0; i < kCount; ++i) {
    SceneObject& swatch = Kit::AddObject(
        swatches, names[i],
        RectSpec::At({0, 0.5f}, {kSwatch, kSwatch}, {static_cast<float>(i) * kSwatchPitch, 0}));
    // Behind the swatch, an amber frame shows the chosen one.
    Platform::Image& chosen =
        Kit::AddImage(swatch, "Chosen",
                      {.rect = RectSpec::Fill(-8), .sprite = "chip", .color = Kit::Palette::Amber});
    // Of the swatch's three images, this is the one set to catch taps. It covers the whole tile,
    // and the felt's inset of 3 leaves its edge showing.
    Kit::AddImage(
        swatch, "Rim",
        {.sprite = "chip", .color = Kit::Palette::Ink.WithAlpha(0.35f), .raycastTarget = true});
    Kit::AddImage(
        swatch, "Felt",
        {.rect = RectSpec::Fill(3), .sprite = "chip", .color = Kit::Palette::Tables[i].top});
    auto& toggle = swatch.AddComponent<Platform::Toggle>();
    toggle.graphic = &chosen;
    // The first swatch starts chosen, so the group has one from the outset. Setting it without
    // notifying keeps the building of the window from passing for a player's choice.
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.SetGroup(&group);
    window.TableSwatches.push_back(&toggle);
  }
  return line;
}

// Builds the settings card row by row, with lambdas that write each label and control straight
// into the window's fields. Borders of 0.08 leave 980 * 0.84 = 823 units across, just enough for
// one column of 820.
UI::Settings& BuildSettings(SceneObject& parent) {
  Kit::CardParts card = Kit::AddCard(parent, "Settings", kSettings);
  StartHidden(*card.group);
  auto& window = Kit::AddWindow<UI::Settings>(card, 0.08f, 0.1f);
  Kit::AddWindowHeader(card, window, std::string(TextKey::SETTINGS));
  SceneObject& content = card.content->Owner();
  // Here size.x is the width kept free at the right for a control and size.y the height of the
  // band at the row's top. For a switch row, {150, 96} centres icon and text 48 down, starts the
  // text at 76 and leaves it 820 - 76 - 150 = 594 units.
  auto caption = [&](SceneObject& line, const char* icon, Vector2 size) -> TextLabel& {
    Kit::AddImage(line, "Icon",
                  {.rect = {{0, 1}, {0, 1}, {0, 0.5f}, {0, -size.y * 0.5f}, {52, 52}},
                   .sprite = icon,
                   .color = Kit::Palette::Ink,
                   .preserveAspect = true});
    TextLabel& label = Kit::AddLabel(
        line, "Caption",
        {.rect = {{0, 1}, {1, 1}, {0, 0.5f}, {76, -size.y * 0.5f}, {-76 - size.x, size.y}},
         .fontSize = 40,
         .minFontSize = 18,
         .align = Platform::HorizontalAlignment::Left,
         .color = Kit::Palette::Ink});
    label.enableWordWrapping = false;
    return label;
  };
  // Every row is placed by the card's shape; here each gets its height.
  auto addRow = [&](const char* name, float height) -> SceneObject& {
    return Kit::AddObject(content, name,
                          {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {kSettingsColumn, height}});
  };
  auto switchRow = [&](const char* name, const char* icon, LabelRef& label,
                       Platform::Ref<Platform::Toggle>& toggle) -> SceneObject& {
    SceneObject& line = addRow(name, 96);
    label = &caption(line, icon, {150, 96});
    toggle = &Kit::AddSwitch(line, "Switch", RectSpec::At({1, 0.5f}, {128, 68}));
    return line;
  };
  auto sliderRow = [&](const char* name, const char* icon, LabelRef& label,
                       Platform::Ref<Platform::Slider>& slider) -> SceneObject& {
    SceneObject& line = addRow(name, 170);
    label = &caption(line, icon, {0, 80});
    // The slider stands 6 above the row's bottom and is 72 high, so in a row of 170 it begins 92
    // down, 12 below the caption's band of 80.
    slider = &Kit::AddSlider(line, "Slider", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-56, 72}});
    return line;
  };
  std::vector<Platform::Ref<SceneObject>> rows;
  rows.emplace_back(&switchRow("TimerRow", "timer", window.ShowTimerLabel, window.ShowTimeToggle));
  rows.emplace_back(
      &sliderRow("MusicRow", "music", window.MusicVolumeLabel, window.MusicVolumeSlider));
  rows.emplace_back(&sliderRow("SoundRow", "sound", window.SFXVolumeLabel, window.SFXVolumeSlider));
  rows.emplace_back(&BuildTableChoice(addRow("TableRow", 176), window, caption));
  // Four rows so far: this index tells the shape where the second group begins. A row meant for
  // the first group has to be added above this line.
  const std::size_t split = rows.size();
  // The play choices, switches like the timer's.
  rows.emplace_back(&switchRow("LargerPuzzlesRow", "grid", window.LargerPuzzlesLabel,
                               window.LargerPuzzlesToggle));
  rows.emplace_back(
      &switchRow("LargeTrayRow", "tray", window.LargeTrayLabel, window.LargeTrayToggle));
  rows.emplace_back(
      &switchRow("ReduceMotionRow", "motion", window.ReduceMotionLabel, window.ReduceMotionToggle));
  rows.emplace_back(
      &switchRow("TrayOnLeftRow", "arrow_left", window.TrayOnLeftLabel, window.TrayOnLeftToggle));
  // A vibration switch only where something can vibrate: elsewhere it would do nothing.
  SceneObject& vibration =
      switchRow("VibrationRow", "vibration", window.VibrationLabel, window.VibrationToggle);
  // An inactive row is still built and listed with the others, so the window's label and toggle
  // references are set on every device.
  vibration.SetActive(Platform::Vibration::Available());
  rows.emplace_back(&vibration);
  card.brain->Texts = std::vector<LabelRef>{
      window.ShowTimerLabel,    window.MusicVolumeLabel,   window.SFXVolumeLabel,
      window.TableColourLabel,  window.LargerPuzzlesLabel, window.LargeTrayLabel,
      window.ReduceMotionLabel, window.TrayOnLeftLabel,    window.VibrationLabel};

  // Shaped first, then fitted: the fit scales the card as shaped.
  auto& shape = card.root->AddComponent<UI::SettingsShape>();
  shape.Window = &window;
  shape.Rows = std::move(rows);
  shape.Split = split;
  shape.Column = kSettingsColumn;
  auto& fit = card.root->AddComponent<UI::FitToScreen>();
  fit.Target = &card.main->Owner();
  return window;
}

}  // namespace

// Makes the objects from back to front: the table, then on one screen object the table pieces, the
// menu and the two cards, which therefore lie over what was made before them. The view is linked
// last, once its three windows exist.
void BuildScene(SceneObject& sceneRoot) {
  ::Utilities::UI::AddServicesWithNotice(sceneRoot);
  ::Utilities::Notifications::AddNotificationManager(sceneRoot);
  Kit::AddTable(sceneRoot);

  SceneObject& screen = Kit::AddObject(sceneRoot, "MenuScreen");
  UI::TablePieces::Build(screen);
  UI::Menu& menu = BuildMenuPanel(screen);
  if (Platform::Device::OffersFullscreen()) BuildFullscreenButton(screen, menu);
  UI::Load& load = BuildBrowser(screen);
  UI::Settings& settings = BuildSettings(screen);

  SceneObject& hub = sceneRoot.AddChild("Application");
  Application& application = hub.AddComponent<Application>();
  application.Model = &hub.AddComponent<Model>();
  View& view = hub.AddComponent<View>();
  view.Menu = &menu;
  view.Load = &load;
  view.Settings = &settings;
  application.View = &view;
  application.Controller = &hub.AddComponent<Controller>();
  ::Utilities::Accessibility::AddFocusReader(Platform::AddFocusNavigator(sceneRoot));
}

}  // namespace Scenes::Menu
