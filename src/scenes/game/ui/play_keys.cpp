/*
 * Turns key presses into moves of a focus and into calls on the controller that pick, place, turn
 * and put back pieces. The focus is a stop (tray, board or control) plus an index or cell kept for
 * each, so coming back to a stop can resume near where it was left. Pieces and controls are looked
 * up afresh whenever they are needed, not stored, since pages turn and buttons go in and out of
 * use. Each frame the keys are handled first, and then the ring is drawn round whatever the focus
 * has come to.
 */
#include "scenes/game/ui/play_keys.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "scenes/game/application.h"

namespace Scenes::Game::UI {
namespace {
Controller& TheController() {
  return *Application::S->Controller;
}
View& TheView() {
  return *Application::S->View;
}
GamePiecesHolder& TheTray() {
  return *Application::S->View->Game->PiecesHolder;
}
// An object that is neither a button nor a toggle counts as not pressable, as does one hidden
// through a parent.
bool Pressable(const Platform::SceneObject* object) {
  if (object == nullptr || !object->ActiveInHierarchy()) return false;
  if (const auto* button = object->GetComponent<Platform::Button>())
    return button->IsInteractable();
  if (const auto* toggle = object->GetComponent<Platform::Toggle>())
    return toggle->IsInteractable();
  return false;
}
}  // namespace

std::vector<Objects::JigsawPiece*> PlayKeys::ShownPieces() const {
  std::vector<Objects::JigsawPiece*> shown;
  const Platform::SceneObject* holder = TheTray().HolderRT.Get();
  if (holder == nullptr) return shown;
  for (const auto& child : holder->Children())
    if (child->ActiveSelf())
      if (auto* piece = child->GetComponent<Objects::JigsawPiece>()) shown.push_back(piece);
  return shown;
}

std::vector<Platform::SceneObject*> PlayKeys::Controls() const {
  const GamePiecesHolder& tray = TheTray();
  std::vector<Platform::SceneObject*> candidates;
  auto add = [&](const auto& ref) {
    if (ref) candidates.push_back(&ref->Owner());
  };
  add(tray.LeftButton);
  add(tray.RightButton);
  add(tray.AllChip);
  add(tray.EdgesChip);
  add(tray.InsideChip);
  add(tray.ColourChip);
  add(TheView().SettingsButton);
  // control_ counts within this filtered list, so its numbers shift when a control stops being
  // pressable.
  std::erase_if(candidates, [](const Platform::SceneObject* o) { return !Pressable(o); });
  return candidates;
}

Objects::JigsawPiece* PlayKeys::FocusedPiece() const {
  if (stop_ != Stop::Tray) return nullptr;
  const auto shown = ShownPieces();
  if (shown.empty()) return nullptr;
  // The index may be left over from a fuller page: 5 with three pieces shown gives the last one,
  // 2. The empty check has to come first, as clamp needs its upper bound no lower than 0.
  return shown[std::clamp(trayIndex_, 0, static_cast<int>(shown.size()) - 1)];
}

Platform::SceneObject* PlayKeys::FocusedControl() const {
  if (stop_ != Stop::Control) return nullptr;
  const auto controls = Controls();
  if (controls.empty()) return nullptr;
  return controls[std::clamp(control_, 0, static_cast<int>(controls.size()) - 1)];
}

void PlayKeys::OnUpdate() {
  const Platform::InputState& input = Owner().GetEngine().Input();
  if (!TheController().PuzzleIsInteractable()) {
    // The stop is kept while the puzzle takes no input, so the ring can return to the same place.
    if (Ring) Ring->Hide();
    return;
  }
  // A pointer press hands play back to the pointer.
  if (input.PressedThisFrame()) stop_ = Stop::None;
  // Keys run in order within one frame, so a later key already sees the focus an earlier one has
  // moved.
  for (Platform::Key key : input.Frame().keys)
    OnKey(key);
  ShowRing();
}

void PlayKeys::OnKey(Platform::Key key) {
  using Platform::Key;
  const bool starts = key == Key::Tab || key == Key::BackTab || key == Key::Left ||
                      key == Key::Right || key == Key::Up || key == Key::Down ||
                      key == Key::Return || key == Key::Space;
  if (stop_ == Stop::None) {
    // The first key only shows where the focus is.
    if (starts) {
      // With a piece already held, say by a tap, the arrows, Enter and Space start on the board,
      // where it will go; Tab starts on the tray regardless.
      if (key == Key::Tab || key == Key::BackTab || TheController().HeldPiece() == nullptr)
        FocusTray();
      else
        stop_ = Stop::Board;
      return;
    }
  }
  switch (key) {
    case Key::Tab:
      return Tab(1);
    case Key::BackTab:
      return Tab(-1);
    case Key::Left:
      return Move(-1, 0);
    case Key::Right:
      return Move(1, 0);
    case Key::Up:
      return Move(0, -1);
    case Key::Down:
      return Move(0, 1);
    case Key::Return:
    case Key::Space:
      return Press();
    case Key::Escape:
      // This works without a focus too, and then brings the focus to the tray.
      if (TheController().HeldPiece() != nullptr) {
        TheController().PutBackHeldPiece();
        FocusTray();
      }
      return;
    case Key::PageUp:
      return TurnPage(-1);
    case Key::PageDown:
      return TurnPage(1);
    case Key::R:
      return Turn();
    default:
      return;
  }
}

void PlayKeys::FocusTray() {
  stop_ = Stop::Tray;
  const auto shown = ShownPieces();
  // The first piece that can still be picked, from the one focused before.
  const int count = static_cast<int>(shown.size());
  for (int i = 0; i < count; ++i) {
    // The search wraps round the page: from index 4 of 6 it tries 4, 5, 0, 1, 2, 3. If every piece
    // is selected, trayIndex_ stays as it was.
    const int at = (std::clamp(trayIndex_, 0, std::max(count - 1, 0)) + i) % count;
    if (!shown[at]->IsSelected) {
      trayIndex_ = at;
      return;
    }
  }
}

void PlayKeys::Tab(int step) {
  // The stops in order: the tray, the board, then each control.
  const int controls = static_cast<int>(Controls().size());
  const int stops = 2 + controls;
  int at = stop_ == Stop::Tray ? 0 : stop_ == Stop::Board ? 1 : 2 + control_;
  // The second remainder keeps a backward step from going negative: with 5 controls there are 7
  // stops, and -1 from the tray gives 6, the last control.
  at = ((at + step) % stops + stops) % stops;
  if (at == 0) return FocusTray();
  if (at == 1) {
    stop_ = Stop::Board;
    return;
  }
  stop_ = Stop::Control;
  control_ = at - 2;
}

void PlayKeys::Move(int dx, int dy) {
  switch (stop_) {
    case Stop::Tray: {
      const int count = static_cast<int>(ShownPieces().size());
      // Up and Down step by one piece like Left and Right, not by a row of the grid.
      const int next = trayIndex_ + (dx != 0 ? dx : dy);
      // Past either end of the page the tray turns to the next one.
      if (next < 0 && TheTray().CurrentPage() > 0) {
        TurnPage(-1);
        // Counted again after the turn, because the new page may hold a different number of
        // pieces.
        trayIndex_ = static_cast<int>(ShownPieces().size()) - 1;
      } else if (next >= count && TheTray().CurrentPage() < TheTray().TotalPages() - 1) {
        TurnPage(1);
        trayIndex_ = 0;
      } else {
        trayIndex_ = std::clamp(next, 0, std::max(count - 1, 0));
      }
      return;
    }
    case Stop::Board: {
      const Model& model = *Application::S->Model;
      column_ = std::clamp(column_ + dx, 0, model.NumberOfColumns - 1);
      row_ = std::clamp(row_ + dy, 0, model.NumberOfRows - 1);
      return;
    }
    case Stop::Control:
      // Going back from the first control leads to the board, and going on from the last one to
      // the tray.
      return Tab(dx + dy > 0 ? 1 : -1);
    case Stop::None:
      return;
  }
}

void PlayKeys::Press() {
  Controller& controller = TheController();
  switch (stop_) {
    case Stop::Tray: {
      Objects::JigsawPiece* piece = FocusedPiece();
      if (piece == nullptr) return;
      if (controller.HeldPiece() == piece) {
        controller.PutBackHeldPiece();
        return;
      }
      controller.HoldPiece(*piece);
      // The controller decides whether the piece is held; the focus goes to the board only if it
      // is.
      if (controller.HeldPiece() == piece) stop_ = Stop::Board;
      return;
    }
    case Stop::Board:
      if (controller.HeldPiece() != nullptr) {
        // Into the cell if it is free; an occupied cell sends the piece back, as a drop does.
        if (!controller.PlaceHeldPiece(row_, column_)) controller.PutBackHeldPiece();
        // Placed or sent back, the piece is out of hand, so the focus returns to the tray for the
        // next one.
        FocusTray();
      } else {
        controller.TakeBackPiece(row_, column_);
      }
      return;
    case Stop::Control: {
      Platform::SceneObject* object = FocusedControl();
      if (object == nullptr) return;
      if (auto* button = object->GetComponent<Platform::Button>()) button->onClick.Invoke();
      if (auto* toggle = object->GetComponent<Platform::Toggle>()) toggle->SetIsOn(!toggle->IsOn());
      return;
    }
    case Stop::None:
      return;
  }
}

void PlayKeys::Turn() {
  Controller& controller = TheController();
  // A held piece comes before the focused one, wherever the focus is.
  if (Objects::JigsawPiece* held = controller.HeldPiece()) {
    controller.TurnPiece(*held);
  } else if (stop_ == Stop::Tray) {
    if (Objects::JigsawPiece* piece = FocusedPiece()) controller.TurnPiece(*piece);
  }
}

void PlayKeys::TurnPage(int step) {
  GamePiecesHolder& tray = TheTray();
  const int page = std::clamp(tray.CurrentPage() + step, 0, tray.TotalPages() - 1);
  if (page != tray.CurrentPage()) tray.SetCurrentPage(page);
}

Platform::Rect PlayKeys::CellOnScreen(int row, int column) const {
  const Model& model = *Application::S->Model;
  const Platform::LayoutRect& board = TheView().PuzzleRT().Rect();
  auto centre = [&](int r, int c) {
    return board.LocalToScreen().Apply(Model::GetPieceLocalPosition(r, c));
  };
  const Platform::Vector2 at = centre(row, column);
  // A cell's size is the step from one cell's centre to its neighbour's.
  const int otherColumn = column + 1 < model.NumberOfColumns ? column + 1 : column - 1;
  const int otherRow = row + 1 < model.NumberOfRows ? row + 1 : row - 1;
  const float width = otherColumn >= 0 ? std::abs(centre(row, otherColumn).x - at.x) : 0;
  const float height = otherRow >= 0 ? std::abs(centre(otherRow, column).y - at.y) : 0;
  return {at.x - width / 2, at.y - height / 2, width, height};
}

void PlayKeys::ShowRing() {
  if (!Ring) return;
  switch (stop_) {
    case Stop::Tray:
      if (Objects::JigsawPiece* piece = FocusedPiece())
        return Ring->Show(piece->Owner().Rect().ScreenBounds());
      break;
    case Stop::Board: {
      Platform::Rect cell = CellOnScreen(row_, column_);
      if (BoardZoom* zoom = TheView().Game->Zoom.Get(); zoom != nullptr && zoom->IsZoomed()) {
        zoom->KeepInView(cell);
        // Measured again, since bringing the cell into view can move the board under it.
        cell = CellOnScreen(row_, column_);
      }
      return Ring->Show(cell);
    }
    case Stop::Control:
      if (const Platform::SceneObject* control = FocusedControl())
        return Ring->Show(control->Rect().ScreenBounds());
      break;
    case Stop::None:
      break;
  }
  // Reached when there is no stop, or when the tray or the controls have nothing left to focus.
  Ring->Hide();
}

}  // namespace Scenes::Game::UI
