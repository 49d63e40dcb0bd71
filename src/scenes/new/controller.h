// Carries out every command of the creation scene: from the image choice through framing to
// the parameters, and finally the new puzzle's record and the switch to the play scene. It
// also moves the picture under the crop frame while it is dragged.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/gallery/gallery.h"
#include "platform/gallery/picture_inbox.h"
#include "platform/image/sprite.h"
#include "platform/math/vector2.h"
#include "scenes/new/notification.h"
#include "utilities/extensions/notification_data.h"
#include "utilities/puzzle_size/puzzle_size.h"

namespace Scenes::New {

class Controller : public Platform::Component {
 public:
  // Where dropped files and the command line's picture arrive; assigned with the scene.
  Platform::Ref<Platform::Gallery::PictureInbox> Inbox;

  // A drag of the picture is in progress, and the pointer's screen position at its last step.
  bool MoveImage = false;
  Platform::Vector2 Origin;

  // The short lines the player reads on the image choice when a picture of theirs does not
  // open. No language resource has them, so they are English for every language.
  static constexpr const char* kPictureNotOpened = "This picture could not be opened.";
  static constexpr const char* kPictureTooLarge = "This picture is too large to open.";
  static constexpr const char* kPictureNotFound = "This file could not be found.";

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

  static void SelectImageFromGallery();
  // The one handler every pick (and drop) answers to.
  static const Platform::Gallery::PickHandler& PickHandler();
  // The picture's centre (x, y) moved as little as needed for the picture to cover the frame.
  static Platform::Vector2 GetValidPositionForImage(float x, float y);
  static void CreateCroppedImage();

 protected:
  void OnStart() override;
  // The drag step, while MoveImage holds.
  void OnUpdate() override;

 private:
  static void OnImagePicked(std::optional<std::string> path);
};

}  // namespace Scenes::New
