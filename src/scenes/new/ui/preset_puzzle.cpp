/*
 * Loads a preset's preview from disk to screen and opens its full picture on a press. Set starts a
 * decoding job if the preview file is present, and OnUpdate polls that job each frame, turning the
 * finished pixels into a texture and sprite on the main thread. While files are still arriving, a
 * change in the asset arrival count triggers another look for them. The full picture takes a
 * separate path, through the gallery's background loader to a SelectPresetImage notification.
 */
#include "scenes/new/ui/preset_puzzle.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/device/assets.h"
#include "platform/gallery/gallery.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/work/work.h"
#include "scenes/new/application.h"
#include "utilities/ui/captions.h"

namespace Scenes::New::UI {

// The image is written by the job and read on the main thread once the job has finished.
struct PresetPuzzle::PreviewResult {
  Platform::Work::JobRef job;
  std::shared_ptr<Platform::DecodedImage> image = std::make_shared<Platform::DecodedImage>();
};

namespace {
// The whole file in one read: in a browser each file call of a worker waits for the page.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  // Opening at the end makes tellg return the file's size, so the buffer is allocated once before
  // rewinding.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.tellg()));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

bool Present(const std::filesystem::path& path) {
  // The error_code overload makes a failed file lookup count as absent instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

void PresetPuzzle::RequestPreview() {
  // A failed decode leaves both preview_ and Sprite null, so the next arrival of assets starts
  // another attempt.
  if (preview_ || Sprite || !Present(PreviewPath)) return;
  auto result = std::make_shared<PreviewResult>();
  // The job holds its own copies of the image pointer and path and never touches this component.
  result->job = Platform::Work::Current().Submit(
      "preset preview",
      [image = result->image, path = PreviewPath](Platform::Work::SteadyClock::time_point) {
        *image = Platform::DecodeImage(ReadFile(path));
        return Platform::Work::Next::Done();
      });
  preview_ = std::move(result);
}

void PresetPuzzle::LookForArrivals() {
  if (arrivals_ == Platform::AssetArrivals()) return;
  arrivals_ = Platform::AssetArrivals();
  RequestPreview();
  if (Button && !Button->interactable && Present(PicturePath)) Button->interactable = true;
}

void PresetPuzzle::Set() {
  // The count is taken before looking for the file, so an arrival during the look still triggers
  // another one.
  arrivals_ = Platform::AssetArrivals();
  RequestPreview();
  Button->AddListener([this] {
    ::Utilities::UI::Kit::PlayClick();
    OpenPicture();
  });
}

Platform::Work::JobRef PresetPuzzle::PreviewJob() const {
  return preview_ ? preview_->job : nullptr;
}

void PresetPuzzle::OpenPicture() {
  // A file dialog still open would answer into the parameters window: it closes.
  Platform::Gallery::Picker().Cancel();
  Platform::Gallery::LoadImageAtPathInBackground(
      PicturePath.string(), 0,
      [](std::shared_ptr<Platform::Texture> texture, Platform::Gallery::LoadProblem) {
        // The callback captures nothing from this button, and the scene may have ended before the
        // picture is decoded.
        if (!texture || !Application::S) {
          Platform::Log::Warning("A preset picture did not open");
          return;
        }
        Application::S->Notify(Notification::SelectPresetImage, nullptr,
                               {Platform::Sprite::Whole(std::move(texture))});
      });
}

void PresetPuzzle::OnUpdate() {
  LookForArrivals();
  if (!preview_ || !preview_->job->Finished()) return;
  if (preview_->job->GetState() == Platform::Work::Job::State::Done) {
    Sprite = Platform::Sprite::Whole(Platform::ToTexture(std::move(*preview_->image)));
    Image->sprite = Sprite;
  } else {
    Platform::Log::Warning("The preset preview " + PreviewPath.string() + " did not decode");
  }
  // Dropping the result makes PreviewJob return null and ends the polling, whether decoding worked
  // or not.
  preview_ = nullptr;
}

}  // namespace Scenes::New::UI
