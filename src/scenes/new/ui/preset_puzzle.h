// One preset picture button of the image choice: shows the preset's small copy, decoded on a
// worker, and when pressed opens the preset's picture off the frame and sends it. A preset whose
// files are not there yet (a browser streams them in after the first frame) shows its empty mat
// and takes no press until they arrive.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/component.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/work/job.h"

namespace Scenes::New::UI {

class PresetPuzzle : public Platform::Component {
 public:
  Platform::Ref<Platform::Button> Button;
  Platform::Ref<Platform::Image> Image;
  // The preset's picture, decoded when it is chosen, and the small copy the button shows.
  std::filesystem::path PicturePath;
  std::filesystem::path PreviewPath;
  // The small copy, once decoded (null before, or when it does not decode).
  std::shared_ptr<Platform::Sprite> Sprite;

  // Asks for the small copy and adds the button's handler (once, beside any others). A press
  // closes a file dialog still open and starts opening the picture; SelectPresetImage is sent
  // with it once it is decoded (the scene's picture inbox hands it over).
  void Set();
  // The small copy's decoding job while it is under way or not yet taken in (else null).
  Platform::Work::JobRef PreviewJob() const;

 protected:
  void OnUpdate() override;  // shows the small copy once it is decoded

 private:
  struct PreviewResult;
  void OpenPicture();
  // Starts decoding the small copy when its file is there and it is not decoded or decoding.
  void RequestPreview();
  // Looks again for files that were missing, when assets have arrived since the last look.
  void LookForArrivals();

  std::shared_ptr<PreviewResult> preview_;
  int arrivals_ = -1;  // Platform::AssetArrivals() at the last look
};

}  // namespace Scenes::New::UI
