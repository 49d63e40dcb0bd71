// The creation scene on a headless engine with a fake gallery picker, and helpers to press,
// drag and type like a player, and to make picture files.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gallery/gallery.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/image_codec.h"
#include "platform/image/picture_loader.h"
#include "scenes/new/application.h"
#include "support/game_fixture.h"

namespace TestSupport {

// Answers picks when the test says so; remembers what was asked.
class FakePicker : public Platform::Gallery::GalleryPicker {
 public:
  struct Request {
    std::string title;
    std::string mimeType;
  };
  Platform::Gallery::Permission permission = Platform::Gallery::Permission::Granted;
  std::vector<Request> requests;
  Platform::Gallery::PickHandler handler;
  int cancels = 0;

  Platform::Gallery::Permission PickImage(Platform::Gallery::PickHandler h,
                                          const std::string& title,
                                          const std::string& mimeType) override {
    requests.push_back({title, mimeType});
    if (permission == Platform::Gallery::Permission::Granted) handler = std::move(h);
    return permission;
  }
  void Cancel() override {
    ++cancels;
    handler = nullptr;
  }
  bool IsOpen() const { return static_cast<bool>(handler); }
  // The player's answer: the handler runs once, as the real picker's would.
  void Answer(std::optional<std::string> path) {
    auto h = std::exchange(handler, nullptr);
    ASSERT_TRUE(h) << "no picker is open";
    h(std::move(path));
    // The picture loads in the background; its answer is handed over as a frame would.
    Platform::Gallery::FinishPictureLoad();
  }
};

class CreationTest : public GameTest {
 protected:
  CreationTest() {
    auto fake = std::make_unique<FakePicker>();
    picker_ = fake.get();
    previous_ = Platform::Gallery::SetPicker(std::move(fake));
    files_ = DataFolder() / "pictures";
    std::filesystem::create_directories(files_);
  }
  ~CreationTest() override {
    Platform::Gallery::SetPicker(std::move(previous_));
    Platform::Gallery::SetStartupPicture(std::nullopt);
  }

  FakePicker& picker() { return *picker_; }
  Scenes::New::Model& model() { return *Scenes::New::Application::S->Model; }
  Scenes::New::View& view() { return *Scenes::New::Application::S->View; }
  Scenes::New::Controller& controller() { return *Scenes::New::Application::S->Controller; }
  Utilities::Data::DataManager& data() { return *Utilities::Manager::Manager::S->DataManager; }

  void Type(const std::string& text) {
    Platform::FrameInput input;
    input.text.push_back(text);
    Frame(input);
  }
  void Press(Platform::Key key) {
    Platform::FrameInput input;
    input.keys.push_back(key);
    Frame(input);
  }

  bool ChoiceOpen() { return !view().SelectImage->IsClosed(); }
  bool CropOpen() { return !view().CroppingGrid->IsClosed(); }
  bool ParametersOpen() { return !view().Parameters->IsClosed(); }

  // A picture whose pixel (x, y) tells where it lies: red and green are x and y modulo 256,
  // blue holds the 256s of both.
  static std::shared_ptr<Platform::Texture> Locator(int width, int height) {
    auto texture = Platform::Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        texture->SetPixel(x, y, LocatorPixel(x, y));
    return texture;
  }
  static Platform::Rgba LocatorPixel(int x, int y) {
    return {static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
            static_cast<std::uint8_t>((x / 256) * 16 + y / 256), 255};
  }
  std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = files_ / std::filesystem::u8path(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }
  std::string WritePng(const std::string& name, int width, int height) {
    return WriteFile(name, Platform::EncodePng(*Locator(width, height)));
  }

  // Opens the crop window on a picture of the given size through the picker, with the frame
  // made `frame` screen pixels first.
  void PickPicture(int width, int height, std::optional<Platform::Vector2> frame = std::nullopt) {
    const std::string path = WritePng("picture.png", width, height);
    if (frame) view().CropFrameRT().sizeDelta = *frame;
    Tap(view().SelectImage->SelectImageBtn);
    picker().Answer(path);
  }

  // A press on preset `number` (1 to 6), and its picture's background load handed over.
  void ChoosePreset(int number) {
    const Platform::Ref<Scenes::New::UI::PresetPuzzle> presets[] = {
        view().SelectImage->Preset1, view().SelectImage->Preset2, view().SelectImage->Preset3,
        view().SelectImage->Preset4, view().SelectImage->Preset5, view().SelectImage->Preset6};
    Tap(presets[number - 1]->Button);
    Platform::Gallery::FinishPictureLoad();
  }

  FakePicker* picker_ = nullptr;
  std::unique_ptr<Platform::Gallery::GalleryPicker> previous_;
  std::filesystem::path files_;
};

}  // namespace TestSupport
