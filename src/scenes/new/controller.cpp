/*
 * Turns the scene's notifications into changes of the model, calls on the view and, at the end, a
 * puzzle record. A gallery picture goes through the picker, OnImagePicked, a background decode,
 * OnImageLoaded and the crop window to CreateCroppedImage, while a preset goes straight to the
 * parameters. Both paths meet in ImageCropped, from which PrepareBoardPicture starts the scaled
 * copy that StartGame takes. The static handlers reach the model and the view through
 * Application::S, so the hub has to be set before a notification arrives.
 */
#include "scenes/new/controller.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/device/busy_indicator.h"
#include "platform/errors/errors.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/picture_loader.h"
#include "platform/log/log.h"
#include "platform/time/time.h"
#include "scenes/new/application.h"
#include "utilities/data/puzzle_data.h"
#include "utilities/extensions/sprite_extensions.h"
#include "utilities/input/custom_input.h"
#include "utilities/manager/manager.h"
#include "utilities/pieces/piece_turns.h"
#include "utilities/pieces/pieces.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/scene_management/custom_scene_manager.h"
#include "utilities/ui_kit/notice.h"

namespace Scenes::New {
namespace {

using ::Utilities::Extensions::DataAt;
using ::Utilities::Extensions::NotificationData;
using ::Utilities::SceneManagement::SceneName;

::Utilities::Manager::Manager& Hub() {
  return *::Utilities::Manager::Manager::S;
}
Model& TheModel() {
  return *Application::S->Model;
}
View& TheView() {
  return *Application::S->View;
}

// Element 0 as a T, where an empty value (or a null pointer) stands for none.
template <class T>
T DataOrNone(const NotificationData& data) {
  // The emptiness test guards data[0]. A notification sent with no element at all is not treated
  // as none here; it goes on to DataAt. A literal nullptr is stored under its own type, not as a
  // T, so it has to be recognised by that type.
  if (!data.empty() && (!data[0].has_value() || data[0].type() == typeid(std::nullptr_t)))
    return T{};
  return DataAt<T>(data);
}

}  // namespace

void Controller::OnNotification(Notification p_event, Platform::Object* /*p_target*/,
                                const NotificationData& p_data) {
  switch (p_event) {
    case Notification::ToMenu:
      return ToMenu();
    case Notification::StartGame:
      return StartGame();
    case Notification::SelectPresetImage:
      return SelectPresetImage(DataOrNone<std::shared_ptr<Platform::Sprite>>(p_data));
    case Notification::SelectImage:
      return SelectImage();
    case Notification::ValidateCrop:
      return ValidateCrop();
    case Notification::ManipulateImage:
      return ManipulateImage(DataAt<bool>(p_data));
    case Notification::Magnify:
      return Magnify(DataAt<bool>(p_data));
    case Notification::SetTitle:
      return SetTitle(DataOrNone<std::string>(p_data));
    case Notification::SetSize:
      return SetSize(DataAt<Game::PuzzleSize>(p_data));
    case Notification::SetShowBackground:
      return SetShowBackground(DataAt<bool>(p_data));
    case Notification::SetTurnPieces:
      return SetTurnPieces(DataAt<bool>(p_data));
  }
  // Each case above returns, so only a value outside the handled ones gets here, such as one cast
  // from an integer.
  throw Platform::ArgumentOutOfRangeError("p_event", std::to_string(static_cast<int>(p_event)));
}

void Controller::ToMenu() {
  Hub().SceneManager->LoadScene(SceneName::Menu);
}

void Controller::StartGame() {
  Model& model = TheModel();
  // Checked before anything is made, so a start without a picture leaves no record, no stored
  // turns and no scene change behind.
  if (!model.ImageCropped)
    throw Platform::InvalidArgumentError("No picture has been chosen", "ImageCropped");
  // Does nothing when the job started by the choice of picture or size still fits. It is called
  // again because the screen may have changed size since, and because Take below needs a job to
  // exist.
  PrepareBoardPicture();
  auto shown = model.BoardPicture->Take();
  model.BoardPicture.reset();
  auto record = std::make_shared<::Utilities::Data::PuzzleData>();
  record->Set(model.PuzzleName(), model.PuzzleSize(), *model.ImageCropped, model.ShowBackground(),
              std::move(shown));
  // The turns are not passed to the record: they go into the preferences under its guid. They are
  // written before the play scene is asked for, so they are in place when it loads.
  if (model.TurnPieces()) {
    const std::string guid = record->guid;
    const int pieces = Game::PuzzleSizeExtensions::GetNumberOfPieces(model.PuzzleSize());
    ::Utilities::Preferences::PreferencesStore::Change(
        [&](auto& p) { p.turns[guid] = ::Utilities::Pieces::DealTurns(guid, pieces); });
  }
  Hub().DataManager->CreatePuzzle(record);
  Hub().SceneManager->LoadScene(SceneName::Game);
}

void Controller::SelectPresetImage(std::shared_ptr<Platform::Sprite> sprite) {
  // A file dialog still open would answer into the parameters window: it closes.
  Platform::Gallery::Picker().Cancel();
  TheModel().ImageCropped = std::move(sprite);
  // A null sprite clears the choice and starts no job; StartGame then refuses to go on.
  if (TheModel().ImageCropped) PrepareBoardPicture();
  TheView().ShowParametersWindow();
}

void Controller::SelectImage() {
  SelectImageFromGallery();
}

void Controller::ValidateCrop() {
  CreateCroppedImage();
  TheView().ShowParametersWindow();
}

void Controller::ManipulateImage(bool move) {
  MoveImage = move;
  // The drag is measured from where the finger is now. Without this the first step would jump by
  // the whole distance from the end of the previous drag.
  if (move) Origin = ::Utilities::Input::CustomInput::GetFingerPosition();
}

void Controller::Magnify(bool augment) {
  TheView().MagnifyImage(augment);
}

void Controller::SetTitle(std::string title) {
  TheModel().SetPuzzleName(std::move(title));
}

void Controller::SetSize(Game::PuzzleSize size) {
  TheModel().SetPuzzleSize(size);
  // The board picture's largest size depends on the puzzle size, so a new size can make the job
  // under way unfit. With no picture chosen there is nothing to scale yet.
  if (TheModel().ImageCropped) PrepareBoardPicture();
}

void Controller::SetShowBackground(bool showBackground) {
  TheModel().SetShowBackground(showBackground);
}

void Controller::SetTurnPieces(bool turn) {
  TheModel().SetTurnPieces(turn);
  ::Utilities::Preferences::PreferencesStore::Change([turn](auto& p) { p.turnPieces = turn; });
}

void Controller::SelectImageFromGallery() {
  Platform::Gallery::GalleryPicker& picker = Platform::Gallery::Picker();
  // The permission is only logged. A chosen picture arrives through the handler, and a missing
  // dialog is noticed by asking Unavailable afterwards.
  const Platform::Gallery::Permission permission =
      picker.PickImage(PickHandler(), "Select a picture", "image/*");
  Platform::Log::Info("Permission result: " +
                      std::string(Platform::Gallery::PermissionName(permission)));
  if (const std::string why = picker.Unavailable(); !why.empty()) {
    Platform::Log::Info(why);
    TheView().ShowNotice(kNoFileDialog);
  }
}

const Platform::Gallery::PickHandler& Controller::PickHandler() {
  // Built once on first use, so the picker and the inbox filled in OnStart are given the same
  // handler.
  static const Platform::Gallery::PickHandler handler = &Controller::OnImagePicked;
  return handler;
}

void Controller::OnImagePicked(std::optional<std::string> path) {
  Platform::Log::Info("Image path: " + path.value_or(""));
  // An answer without a path ends here and leaves the window and the model as they were.
  if (!path) return;
  try {
    // Decoded on a worker: a large photo keeps the frame going; the answer comes in a later
    // frame through the scene's picture inbox.
    Platform::Gallery::LoadImageAtPathInBackground(
        *path, 0, [picked = *path](auto texture, auto problem) {
          OnImageLoaded(picked, std::move(texture), problem);
        });
  } catch (const Platform::PictureFileError&) {
    // Reached only for a problem found while the load is being started. One found during the
    // decode comes to OnImageLoaded as a missing texture with its LoadProblem.
    TheView().ShowNotice(kPictureNotFound);
    // Passed on after the notice, so the caller still learns of the failure.
    throw;
  }
}

void Controller::OnImageLoaded(const std::string& path, std::shared_ptr<Platform::Texture> texture,
                               Platform::Gallery::LoadProblem problem) {
  if (!texture) {
    Platform::Log::Info("Unable to load texture from " + path);
    TheView().ShowNotice(problem == Platform::Gallery::LoadProblem::TooLarge ? kPictureTooLarge
                                                                             : kPictureNotOpened);
    return;
  }
  TheView().ShowNotice({});
  auto picture = Platform::Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
      {0.5f, 0.5f});
  TheModel().ImageToCrop = picture;
  TheView().ShowCroppingGrid(TheModel().ImageToCrop);
}

Platform::Vector2 Controller::GetValidPositionForImage(float x, float y) {
  View& view = TheView();
  return Utilities::ClampCentre({x, y}, view.ImageSize(), view.FrameScreenRect());
}

void Controller::CreateCroppedImage() {
  View& view = TheView();
  const auto [px, py] = view.GetImageRelativePosition();
  const auto [pw, ph] = view.GetImageRelativeSize();
  // The crop is the picture's own pixels, not a copy: the parameters window shows that part of
  // it, the encoder reads it, and the board is made from a scaled copy made on a worker.
  TheModel().ImageCropped = Platform::Sprite::Create(
      view.Image().sprite->texture, {static_cast<float>(px), static_cast<float>(py),
                                     static_cast<float>(pw), static_cast<float>(ph)});
  PrepareBoardPicture();
}

void Controller::PrepareBoardPicture() {
  Model& model = TheModel();
  const Platform::Vector2 largest = ::Utilities::Pictures::LargestBoardPicture(
      model.Owner().GetEngine().ScreenSize(), model.PuzzleSize());
  // The crops are compared as pointers, not by their pixels: cropping the same area again makes a
  // new sprite and so a new job. Choosing a size and then returning to it also starts afresh if
  // the largest size differed in between, since only one job is kept.
  if (model.BoardPicture && model.BoardPicture->Largest() == largest &&
      model.BoardPicture->Crop() == model.ImageCropped)
    return;
  // The new job is constructed before the assignment destroys the old one.
  model.BoardPicture =
      std::make_unique<::Utilities::Pictures::BoardPictureJob>(model.ImageCropped, largest);
}

void Controller::OnStart() {
  // The board's piece shapes are decoded while the player chooses, not in START's frame.
  Game::Objects::Pieces::Prepare();
  if (Platform::Gallery::PictureInbox* inbox = Inbox.Get()) {
    inbox->handler = PickHandler();
    // Dropped files count only while the image choice is open.
    inbox->accepts = [] {
      // The inbox can ask while no hub is set, so S is tested before the view is reached through
      // it.
      return Application::S && !Application::S->View->SelectImage->IsClosed();
    };
  }
}

void Controller::FollowPictureLoad() {
  const bool pending = Platform::Gallery::PictureLoadPending();
  const double now = Platform::Time::RealtimeSinceStartup();
  Platform::Engine& engine = Owner().GetEngine();
  if (!pending) {
    // Forgotten even if nothing was shown, so the next picture gets its full delay.
    loadingSince_.reset();
    if (openingShown_) {
      openingShown_ = false;
      engine.Busy().Stop();
      TheView().HideNoticeIf(kOpeningPicture);
    }
    return;
  }
  if (!loadingSince_) loadingSince_ = now;
  const double waited = now - *loadingSince_;
  if (!openingShown_ && waited >= kOpeningFeedbackSeconds) {
    openingShown_ = true;
    engine.Busy().SetStyle(Platform::BusyIndicator::Style::Small);
    engine.Busy().Start();
    TheView().ShowLastingNotice(kOpeningPicture);
  } else if (!openingShown_) {
    // An idle loop sleeps until its next event: it wakes when the feedback is due.
    engine.RequestFrameWithin(kOpeningFeedbackSeconds - waited);
  }
}

void Controller::OnDestroy() {
  // The flag also says whether this controller started the busy indicator; if it did not, there is
  // nothing to take back.
  if (!openingShown_) return;
  // Left while the picture opens: the notice outlives the scene, so it is taken back here.
  Owner().GetEngine().Busy().Stop();
  ::Utilities::UI::Notice* notice = ::Utilities::UI::Notice::S.Get();
  // The notice may be carrying another message by now, so it is hidden only while its text is
  // still the opening line in the current language.
  if (notice != nullptr && notice->IsShown() &&
      notice->Text() == Hub().LocalizationManager->Get(kOpeningPicture))
    notice->Hide();
}

void Controller::OnUpdate() {
  FollowPictureLoad();
  if (!MoveImage) return;
  const Platform::Vector2 p = ::Utilities::Input::CustomInput::GetFingerPosition();
  const Platform::Vector2 d = p - Origin;
  // Origin follows the finger even when the clamp below holds the picture back. The picture
  // therefore moves as soon as the finger turns round, instead of waiting until the finger has
  // come back over the distance it overshot.
  Origin = p;
  const Platform::Vector2 c = TheView().ImageScreenCentre() + d;
  TheView().SetImageScreenCentre(GetValidPositionForImage(c.x, c.y));
}

}  // namespace Scenes::New
