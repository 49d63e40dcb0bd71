/*
 * Moves the play screen between play, the settings window and the finished puzzle by activating
 * objects and showing windows, and turns screen points into places on the board. Opening and
 * closing calls come in pairs, the closing one bringing back what the opening one hid. Whether the
 * timer and background show is read from the scene's Model when the view is set, not kept here.
 * The dragged copy of a piece is a child of the board, so it is placed in the board's local units.
 */
#include "scenes/game/view.h"

#include "platform/device/screen_reader.h"
#include "scenes/game/application.h"
#include "utilities/input/custom_input.h"

namespace Scenes::Game {

void View::OnStart() {
  SettingsButton->RemoveAllListeners();
  // Old listeners go first, so that one press sends one notification even if the button already
  // had a listener.
  SettingsButton->AddListener([] { Application::S->Notify(Notification::OpenSettingsWindow); });
  Settings->Show(false);
  GameComplete->Show(false);
}

Platform::Vector2 View::PuzzleShape() const {
  return Game->PuzzleRT->Rect().Size();
}
Platform::SceneObject& View::PuzzleRT() const {
  return *Game->PuzzleRT;
}
Platform::SceneObject& View::PiecesRT() const {
  return *Game->PiecesHolder->HolderRT;
}

void View::SetView() {
  Game->Set();
  ShowTimer(Application::S->Model->ShowTimer);
  ShowBackground(Application::S->Model->ShowBackground);
  Settings->Show(false);
  GameComplete->Show(false);
}

void View::OpenSettingsWindow() {
  Game->Owner().SetActive(false);
  SettingsButton->Owner().SetActive(false);
  ShowBoxLookButton(false);
  // The values are set while the window is still hidden, so it does not appear with old ones.
  Settings->SetValues();
  Settings->Show(true);
}

void View::CloseSettingsWindow() {
  Game->Owner().SetActive(true);
  SettingsButton->Owner().SetActive(true);
  ShowBoxLookButton(true);
  Settings->Show(false);
}

void View::HideSettingsButton() {
  SettingsButton->Owner().SetActive(false);
  ShowBoxLookButton(false);
}

void View::ShowBoxLookButton(bool show) {
  if (!BoxLook) return;
  // Only hiding touches the look itself: it is closed before its owner goes inactive, while true
  // merely activates the owner.
  if (!show) BoxLook->Show(false);
  BoxLook->Owner().SetActive(show);
}

void View::OpenCompletedWindow(int time) {
  SettingsButton->Owner().SetActive(false);
  Timer->Owner().SetActive(false);
  Game->PiecesHolder->Owner().SetActive(false);
  GameComplete->Set(time);
  GameComplete->Show(true);
  // Comes after Set, so that the words are asked for once the card has its time.
  Platform::ScreenReader::Announce(GameComplete->SpokenWords());
}

void View::CloseCompletedWindow() {
  GameComplete->Show(false);
  Game->PuzzleCompleteCG->alpha = 0;
  Game->PiecesHolder->Owner().SetActive(true);
  SettingsButton->Owner().SetActive(true);
  ShowBoxLookButton(true);
  Timer->ShowFinish(std::nullopt);
  // The setting decides here, not a plain true, so a timer switched off stays hidden after a
  // completion.
  ShowTimer(Application::S->Model->ShowTimer);
}

void View::ShowBackground(bool show) {
  Game->WhiteImage->SetDrawEnabled(show);
  Game->BackgroundImage->SetDrawEnabled(show);
}

void View::ShowTimer(bool show) {
  Timer->Owner().SetActive(show);
}

Objects::JigsawPiece& View::CreateActivePiece(const Objects::JigsawPiece& piece) {
  Objects::JigsawPiece& copy = Application::S->Model->PieceTemplate.Instantiate(PuzzleRT());
  copy.Set(piece);
  copy.Owner().SetParent(PuzzleRT());
  if (Game->Zoom && copy.Image) copy.Image->hitArea = Game->Zoom->Viewport;
  PlaceAtScreenPoint(copy, ::Utilities::Input::CustomInput::GetFingerPosition());
  const Platform::Vector2 size = Application::S->Model->PieceSize;
  copy.Rect().SetSizeWithCurrentAnchors(Platform::Axis::Horizontal, size.x);
  copy.Rect().SetSizeWithCurrentAnchors(Platform::Axis::Vertical, size.y);
  return copy;
}

Objects::JigsawPiece::PieceList View::CreatePieces(int numberOfPieces) {
  return Objects::JigsawPiece::CreatePieces(numberOfPieces);
}

bool View::IsPositionInPuzzleSpace(Platform::Vector2 position) const {
  // On a zoomed board only the shown part counts: the rest lies under the tray and the bar.
  if (Game->Zoom && !Game->Zoom->Viewport->Rect().ContainsScreenPoint(position)) return false;
  return PuzzleRT().Rect().ContainsScreenPoint(position);
}

std::pair<int, int> View::GetPieceIDFromPosition(Platform::Vector2 position) const {
  Platform::Vector2 local;
  PuzzleRT().Rect().ScreenPointToLocal(position, local);
  const Platform::Vector2 shape = PuzzleShape();
  // Local y is negated so that the fractions grow rightwards and downwards: on an 800 by 600
  // board, (200, -150) gives 0.25 and 0.25.
  return Application::S->Model->GetPosition(local.x / shape.x, -local.y / shape.y);
}

void View::PlaceAtScreenPoint(Objects::JigsawPiece& piece, Platform::Vector2 screen) const {
  Platform::Vector2 local;
  // A point that cannot be converted leaves the piece where it was.
  if (PuzzleRT().Rect().ScreenPointToLocal(screen, local)) piece.Rect().anchoredPosition = local;
}

}  // namespace Scenes::Game
