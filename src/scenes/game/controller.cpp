#include "scenes/game/controller.h"

#include <memory>
#include <string>

#include "platform/device/assets.h"
#include "platform/device/links.h"
#include "platform/device/vibration.h"
#include "platform/errors/errors.h"
#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/motion.h"
#include "scenes/game/application.h"
#include "scenes/game/ui/game_pieces_holder.h"
#include "utilities/input/custom_input.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/scene_management/custom_scene_manager.h"
#include "utilities/ui_kit/notice.h"
#include "utilities/ui_kit/undo_offer.h"

namespace Scenes::Game {
namespace {
using ::Utilities::Extensions::DataAt;
using ::Utilities::Input::CustomInput;
namespace Preferences = ::Utilities::Preferences::PreferencesStore;
// The buzz of a piece going home: a tick, shorter than a notification's.
constexpr int kHomeTickMilliseconds = 20;

::Utilities::Manager::Manager& Hub() {
  return *::Utilities::Manager::Manager::S;
}
// The shortcuts to the model and the view go through Application::S without a null test, so they
// may be called only while the scene is loaded and its hub is wired.
Model& TheModel() {
  return *Application::S->Model;
}
View& TheView() {
  return *Application::S->View;
}
}  // namespace

void Controller::OnNotification(Notification p_event, Platform::Object* p_target,
                                const ::Utilities::Extensions::NotificationData& p_data) {
  switch (p_event) {
    case Notification::OpenSettingsWindow:
      return OpenSettingsWindow();
    case Notification::CloseSettingsWindow:
      return CloseSettingsWindow();
    case Notification::ToMenu:
      return ToMenu();
    case Notification::ToMenuWithoutSaving:
      return ToMenuWithoutSaving();
    case Notification::SaveAndToMenu:
      return SaveAndToMenu();
    case Notification::ShowTimer:
      return ShowTimer(DataAt<bool>(p_data));
    case Notification::ShowBackground:
      return ShowBackground(DataAt<bool>(p_data));
    case Notification::PieceIsSelected: {
      // A null target fails the cast just as a wrong type does, so both end in the exception and
      // the handler gets a real piece.
      auto* piece = dynamic_cast<Objects::JigsawPiece*>(p_target);
      if (piece == nullptr) throw Platform::InvalidCastError();
      return PieceIsSelected(*piece);
    }
    case Notification::PuzzleIsComplete:
      return PuzzleIsComplete();
    case Notification::Reset:
      return Reset();
    case Notification::Save:
      return Save();
    case Notification::SaveAndQuit:
      return SaveAndQuit();
    case Notification::PlayAgain:
      return PlayAgain();
    case Notification::MixTray:
      return MixTray(DataAt<bool>(p_data));
    case Notification::HidePlacedPieces:
      return HidePlacedPieces(DataAt<bool>(p_data));
    case Notification::ShowWhenHome:
      return ShowWhenHome(DataAt<bool>(p_data));
    case Notification::CheckPieces:
      return CheckPieces();
  }
  // Each case returns, so only a value that matches none of them gets here. A new command without
  // a case therefore fails loudly instead of being ignored.
  throw Platform::ArgumentOutOfRangeError("p_event", std::to_string(static_cast<int>(p_event)));
}

// Starting the play scene with no puzzle to continue (the desktop's --scene Game on a fresh
// save) plays a small puzzle of the first preset picture instead of failing.
void EnsureCurrentPuzzle() {
  ::Utilities::Data::DataManager& data = *Hub().DataManager;
  if (data.CurrentExists()) return;
  auto picture = Platform::Sprite::Whole(
      Platform::DecodeTextureFile(Platform::AssetPath("presets/preset_1.png")));
  auto puzzle = std::make_shared<::Utilities::Data::PuzzleData>();
  puzzle->Set("My puzzle", PuzzleSize::XS, *picture, true);
  data.CreatePuzzle(puzzle);
}

void Controller::CreateScene() {
  EnsureCurrentPuzzle();
  try {
    TheModel().CreatePuzzle(TheView().PuzzleShape());
  } catch (const Platform::ImageDecodeError& e) {
    // A stored picture that does not open (damaged, or from a save made elsewhere) leaves no
    // board to play: the player is told and taken back to the menu, and the record is kept.
    Platform::Log::Warning("Unable to open the picture of puzzle " +
                           Hub().DataManager->CurrentPuzzle()->guid + ": " + e.what());
    if (::Utilities::UI::Notice::S && Hub().LocalizationManager)
      ::Utilities::UI::Notice::S->Show(
          Hub().LocalizationManager->Get(::Utilities::Localization::TextKey::PICTURE_NOT_OPENED));
    ToMenuWithoutSaving();
    return;
  }
  TheView().SetView();
  TheModel().LoadPuzzle();
  TheView().Game->PiecesHolder->Refresh();
  TimeController->StartTimer();
  puzzleIsInteractable_ = true;
}

void Controller::PieceIsSelected(Objects::JigsawPiece& piece) {
  // One dragged copy at a time: a second pointer going down mid-drag changes nothing.
  if (!puzzleIsInteractable_ || activePiece_) return;
  pressAt_ = CustomInput::GetFingerPosition();
  pressMoved_ = false;
  pressFoundHeld_ = heldPiece_.Get() != nullptr;
  Hub().SoundManager->PlayPieceUp();
  selectedPiece_ = &piece;
  piece.Select();
  Objects::JigsawPiece& copy = TheView().CreateActivePiece(piece);
  copy.Lift();
  activePiece_ = &copy;
  ride_.Begin(CustomInput::PressedByFinger(), copy.Rect().ScreenBounds().height,
              Platform::Motion::Reduced());
  TheView().PlaceAtScreenPoint(copy, DrawnAt(pressAt_));
}

Platform::Vector2 Controller::DrawnAt(Platform::Vector2 pointer) const {
  return ride_.DrawnCentre(pointer, Owner().GetEngine().ScreenSize().y);
}

void Controller::OnUpdate() {
  if (!puzzleIsInteractable_) return;
  const Platform::Vector2 pointer = CustomInput::GetFingerPosition();
  Objects::JigsawPiece* active = activePiece_.Get();
  if (CustomInput::OnClick() && active == nullptr) {
    pressAt_ = pointer;
    pressMoved_ = false;
  }
  if (!pressMoved_ && (pointer - pressAt_).Length() > kTapSlop) {
    pressMoved_ = true;
    // A drag, of the held piece or of any other, ends the hold.
    if (active != nullptr) PutBackHeldPiece();
  }
  if (active == nullptr) {
    if (CustomInput::OnClickRelease() && !pressMoved_ && heldPiece_) TapWhileHolding(pointer);
    return;
  }
  if (!CustomInput::OnClickRelease()) {
    ride_.Advance(Platform::Time::UnscaledDeltaTime());
    if (ride_.Rising()) Owner().GetEngine().RequestFrameWithin(0);
    TheView().PlaceAtScreenPoint(*active, DrawnAt(pointer));
    return;
  }
  if (CustomInput::ReleaseWasCancelled()) {
    // A release the player did not make (a touch cancel, a turn of the screen): the piece goes
    // back where it was lifted from.
    CancelActivePiece();
    TheView().Game->PiecesHolder->Refresh();
    return;
  }
  if (!pressMoved_ && TapOnPiece()) return;
  View& view = TheView();
  // The cell under the piece as the player sees it, which above a finger is not the finger's.
  // A tap carried nothing: it counts where it was made.
  const Platform::Vector2 dropAt = pressMoved_ ? DrawnAt(pointer) : pointer;
  if (view.IsPositionInPuzzleSpace(dropAt)) {
    const auto [row, col] = view.GetPieceIDFromPosition(dropAt);
    if (!TheModel().IsPositionOccupied(row, col)) {
      DropActivePiece(row, col);
      return;
    }
  }
  ReleaseActivePiece();
  TheView().Game->PiecesHolder->Refresh();
  KeepProgress();
}

void Controller::DropActivePiece(int row, int col) {
  Objects::JigsawPiece* active = activePiece_.Get();
  Hub().SoundManager->PlayPieceDown();
  // A piece home gets a glow and a snap on top of the drop, when the player asks for it.
  if (Preferences::Current().showWhenHome && active->IsHomeIn(row, col)) {
    Hub().SoundManager->PlayButtonClick();
    if (Marks) Marks->Glow(*active);
    // The cue is felt as well, where the device can buzz and the player keeps it on.
    if (Preferences::Current().vibration) Platform::Vibration::Pulse(kHomeTickMilliseconds);
  }
  active->Rect().anchoredPosition = Model::GetPieceLocalPosition(row, col);
  active->Settle(row, col);
  TheModel().AddPieceToPuzzle(*active, row, col);
  activePiece_ = nullptr;
  Objects::JigsawPiece* selected = selectedPiece_.Get();
  if (selected != nullptr && selected->IsPartOfPuzzle)
    Owner().GetEngine().Destroy(selected->Owner());
  TheView().Game->PiecesHolder->Refresh();
  KeepProgress();
}

bool Controller::TapOnPiece() {
  Objects::JigsawPiece* selected = selectedPiece_.Get();
  if (selected == nullptr) return false;
  if (!selected->IsPartOfPuzzle) {
    // A tap on a tray piece picks it; a tap on the held one turns it, on a puzzle whose pieces
    // turn, or puts it back.
    const bool wasHeld = selected == heldPiece_.Get();
    CancelActivePiece();
    if (!wasHeld)
      HoldPiece(*selected);
    else if (!TurnPiece(*selected))
      PutBackHeldPiece();
    return true;
  }
  // A placed piece tapped while another is held is an occupied cell: the held piece goes back
  // and the placed one stays. Without a held piece the tap takes it back to the tray, as before.
  if (!pressFoundHeld_) return false;
  CancelActivePiece();
  PutBackHeldPiece();
  return true;
}

void Controller::TapWhileHolding(Platform::Vector2 at) {
  View& view = TheView();
  if (view.IsPositionInPuzzleSpace(at)) {
    const auto [row, col] = view.GetPieceIDFromPosition(at);
    if (!PlaceHeldPiece(row, col)) PutBackHeldPiece();
    return;
  }
  // The tray's page arrows turn pages under the held piece.
  const UI::GamePiecesHolder& tray = *view.Game->PiecesHolder;
  for (const Platform::Button* arrow : {tray.LeftButton.Get(), tray.RightButton.Get()})
    if (arrow != nullptr && arrow->Owner().ActiveInHierarchy() &&
        arrow->Rect().ContainsScreenPoint(at))
      return;
  PutBackHeldPiece();
}

void Controller::HoldPiece(Objects::JigsawPiece& piece) {
  if (!puzzleIsInteractable_ || piece.IsSelected || piece.IsPartOfPuzzle) return;
  if (heldPiece_.Get() == &piece) return;
  PutBackHeldPiece();
  Hub().SoundManager->PlayPieceUp();
  heldPiece_ = &piece;
  piece.ShowHeld(true);
  if (Marks) Marks->Hold(piece);
}

void Controller::PutBackHeldPiece() {
  Objects::JigsawPiece* held = heldPiece_.Get();
  heldPiece_ = nullptr;
  if (held == nullptr) return;
  held->ShowHeld(false);
  if (Marks) Marks->LetGo(*held);
}

bool Controller::PlaceHeldPiece(int row, int column) {
  Objects::JigsawPiece* held = heldPiece_.Get();
  if (held == nullptr || activePiece_ || !puzzleIsInteractable_ ||
      TheModel().IsPositionOccupied(row, column))
    return false;
  PutBackHeldPiece();
  selectedPiece_ = held;
  held->Select();
  activePiece_ = &TheView().CreateActivePiece(*held);
  DropActivePiece(row, column);
  return true;
}

void Controller::TakeBackPiece(int row, int column) {
  if (!puzzleIsInteractable_ || activePiece_) return;
  Objects::JigsawPiece* placed = TheModel().Puzzle.at(row).at(column).Get();
  if (placed == nullptr) return;
  Hub().SoundManager->PlayPieceUp();
  TheModel().RemovePieceFromPuzzle(*placed);
  DeselectPiece(*placed);
  Owner().GetEngine().Destroy(placed->Owner());
  TheView().Game->PiecesHolder->Refresh();
  KeepProgress();
}

bool Controller::TurnPiece(Objects::JigsawPiece& piece) {
  Model& model = TheModel();
  if (!puzzleIsInteractable_ || !model.TurnsPieces() || piece.IsSelected || piece.IsPartOfPuzzle)
    return false;
  Hub().SoundManager->PlayPieceDown();
  piece.TurnClockwise();
  model.KeepTurn(piece);
  return true;
}

void Controller::CancelActivePiece() {
  Objects::JigsawPiece* selected = selectedPiece_.Get();
  if (selected != nullptr) selected->DeSelect();
  selectedPiece_ = nullptr;
  if (Objects::JigsawPiece* active = activePiece_.Get())
    Owner().GetEngine().Destroy(active->Owner());
  activePiece_ = nullptr;
}

void Controller::KeepProgress() {
  // A finished board has been stored by the completion already.
  if (completed_ || !Hub().DataManager->CurrentExists()) return;
  Hub().DataManager->KeepProgress(*TheModel().PlacementView(), TimeController->TakeWholeSeconds());
}

void Controller::OnPause() {
  KeepProgress();
}

// Ends a drag without a drop. If the model takes the piece off the puzzle, its tray counterpart is
// deselected and the original is destroyed; otherwise the original is only deselected and stays.
// The dragged copy is destroyed in both cases, and activePiece_ is cleared so that a new drag can
// begin.
void Controller::ReleaseActivePiece() {
  Platform::Engine& engine = Owner().GetEngine();
  Objects::JigsawPiece* active = activePiece_.Get();
  Objects::JigsawPiece* selected = selectedPiece_.Get();
  if (active != nullptr && TheModel().RemovePieceFromPuzzle(*active)) {
    if (selected != nullptr) {
      DeselectPiece(*selected);
      engine.Destroy(selected->Owner());
    }
  } else {
    if (selected != nullptr) selected->DeSelect();
    selectedPiece_ = nullptr;
  }
  if (active != nullptr) engine.Destroy(active->Owner());
  activePiece_ = nullptr;
}

// The piece from the board and the one in the tray are different objects, so they are matched by
// home cell. The first match is deselected and the search ends; empty references are skipped, and
// without a match nothing changes.
void Controller::DeselectPiece(const Objects::JigsawPiece& piece) {
  for (const auto& ref : Application::S->Model->PiecesAvailable)
    if (Objects::JigsawPiece* candidate = ref.Get();
        candidate != nullptr && candidate->Position == piece.Position) {
      candidate->DeSelect();
      return;
    }
}

void Controller::MixTray(bool mix) {
  UI::GamePiecesHolder::ChangeChoices([mix](auto& c) { c.mixTray = mix; });
  Application::S->View->Game->PiecesHolder->Refresh();
}

void Controller::HidePlacedPieces(bool hide) {
  UI::GamePiecesHolder::ChangeChoices([hide](auto& c) { c.hidePlacedPieces = hide; });
  Application::S->View->Game->PiecesHolder->Refresh();
}

void Controller::ShowWhenHome(bool show) {
  // No refresh is needed: the drop in OnUpdate reads this preference each time, so the change
  // applies from the next piece put down.
  Preferences::Change([show](::Utilities::Preferences::Preferences& p) { p.showWhenHome = show; });
}

void Controller::CheckPieces() {
  CloseSettingsWindow();
  if (!Marks) return;
  const Model& model = TheModel();
  for (int row = 0; row < model.NumberOfRows; ++row)
    for (int column = 0; column < model.NumberOfColumns; ++column)
      if (Objects::JigsawPiece* piece = model.Puzzle[row][column].Get();
          piece != nullptr && !piece->IsHomeIn(row, column))
        Marks->MarkWrong(*piece);
}

void Controller::OpenSettingsWindow() {
  // Once the board is complete the record has been reset and written; reopening the board, or
  // saving it, would store the full board over it.
  if (completed_) return;
  PutBackHeldPiece();
  puzzleIsInteractable_ = false;
  TimeController->StopTimer();
  TheView().OpenSettingsWindow();
}

// Also called by Reset and CheckPieces, whose commands end with the player back at the board.
void Controller::CloseSettingsWindow() {
  puzzleIsInteractable_ = true;
  TimeController->StartTimer();
  TheView().CloseSettingsWindow();
}

void Controller::ShowTimer(bool show) {
  // The choice goes to the stored data, to the model's copy and to the view; leaving one out would
  // let the shown state and the kept one drift apart. ShowBackground does the same.
  Hub().DataManager->SetShowTimer(show);
  Application::S->Model->ShowTimer = show;
  Application::S->View->ShowTimer(show);
}

void Controller::ShowBackground(bool show) {
  Hub().DataManager->SetShowBackground(show);
  Application::S->Model->ShowBackground = show;
  Application::S->View->ShowBackground(show);
}

// The record is given only the time since the last save. After a save at 60 seconds and 25 more of
// play, the next one passes 25, which is why the counter is reset right after the call.
void Controller::Save() {
  if (completed_) return;
  Hub().DataManager->SaveCurrentPuzzle(*TheModel().PlacementView(),
                                       TimeController->TimeElapsedSinceSave());
  TimeController->ResetTimeElapsedSinceSave();
}

void Controller::ToMenu() {
  Save();
  Hub().SceneManager->LoadScene(::Utilities::SceneManagement::SceneName::Menu);
}

void Controller::ToMenuWithoutSaving() {
  ::Utilities::Manager::Manager::S->SceneManager->LoadScene(
      ::Utilities::SceneManagement::SceneName::Menu);
}

void Controller::SaveAndToMenu() {
  // ToMenu saves again, but this save has already reset the elapsed time, so the same seconds are
  // not passed twice.
  Save();
  ToMenu();
}

void Controller::SaveAndQuit() {
  // Where the app cannot end itself (a browser page), the player is taken to the menu instead.
  if (!Platform::Device::CanQuit()) return SaveAndToMenu();
  Save();
  Platform::Device::Quit();
}

void Controller::Reset() {
  // What the board held and the time played so far, for the notice's undo.
  const auto placement = TheModel().PlacementView();
  auto board =
      std::make_shared<::Utilities::Data::PieceHomeGrid>(placement->Rows(), placement->Columns());
  for (int r = 0; r < placement->Rows(); ++r)
    for (int c = 0; c < placement->Columns(); ++c)
      board->Place(r, c, placement->PieceHome(r, c));
  const int time = Model::CurrentTimeInSec();
  ::Utilities::Pieces::PieceTurns turns = TheModel().Turns;

  TimeController->ResetTimeElapsedSinceSave();
  TheModel().DealTurns();
  TheModel().ResetPuzzle();
  TheView().Game->PiecesHolder->NewPieces();
  TheView().Game->PiecesHolder->SetCurrentPage(0);
  Hub().DataManager->ResetCurrentPuzzle();
  CloseSettingsWindow();

  Platform::Ref<Controller> self = this;
  ::Utilities::UI::Kit::OfferUndo(::Utilities::Localization::TextKey::BOARD_CLEARED,
                                  [self, board, time, turns] {
                                    if (self) self->UndoReset(*board, time, turns);
                                  });
}

void Controller::UndoReset(const ::Utilities::Data::PieceGridView& board, int time,
                           ::Utilities::Pieces::PieceTurns turns) {
  // A board finished in the seconds after the reset has been stored; it is not taken back.
  if (completed_) return;
  if (activePiece_) ReleaseActivePiece();
  ::Utilities::Data::DataManager& data = *Hub().DataManager;
  // The record takes the board back with exactly the time it had: what was played since the
  // reset is dropped with the pieces placed since.
  TimeController->ResetTimeElapsedSinceSave();
  data.SaveCurrentPuzzle(board, time - data.CurrentTime());
  TheModel().RestoreTurns(std::move(turns));
  TheModel().ResetPuzzle();
  TheModel().LoadPuzzle();
  // Dealt once the placement is back, so a tray that hides placed pieces leaves them out.
  TheView().Game->PiecesHolder->NewPieces();
  TheView().Game->PiecesHolder->SetCurrentPage(0);
}

void Controller::PlayAgain() {
  if (!completed_) return;
  if (puzzleCompleteSequence.IsRunning()) puzzleCompleteSequence.Stop();
  completed_ = false;
  TimeController->ResetTimeElapsedSinceSave();
  TheModel().ResetPuzzle();
  TheView().Game->PiecesHolder->NewPieces();
  TheView().Game->PiecesHolder->SetCurrentPage(0);
  // The completion has already emptied the record; writing it again keeps the reset's order.
  Hub().DataManager->ResetCurrentPuzzle();
  TheView().CloseCompletedWindow();
  TimeController->StartTimer();
  puzzleIsInteractable_ = true;
}

// A second completion notice replaces the running sequence, so two of them never play at once.
void Controller::PuzzleIsComplete() {
  if (puzzleCompleteSequence.IsRunning()) puzzleCompleteSequence.Stop();
  puzzleCompleteSequence = StartSequence(PuzzleCompleteAnimation());
}

void Controller::OnQuit() {
  // A completed board is already stored, and without a current puzzle there is no record to write
  // to.
  if (completed_ || !Hub().DataManager->CurrentExists()) return;
  // A piece held in the hand goes back where it came from before the board is stored.
  if (activePiece_) ReleaseActivePiece();
  Save();
}

Platform::Sequence Controller::PuzzleCompleteAnimation() {
  PutBackHeldPiece();
  puzzleIsInteractable_ = false;
  completed_ = true;
  TheView().HideSettingsButton();
  // The whole picture fades in over the whole board.
  if (TheView().Game->Zoom) TheView().Game->Zoom->Reset();
  const int sinceSave = TimeController->TimeElapsedSinceSave();
  const int total = Model::CurrentTimeInSec();
  TimeController->StopTimer();
  TimeController->ResetTimeElapsedSinceSave();
  Hub().DataManager->CurrentPuzzleIsCompleted(sinceSave);
  // The record starts the next round empty; the pieces start it turned as they were dealt.
  TheModel().DealTurns();
  TheView().Timer->ShowFinish(total);
  co_await TheView().Game->PuzzleCompleteAnimation();
  Hub().SoundManager->PlayPuzzleComplete();
  co_await Platform::RealSeconds(2);
  TheView().OpenCompletedWindow(total);
}

}  // namespace Scenes::Game
