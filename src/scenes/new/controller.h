// Carries out every command of the creation scene: from the image choice through framing to
// the parameters, and finally the new puzzle's record and the switch to the play scene. It
// also moves the picture under the crop frame while it is dragged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/gallery/gallery.h"
#include "platform/gallery/picture_inbox.h"
#include "platform/image/sprite.h"
#include "platform/math/vector2.h"
#include "scenes/new/notification.h"
#include "utilities/extensions/notification_data.h"
#include "utilities/localization/text_key.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace Scenes::New {

class Controller : public Platform::Component {
 public:
  // Where dropped files and the command line's picture arrive; assigned with the scene.
  Platform::Ref<Platform::Gallery::PictureInbox> Inbox;

  // A drag of the picture is in progress, and the pointer's screen position at its last step.
  bool MoveImage = false;
  Platform::Vector2 Origin;

  // The keys of the short lines the player reads on the image choice when a picture of theirs
  // does not open, or when there is no file dialog to choose one with.
  static constexpr std::string_view kPictureNotOpened =
      ::Utilities::Localization::TextKey::PICTURE_NOT_OPENED;
  static constexpr std::string_view kPictureTooLarge =
      ::Utilities::Localization::TextKey::PICTURE_TOO_LARGE;
  static constexpr std::string_view kPictureNotFound =
      ::Utilities::Localization::TextKey::PICTURE_NOT_FOUND;
  static constexpr std::string_view kNoFileDialog =
      ::Utilities::Localization::TextKey::NO_FILE_DIALOG;
  // Shown, with the busy indicator, once a chosen picture has been opening this long.
  static constexpr std::string_view kOpeningPicture =
      ::Utilities::Localization::TextKey::OPENING_PICTURE;
  static constexpr double kOpeningFeedbackSeconds = 0.15;

  void OnNotification(Notification p_event, Platform::Object* p_target,
                      const ::Utilities::Extensions::NotificationData& p_data);

  static void ToMenu();
  static void StartGame();
  static void SelectPresetImage(std::shared_ptr<Platform::Sprite> sprite);
  static void SelectImage();
  static void ValidateCrop();
  void ManipulateImage(bool move);
  static void Magnify(bool augment);
  static void SetTitle(std::string title);
  static void SetSize(Game::PuzzleSize size);
  static void SetShowBackground(bool showBackground);
  // The switch is remembered for the next puzzle made.
  static void SetTurnPieces(bool turn);

  static void SelectImageFromGallery();
  // The one handler every pick (and drop) answers to.
  static const Platform::Gallery::PickHandler& PickHandler();
  // The picture's centre (x, y) moved as little as needed for the picture to cover the frame.
  static Platform::Vector2 GetValidPositionForImage(float x, float y);
  static void CreateCroppedImage();
  // Starts making the board's picture from ImageCropped for the size chosen, unless one for
  // that size and screen is under way or made.
  static void PrepareBoardPicture();

 protected:
  void OnStart() override;
  // The drag step, while MoveImage holds; the feedback while a picture opens.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // Shows "opening the picture" with the busy indicator while a chosen picture has been
  // decoding for kOpeningFeedbackSeconds, and takes both away when it is done.
  void FollowPictureLoad();
  std::optional<double> loadingSince_;
  bool openingShown_ = false;

  static void OnImagePicked(std::optional<std::string> path);
  static void OnImageLoaded(const std::string& path, std::shared_ptr<Platform::Texture> texture,
                            Platform::Gallery::LoadProblem problem);
};

}  // namespace Scenes::New
