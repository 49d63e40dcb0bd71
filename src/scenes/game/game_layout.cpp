/*
 * Builds the whole play scene in code: the objects, their components, and the references between
 * them. BuildScene is the entry point; its helpers each add one part of the screen, and those for
 * the larger parts return the component that drives that part. References flow two ways: the play
 * layout collects the objects it has to place, while the model, view and controller, which sit
 * together on one object, receive the returned components at the end. The order in which siblings
 * are added matters throughout, because later ones are drawn over earlier ones. A reference can
 * therefore only be handed on after the helper that creates its target has run.
 */
#include "scenes/game/game_layout.h"

#include "platform/core/render_cache.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/screen_bleed.h"
#include "scenes/game/application.h"
#include "scenes/game/ui/board_zoom.h"
#include "scenes/game/ui/box_look.h"
#include "scenes/game/ui/caption_set.h"
#include "scenes/game/ui/chip_row.h"
#include "scenes/game/ui/piece_marks.h"
#include "scenes/game/ui/play_layout.h"
#include "scenes/game/ui/play_reader.h"
#include "scenes/game/ui/progress.h"
#include "scenes/game/ui/settings_layout.h"
#include "scenes/game/utilities/autoplay.h"
#include "utilities/accessibility/focus_reader.h"
#include "utilities/ads/ad_display_layout.h"
#include "utilities/localization/text_key.h"
#include "utilities/notifications/notification_layout.h"
#include "utilities/ui_kit/services_with_notice.h"
#include "utilities/ui_kit/table_felt.h"
#include "utilities/ui_kit/ui_kit.h"

namespace Scenes::Game {
namespace {

namespace Kit = ::Utilities::UI::Kit;
using Kit::RectSpec;
using Platform::SceneObject;
using Platform::Vector2;

// One piece: its shaped face (with a shadow while dragged) and the four edge masks, which
// shape the face when it is made and are not drawn themselves.
Objects::JigsawPiece& BuildPiece(SceneObject& parent) {
  // Anchored to the parent's top left corner, matching the Puzzle object, whose pivot is that same
  // corner. The pivot in the middle makes the piece's own position name its centre, so a rotation
  // turns it in place.
  SceneObject& root = Kit::AddObject(parent, "Piece", RectSpec::At({0, 1}, {100, 100}));
  root.Rect().pivot = {0.5f, 0.5f};
  auto& piece = root.AddComponent<Objects::JigsawPiece>();
  // While dragged, the piece draws whole over the tray, past the zoomed board's cut.
  auto& unclip = root.AddComponent<Platform::RectClip>();
  // Ends the cut that the board's viewport began. It has to start disabled: left on, it would let
  // a piece lying on the zoomed board draw past the frame.
  unclip.mode = Platform::RectClip::Mode::End;
  unclip.SetEnabled(false);
  piece.Unclip = &unclip;

  // Added before the face, so it is drawn beneath it. The rect stretches with the piece: at 100 by
  // 100 the shadow is 108 by 108, its centre 7 to the right and 10 down.
  SceneObject& shadowObject =
      Kit::AddObject(root, "Shadow", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {7, -10}, {8, 8}});
  auto& shadow = shadowObject.AddComponent<Objects::PieceFace>();
  shadow.color = Platform::Color{0, 0, 0, 0.35f};
  // The shadow takes no presses, which leaves hit testing to the face and its shape. Its drawing
  // is off until switched on through the piece's Shadow reference.
  shadow.raycastTarget = false;
  shadow.SetDrawEnabled(false);
  piece.Shadow = &shadow;

  auto& face = Kit::AddObject(root, "Image").AddComponent<Objects::PieceFace>();
  face.useSpriteMesh = true;  // a press hits only the piece's shape
  piece.Image = &face;

  // Added after the face and therefore drawn over it. As with the shadow, it must not take
  // presses, or its full rectangle would count as the piece.
  auto& light = Kit::AddObject(root, "Light").AddComponent<Platform::Image>();
  light.raycastTarget = false;
  light.SetDrawEnabled(false);
  piece.Light = &light;

  // The three arrays are read with the same index, so a change of order in one has to be made in
  // all. Side 1, for example, is "RightMask", turned by -90 and stored in piece.RightMask.
  const char* names[4] = {"TopMask", "RightMask", "BottomMask", "LeftMask"};
  const float turns[4] = {0, -90, 180, 90};  // each side's mask turned toward its side
  Platform::Ref<Platform::Image>* fields[4] = {&piece.TopMask, &piece.RightMask, &piece.BottomMask,
                                               &piece.LeftMask};
  for (int side = 0; side < 4; ++side) {
    SceneObject& mask = Kit::AddObject(root, names[side]);
    // The top mask stays unturned, so the mask art faces up. Positive angles run
    // counter-clockwise, which is why the right side needs -90 and the left side 90.
    mask.Rect().localRotation = turns[side];
    auto& image = mask.AddComponent<Platform::Image>();
    image.raycastTarget = false;
    image.SetDrawEnabled(false);
    *fields[side] = &image;
  }
  return piece;
}

// The filter chips (all, edges, inside: one group, one always on), the order by colour (a chip
// of its own, on or off) and the page count.
void BuildTrayFinders(SceneObject& tray, UI::GamePiecesHolder& holder, UI::PlayLayout& layout) {
  SceneObject& chips = Kit::AddObject(tray, "Chips", RectSpec::At({0.5f, 1}, {374, 64}));
  auto& group = chips.AddComponent<Platform::ToggleGroup>();
  const std::pair<const char*, std::string_view> kinds[] = {
      {"All", ::Utilities::Localization::TextKey::TRAY_ALL},
      {"Edges", ::Utilities::Localization::TextKey::TRAY_EDGES},
      {"Inside", ::Utilities::Localization::TextKey::TRAY_INSIDE}};
  // Both field arrays follow the order of `kinds`, since the loop below stores chip i through
  // entry i of each. A new filter needs an entry in all three, and the division into quarters in
  // addChip has to change with it.
  Platform::Ref<Platform::Toggle>* fields[] = {&holder.AllChip, &holder.EdgesChip,
                                               &holder.InsideChip};
  Platform::Ref<Platform::TextLabel>* labels[] = {&holder.AllTMP, &holder.EdgesTMP,
                                                  &holder.InsideTMP};
  auto& captions = chips.AddComponent<UI::CaptionSet>();
  // Each chip as wide as its caption needs, all captions at one size.
  auto& row = chips.AddComponent<UI::ChipRow>();
  struct Chip {
    Platform::Toggle* toggle;
    Platform::TextLabel* label;
  };
  auto addChip = [&](int i, const char* name, std::string_view key) {
    // Each chip starts with a quarter of the row, less 10 for the gap: chip 1 spans 0.25 to 0.5,
    // so in a row 374 wide it gets 93.5 - 10 = 83.5. The float divisor matters, as whole-number
    // division would give 0 for the first three left edges.
    const float left = i / 4.0f, right = (i + 1) / 4.0f;
    SceneObject& chip =
        Kit::AddObject(chips, name, {{left, 0}, {right, 1}, {0.5f, 0.5f}, {0, 0}, {-10, 0}});
    // The back is explicitly a press target, so the chip can be pressed across its whole area
    // whether or not the amber image shows.
    Kit::AddImage(
        chip, "Back",
        {.sprite = "chip", .color = Kit::Palette::Cream.WithAlpha(0.16f), .raycastTarget = true});
    Platform::Image& on =
        Kit::AddImage(chip, "On", {.sprite = "chip", .color = Kit::Palette::Amber});
    auto& toggle = chip.AddComponent<Platform::Toggle>();
    // The toggle shows its state through this image. It lies between the back and the caption, so
    // the caption stays readable over the amber.
    toggle.graphic = &on;
    Platform::TextLabel& label =
        Kit::AddLabel(chip, "Text", {.rect = RectSpec::Fill(4), .fontSize = 30, .minFontSize = 14});
    // A caption stays on one line and shrinks from 30 toward 14 instead of wrapping inside the
    // chip.
    label.enableWordWrapping = false;
    // The label is registered twice for two purposes: the caption set gives it its text and style,
    // and the chip row measures it to share out the width.
    captions.Add(label, key, ::Utilities::Localization::TextStyle::RegularWhite);
    row.Captions.emplace_back(&label);
    return Chip{&toggle, &label};
  };
  for (int i = 0; i < 3; ++i) {
    const Chip chip = addChip(i, kinds[i].first, kinds[i].second);
    // The state is set without notice and before the chip joins the group: "All" on, the other two
    // off. The group thus starts with exactly one chip lit, and no change handler runs during the
    // build.
    chip.toggle->SetIsOnWithoutNotify(i == 0);
    chip.toggle->SetGroup(&group);
    *fields[i] = chip.toggle;
    *labels[i] = chip.label;
  }
  // Index 3 takes the last quarter, 0.75 to 1. This chip is not passed to SetGroup, which is what
  // lets it be on together with whichever filter is chosen.
  const Chip colour = addChip(3, "ByColour", ::Utilities::Localization::TextKey::TRAY_BY_COLOUR);
  holder.ColourChip = colour.toggle;
  holder.ColourTMP = colour.label;
  holder.PageTMP = &Kit::AddLabel(tray, "PageCount",
                                  {.rect = RectSpec::At({0.5f, 0}, {140, 96}),
                                   .fontSize = 34,
                                   .minFontSize = 18,
                                   .color = Kit::Palette::Cream});
  layout.Chips = &chips;
  layout.PageCount = &holder.PageTMP->Owner();
}

// Over the pages when a filter has nothing left: the line and the button to the other kind.
void BuildRanOutNote(SceneObject& tray, UI::GamePiecesHolder& holder) {
  // Same anchor and size as the Holder made in BuildBoardAndTray, so the note covers the area of
  // the pages. A change to one size should be made to the other.
  SceneObject& note = Kit::AddObject(tray, "RanOut", RectSpec::At({0.5f, 1}, {400, 600}));
  SceneObject& column = Kit::AddObject(note, "Column", RectSpec::At({0.5f, 0.5f}, {360, 220}));
  // The line takes the top 100 of the column and the button the bottom 96, which leaves 220 - 100
  // - 96 = 24 between them.
  holder.RanOutTMP = &Kit::AddLabel(column, "Line",
                                    {.rect = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}},
                                     .fontSize = 34,
                                     .minFontSize = 18,
                                     .color = Kit::Palette::Cream});
  auto button = Kit::AddButton(
      column, "OtherKind",
      {.rect = RectSpec::At({0.5f, 0}, {280, 96}), .kind = Kit::ButtonKind::Primary});
  holder.OtherKindButton = button.button;
  holder.OtherKindTMP = button.label;
  holder.RanOutRT = &note;
  // Starts hidden; the holder keeps RanOutRT so that the note can be switched on when it applies.
  note.SetActive(false);
}

// Builds the tray and the board under one "Game" object and returns the component that refers to
// both. It also fills the layout's references to the board, tray, grid, arrows, chips and page
// count, so the layout must exist before the call.
UI::Game& BuildBoardAndTray(SceneObject& root, UI::PlayLayout& layout) {
  SceneObject& area = Kit::AddObject(root, "Game");
  auto& game = area.AddComponent<UI::Game>();

  // The tray comes first so that a piece dragged out of it is drawn above it.
  SceneObject& tray = Kit::AddObject(area, "Tray", RectSpec::At({1, 0.5f}, {400, 700}));
  // The strip takes presses, so one that lands between the pieces hits the tray itself and not
  // whatever lies behind it.
  Kit::AddImage(tray, "Strip",
                {.sprite = "board_well", .color = {1, 1, 1, 0.9f}, .raycastTarget = true});
  SceneObject& holder = Kit::AddObject(tray, "Holder", RectSpec::At({0.5f, 1}, {400, 600}));
  auto& grid = holder.AddComponent<Platform::GridLayout>();
  grid.childAlignment = Platform::ChildAlignment::MiddleCenter;
  // Both arrows are made at the same bottom centre spot, as is the page count. Their objects go to
  // the layout at the end of this function, so that they can be placed from there.
  auto left = Kit::AddButton(tray, "LeftButton",
                             {.rect = RectSpec::At({0.5f, 0}, {96, 96}),
                              .kind = Kit::ButtonKind::Round,
                              .icon = "arrow_left",
                              .withLabel = false});
  auto right = Kit::AddButton(tray, "RightButton",
                              {.rect = RectSpec::At({0.5f, 0}, {96, 96}),
                               .kind = Kit::ButtonKind::Round,
                               .icon = "arrow_right",
                               .withLabel = false});
  auto& holderComponent = tray.AddComponent<UI::GamePiecesHolder>();
  holderComponent.LeftButton = left.button;
  holderComponent.RightButton = right.button;
  holderComponent.HolderRT = &holder;
  game.PiecesHolder = &holderComponent;
  // Both helpers write into the holder component, so it has to be created first. The note comes
  // last, which puts it above the pages and the chips.
  BuildTrayFinders(tray, holderComponent, layout);
  BuildRanOutNote(tray, holderComponent);

  SceneObject& frame = Kit::AddObject(
      area, "Board",
      RectSpec::At({0, 1}, {UI::PlayLayout::kBoardWidth, UI::PlayLayout::kBoardHeight}));
  // The negative inset makes the well 18 larger than the frame on every side. It is a child of the
  // frame and not of the viewport, so neither the zoom nor the cut affects this rim.
  layout.Well =
      &Kit::AddImage(frame, "Well", {.rect = RectSpec::Fill(-18), .sprite = "board_well"}).Owner();
  // The shown part of the board, cut off at the frame while zoomed, and the zoomed content.
  SceneObject& viewport = Kit::AddObject(frame, "Viewport");
  // Starts the cut for everything drawn after it, until the ClipEnd object below ends it.
  auto& clip = viewport.AddComponent<Platform::RectClip>();
  SceneObject& content = Kit::AddObject(viewport, "Content");
  // The content is layered from the bottom up: the background picture, the veil, the pieces, then
  // the finished picture. Adding these in another order would, for example, put the veil over the
  // pieces.
  game.BackgroundImage = &Kit::AddImage(content, "Background", {});
  // A light veil of the table's colour over the ghost of the picture (made by the play layout),
  // as deep as the chosen table asks.
  game.WhiteImage =
      &Kit::AddImage(content, "White", {.color = Kit::Palette::Well.WithAlpha(0.12f)});
  game.WhiteImage->Owner().AddComponent<Kit::GhostVeil>().Veil = game.WhiteImage;
  SceneObject& puzzle = Kit::AddObject(content, "Puzzle");
  puzzle.Rect().pivot = {0, 1};
  puzzle.AddComponent<Platform::RenderCache>();
  game.PuzzleRT = &puzzle;
  SceneObject& complete = Kit::AddObject(content, "Complete");
  // Lies over the pieces from the start, so it must be both transparent and open to input: with
  // blocksInput on, an invisible panel would keep presses from the puzzle.
  auto& completeGroup = complete.AddComponent<Platform::PanelGroup>();
  completeGroup.blocksInput = false;
  completeGroup.alpha = 0;
  game.PuzzleCompleteCG = &completeGroup;
  game.PuzzleCompleteImage = &Kit::AddImage(complete, "Picture", {});
  // Has to be the viewport's later sibling, so that it comes after all the zoomed content. Without
  // it the cut would go on and trim what is drawn after the board, such as the timer and the
  // buttons.
  Kit::AddObject(frame, "ClipEnd").AddComponent<Platform::RectClip>().mode =
      Platform::RectClip::Mode::End;
  auto& zoom = frame.AddComponent<UI::BoardZoom>();
  zoom.Viewport = &viewport;
  zoom.Content = &content;
  zoom.Clip = &clip;
  game.Zoom = &zoom;

  layout.Board = &frame;
  layout.Area = &game;
  layout.Tray = &tray;
  layout.TrayGrid = &grid;
  layout.LeftArrow = &left.button->Owner();
  layout.RightArrow = &right.button->Owner();
  return game;
}

// Builds the timer pill and returns its component. Offsets count from the pill's left edge: the
// icon spans 26 to 72, the running time starts at 84, and the best time runs from 300 to 430, the
// pill's full width. Widening one field means moving those to its right.
UI::Timer& BuildTimer(SceneObject& root) {
  SceneObject& pill = Kit::AddObject(root, "Timer", RectSpec::At({0, 1}, {430, 84}, {28, -20}));
  Kit::AddImage(pill, "Back", {.sprite = "pill", .color = Kit::Palette::Pill});
  Kit::AddImage(pill, "Icon",
                {.rect = RectSpec::At({0, 0.5f}, {46, 46}, {26, 0}),
                 .sprite = "timer",
                 .color = Kit::Palette::Cream,
                 .preserveAspect = true});
  auto& timer = pill.AddComponent<UI::Timer>();
  timer.CurrentTime = &Kit::AddLabel(pill, "CurrentTime",
                                     {.rect = RectSpec::At({0, 0.5f}, {180, 60}, {84, 0}),
                                      .fontSize = 40,
                                      .align = Platform::HorizontalAlignment::Left});
  Kit::AddImage(pill, "Best",
                {.rect = RectSpec::At({0, 0.5f}, {34, 34}, {262, 0}),
                 .sprite = "check",
                 .color = Kit::Palette::CreamSecondary,
                 .preserveAspect = true});
  timer.BestTime = &Kit::AddLabel(pill, "BestTime",
                                  {.rect = RectSpec::At({0, 0.5f}, {130, 50}, {300, 0}),
                                   .fontSize = 32,
                                   .align = Platform::HorizontalAlignment::Left,
                                   .color = Kit::Palette::CreamSecondary});
  return timer;
}

// "placed / total" in a pill beside the timer's.
UI::Progress& BuildProgress(SceneObject& root) {
  // The left edge is the timer's margin, its width and a gap: 28 + 430 + 16 = 474. The numbers are
  // repeated from BuildTimer, so a wider timer has to be changed here and in BuildBoxLook too.
  SceneObject& pill =
      Kit::AddObject(root, "Progress", RectSpec::At({0, 1}, {230, 84}, {28 + 430 + 16, -20}));
  Kit::AddImage(pill, "Back", {.sprite = "pill", .color = Kit::Palette::Pill});
  auto& progress = pill.AddComponent<UI::Progress>();
  progress.PlacedTMP = &Kit::AddLabel(
      pill, "Placed", {.rect = RectSpec::Fill(10), .fontSize = 40, .color = Kit::Palette::Cream});
  // Only a style is registered, with no text key, because the label shows a count and not a
  // translated caption.
  pill.AddComponent<UI::CaptionSet>().AddStyleOnly(
      *progress.PlacedTMP, ::Utilities::Localization::TextStyle::RegularWhite);
  return progress;
}

// The look at the box: the whole picture over the play screen, and its button by the timer.
UI::BoxLook& BuildBoxLook(SceneObject& root) {
  // The backdrop takes presses, so the board cannot be played through the picture. The overlay is
  // added before its button, which therefore stays visible and within reach above it.
  SceneObject& overlay = Kit::AddObject(root, "BoxLook");
  Kit::AddImage(overlay, "Backdrop",
                {.color = Kit::Palette::Well.WithAlpha(0.9f), .raycastTarget = true})
      .Owner()
      .AddComponent<Platform::ScreenBleed>();
  // Shrunk by 120 and 240 and moved down 60, the picture keeps 60 free at the left, right and
  // bottom and 120 + 60 = 180 at the top. That clears the top row, whose buttons end at 14 + 96 =
  // 110.
  auto& picture = Kit::AddImage(
      overlay, "Picture",
      {.rect = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -60}, {-120, -240}}, .preserveAspect = true});
  auto button =
      Kit::AddButton(root, "BoxLookButton",
                     {.rect = RectSpec::At({0, 1}, {96, 96}, {28 + 430 + 16 + 230 + 16, -14}),
                      .kind = Kit::ButtonKind::Round,
                      .icon = "image",
                      .withLabel = false});
  // The component sits on the button and not on the overlay, so it stays active when the overlay
  // is switched off.
  auto& look = button.button->Owner().AddComponent<UI::BoxLook>();
  look.Overlay = &overlay;
  look.Picture = &picture;
  return look;
}

// Builds the pause window and returns its component. Each switch and button is registered three
// times: in the window's fields, in the layout's Items, and by its label in the card's Texts. A
// new control belongs in all three lists.
UI::Settings& BuildSettings(SceneObject& root) {
  // The game's own switches and commands on the left, the tray and play choices on the right.
  Kit::CardParts card = Kit::AddCard(root, "Settings", {1600, 840});
  auto& window = Kit::AddWindow<UI::Settings>(card, 0.08f, 0.06f);
  Kit::AddWindowHeader(card, window, std::string(::Utilities::Localization::TextKey::PAUSED));
  SceneObject& content = card.content->Owner();
  // Captions on the left, switches on the right, as in the menu's settings.
  auto row = [&](const char* name, float y, Platform::Ref<Platform::Toggle>& toggle,
                 Platform::Ref<Platform::TextLabel>& label) {
    // The left column ends at 0.47 of the width and the right one starts at 0.53. `y` counts down
    // from the top: rows are 84 high and 100 apart, which leaves 16 between them. The caption
    // stops 150 short of the right edge, 120 for the switch and 30 for the gap.
    SceneObject& line =
        Kit::AddObject(content, name, {{0, 1}, {0.47f, 1}, {0.5f, 1}, {0, y}, {0, 84}});
    toggle = &Kit::AddSwitch(line, "Switch", RectSpec::At({1, 0.5f}, {120, 64}));
    label = &Kit::AddLabel(line, "Caption",
                           {.rect = {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-150, 0}},
                            .fontSize = 40,
                            .align = Platform::HorizontalAlignment::Left});
  };
  row("TimerRow", 0, window.ShowTimerToggle, window.ShowTimerTMP);
  row("BackgroundRow", -100, window.ShowBackgroundToggle, window.ShowBackgroundTMP);
  auto button = [&](const char* name, float y, Kit::ButtonKind kind, const char* icon,
                    Platform::Ref<Platform::Button>& field,
                    Platform::Ref<Platform::TextLabel>& label) {
    // Buttons are 92 high and placed 108 apart, which keeps the same gap of 16 as the rows. The
    // first, at -214, leaves 30 below the second switch, which ends at -184.
    auto parts = Kit::AddButton(
        content, name,
        {.rect = {{0, 1}, {0.47f, 1}, {0.5f, 1}, {0, y}, {0, 92}}, .kind = kind, .icon = icon});
    field = parts.button;
    label = parts.label;
  };
  // Back to the puzzle leads; restarting, which clears the board, is drawn as destructive.
  button("Resume", -214, Kit::ButtonKind::Primary, "play", window.ResumeButton, window.ResumeTMP);
  button("Save", -322, Kit::ButtonKind::Secondary, "", window.SaveButton, window.SaveTMP);
  button("SaveAndQuit", -430, Kit::ButtonKind::Secondary, "", window.SaveAndQuitButton,
         window.SaveAndQuitTMP);
  button("ToMenu", -538, Kit::ButtonKind::Secondary, "", window.ToMenuButton, window.ToMenuTMP);
  button("Reset", -646, Kit::ButtonKind::Destructive, "", window.ResetButton, window.ResetTMP);
  auto option = [&](const char* name, float y, Platform::Ref<Platform::Toggle>& toggle,
                    Platform::Ref<Platform::TextLabel>& label) {
    SceneObject& line =
        Kit::AddObject(content, name, {{0.53f, 1}, {1, 1}, {0.5f, 1}, {0, y}, {0, 84}});
    toggle = &Kit::AddSwitch(line, "Switch", RectSpec::At({1, 0.5f}, {120, 64}));
    label = &Kit::AddLabel(line, "Caption",
                           {.rect = {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-150, 0}},
                            .fontSize = 40,
                            .align = Platform::HorizontalAlignment::Left});
  };
  option("MixTrayRow", 0, window.MixTrayToggle, window.MixTrayTMP);
  option("HidePlacedRow", -100, window.HidePlacedToggle, window.HidePlacedTMP);
  option("ShowHomeRow", -200, window.ShowWhenHomeToggle, window.ShowWhenHomeTMP);
  // Shares the height of the Save button, -322, so the two columns line up.
  auto check = Kit::AddButton(content, "Check",
                              {.rect = {{0.53f, 1}, {1, 1}, {0.5f, 1}, {0, -322}, {0, 92}},
                               .kind = Kit::ButtonKind::Secondary,
                               .icon = "check"});
  window.CheckButton = check.button;
  window.CheckTMP = check.label;
  auto& layout = card.root->AddComponent<UI::SettingsLayout>();
  layout.Window = &window;
  // A switch is moved by its row, so that the caption goes with it; this relies on the switch
  // being a direct child of the row. A button is its own row, which is why `object` takes the
  // owner itself.
  auto rowOf = [](const Platform::Ref<Platform::Toggle>& toggle) {
    return Platform::Ref<SceneObject>(toggle->Owner().Parent());
  };
  auto object = [](const Platform::Ref<Platform::Button>& control) {
    return Platform::Ref<SceneObject>(&control->Owner());
  };
  // Both helpers dereference the controls, so the lists can only be filled after every row and
  // button has been made.
  layout.Items = {rowOf(window.ShowTimerToggle),    rowOf(window.ShowBackgroundToggle),
                  rowOf(window.MixTrayToggle),      rowOf(window.HidePlacedToggle),
                  rowOf(window.ShowWhenHomeToggle), object(window.ResumeButton),
                  object(window.CheckButton),       object(window.SaveButton),
                  object(window.SaveAndQuitButton), object(window.ToMenuButton),
                  object(window.ResetButton)};
  // Spaced for a finger, restarting joins the play choices, so that each column holds its share.
  layout.RightColumnForFingers = {rowOf(window.MixTrayToggle), rowOf(window.HidePlacedToggle),
                                  rowOf(window.ShowWhenHomeToggle), object(window.CheckButton),
                                  object(window.ResetButton)};
  card.brain->Texts = std::vector<Platform::Ref<Platform::TextLabel>>{
      window.ShowTimerTMP,  window.ShowBackgroundTMP, window.ResumeTMP, window.ResetTMP,
      window.SaveTMP,       window.SaveAndQuitTMP,    window.ToMenuTMP, window.MixTrayTMP,
      window.HidePlacedTMP, window.ShowWhenHomeTMP,   window.CheckTMP};
  return window;
}

// Builds the completion card, stores it in the layout and returns it. The labels and buttons are
// given no rects here, since their places come from the play layout.
UI::GameComplete& BuildComplete(SceneObject& root, UI::PlayLayout& layout) {
  // A compact card in the tray's place; the play layout sizes and places it. No veil: the
  // finished picture stays in full view beside it.
  Kit::CardParts card = Kit::AddCard(root, "GameComplete", {640, 720});
  // The veil is recognised by being the card's first child and by its name. If the card is ever
  // built differently, nothing is switched off and the finished picture would be dimmed.
  if (card.root->ChildCount() > 0 && card.root->Child(0).Name() == "Veil")
    card.root->Child(0).SetActive(false);
  auto& window = Kit::AddWindow<UI::GameComplete>(card, 0.08f, 0.07f);
  SceneObject& content = card.content->Owner();
  window.TitleTMP = &Kit::AddLabel(content, "Title", {.fontSize = 56});
  window.BodyTMP = &Kit::AddLabel(content, "Body", {.fontSize = 44});
  window.BestTMP =
      &Kit::AddLabel(content, "Best", {.fontSize = 32, .color = Kit::Palette::InkSecondary});
  auto again = Kit::AddButton(content, "PlayAgain", {.kind = Kit::ButtonKind::Secondary});
  window.PlayAgainButton = again.button;
  window.PlayAgainTMP = again.label;
  auto menu = Kit::AddButton(content, "ToMenu", {.kind = Kit::ButtonKind::Primary});
  window.ToMenuButton = menu.button;
  window.ToMenuTMP = menu.label;
  card.brain->Texts =
      std::vector<Platform::Ref<Platform::TextLabel>>{window.PlayAgainTMP, window.ToMenuTMP};
  layout.Complete = &window;
  return window;
}

}  // namespace

// Fills an empty scene root. The table goes in before the play screen and so lies under it, and
// the component that ties model, view and controller together is wired last, when all the parts
// exist.
void BuildScene(SceneObject& sceneRoot) {
  ::Utilities::UI::AddServicesWithNotice(sceneRoot);
  ::Utilities::Notifications::AddNotificationManager(sceneRoot);
  ::Utilities::Ads::AddAdDisplay(sceneRoot);
  Kit::AddTable(sceneRoot);

  SceneObject& screen = Kit::AddObject(sceneRoot, "Play");
  auto& layout = screen.AddComponent<UI::PlayLayout>();
  UI::Game& game = BuildBoardAndTray(screen, layout);
  UI::Timer& timer = BuildTimer(screen);
  UI::Progress& progress = BuildProgress(screen);
  UI::BoxLook& boxLook = BuildBoxLook(screen);
  // Added before the settings window and the completion card, so both are drawn over it.
  auto settingsButton = Kit::AddButton(screen, "SettingsButton",
                                       {.rect = RectSpec::At({1, 1}, {96, 96}, {-28, -14}),
                                        .kind = Kit::ButtonKind::Round,
                                        .icon = "settings",
                                        .withLabel = false});
  UI::Settings& settings = BuildSettings(screen);
  UI::GameComplete& complete = BuildComplete(screen, layout);

  SceneObject& hub = sceneRoot.AddChild("Application");
  Application& application = hub.AddComponent<Application>();
  Model& model = hub.AddComponent<Model>();
  model.Pieces = Objects::Pieces::Load();
  // The template takes the function itself and not a finished piece, so any change in BuildPiece
  // reaches every piece made through it.
  model.PieceTemplate = Platform::Template<Objects::JigsawPiece>(&BuildPiece);
  // Pieces go under the Holder, which carries the grid, and not under the tray, where the grid
  // could not arrange them.
  model.PiecesTray = game.PiecesHolder->HolderRT;
  View& view = hub.AddComponent<View>();
  view.SettingsButton = settingsButton.button;
  view.Game = &game;
  view.Timer = &timer;
  view.GameComplete = &complete;
  view.Settings = &settings;
  view.BoxLook = &boxLook;
  view.Progress = &progress;
  Controller& controller = hub.AddComponent<Controller>();
  // Controller and model share this one clock, so the time that is saved and the time that is
  // shown cannot drift apart through separate counters.
  controller.TimeController = &hub.AddComponent<Utilities::TimeController>();
  model.PlayClock = controller.TimeController;
  hub.AddComponent<Utilities::Autoplay>();
  controller.Marks = &hub.AddComponent<UI::PieceMarks>();
  // Last on the screen, so the focus ring is drawn above everything the keys can reach.
  SceneObject& ring = Kit::AddObject(screen, "FocusRing");
  UI::PlayKeys& keys = hub.AddComponent<UI::PlayKeys>();
  keys.Ring = &ring.AddComponent<Platform::FocusRing>();
  // The view and the reader get the same PlayKeys, so what is read out belongs to the cell or
  // control the keys are on.
  view.Keys = &keys;
  hub.AddComponent<UI::PlayReader>().Keys = &keys;
  // On the board the play keys lead; over the windows the screen's controls take Tab.
  Platform::FocusNavigator& navigator = Platform::AddFocusNavigator(sceneRoot);
  // Asked again at each decision, so it follows the state of play: true leaves the keys to the
  // board, false gives them to the navigator. It captures nothing and goes through Application::S,
  // and the null test covers the times when no application exists.
  navigator.yield = [] {
    return Application::S != nullptr && Application::S->Controller->PuzzleIsInteractable();
  };
  ::Utilities::Accessibility::AddFocusReader(navigator);
  // Set last, when all three are fully wired. Nothing may go through the application before this
  // point, including the navigator's `yield`, which reads Controller.
  application.Model = &model;
  application.View = &view;
  application.Controller = &controller;
}

}  // namespace Scenes::Game
