// Every screen of the game drawn headless at the four screen shapes it is judged on, in four
// languages, written as PNG files for a person to look at. Runs only when TESSELLARY_SCREENSHOTS
// names an output folder; each file is <screen>_<language>_<width>x<height>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/assets.h"
#include "platform/device/system_language.h"
#include "platform/image/image_codec.h"
#include "platform/image/image_transform.h"
#include "platform/render/display.h"
#include "scenes/game/application.h"
#include "scenes/menu/application.h"
#include "scenes/new/creation_fixture.h"
#include "utilities/data/data_manager.h"
#include "utilities/localization/localization_library.h"

namespace {

using Scenes::Game::PuzzleSize;

struct Language {
  const char* name;
  const char* locale;
};
void PrintTo(const Language& language, std::ostream* os) {
  *os << language.locale;
}

class Screenshots : public TestSupport::CreationTest, public testing::WithParamInterface<Language> {
 protected:
  Screenshots() { Platform::SetDeviceLocaleOverride(GetParam().locale); }
  ~Screenshots() override {
    // The hub points at this test's dictionary: it goes first.
    engine_.reset();
    Platform::SetDeviceLocaleOverride(std::nullopt);
  }

  // The run's dictionary is parsed once and kept, so each language gets a library of its own,
  // swapped into the hub, and the scene is built again with it.
  void Open(const char* scene) {
    engine().LoadSceneNow(scene);
    Utilities::Manager::Manager::S->LocalizationManager->Library = &library_;
    engine().LoadSceneNow(scene);
    Frames(3);
  }

  void Shoot(const std::string& screen, Platform::Vector2 size) {
    Frames(3);
    if (!display_ || display_->GetRenderer().OutputSize() != size) {
      display_.reset();
      for (auto backend : {Platform::VideoBackend::Offscreen, Platform::VideoBackend::Software}) {
        try {
          display_ = Platform::Display::Open({.backend = backend,
                                              .width = static_cast<int>(size.x),
                                              .height = static_cast<int>(size.y),
                                              .vsync = false});
          break;
        } catch (const std::runtime_error&) {
        }
      }
    }
    if (!display_) GTEST_SKIP() << "no headless renderer on this machine";
    Platform::Renderer& renderer = display_->GetRenderer();
    renderer.Clear(Platform::kBlack);
    engine().Render(renderer);
    const auto frame = renderer.ReadPixels();
    renderer.Present();
    const auto png = Platform::EncodePng(*frame);
    const std::string name = screen + "_" + GetParam().name + "_" +
                             std::to_string(static_cast<int>(size.x)) + "x" +
                             std::to_string(static_cast<int>(size.y)) + ".png";
    std::ofstream(folder_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  static std::shared_ptr<Platform::Sprite> Preset(int number, int maxSide) {
    auto decoded = Platform::DecodeImageFile(
        Platform::AssetPath("presets/preset_" + std::to_string(number) + ".png"));
    return Platform::Sprite::Whole(
        Platform::ToTexture(Platform::ScaleToFit(std::move(decoded), maxSide)));
  }

  // A save of nine puzzles on preset pictures (a full browser page and a second one), the
  // current one played for a while.
  void SavePuzzles(std::optional<Utilities::Data::StateGrid> state) {
    std::filesystem::remove(DataFolder() / "data.dat");
    Utilities::Data::DataManager data;
    data.Initialize();
    const std::vector<std::string> names = {"Evening lake",  "Harbour lights", "Rose window",
                                            "Flower fields", "Reef",           "Balloons",
                                            "Lake at dusk",  "Night harbour",  "Mosaic"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
      const bool current = i == 0;
      puzzle->Set(names[i], current ? PuzzleSize::S : static_cast<PuzzleSize>(i % 7),
                  *Preset(static_cast<int>(i % 6) + 1, current ? 900 : 300), true);
      if (i % 3 != 2) {
        puzzle->bestTime = 95 + 400 * static_cast<int>(i);
        puzzle->firstTime = false;
      }
      if (current) {
        if (state) puzzle->puzzleState = state;
        puzzle->currentTime = 83;
      }
      data.Data().puzzles.push_back(puzzle);
    }
    data.Data().currentPuzzle = data.Data().puzzles.front();
    data.Save();
  }

  // As a player leaves a board halfway: the border and the top-left corner done.
  static bool PlacedMidGame(int r, int c) {
    const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::S);
    return r == 0 || c == 0 || r == rows - 1 || c == columns - 1 || (r < 3 && c < 5);
  }
  static Utilities::Data::StateGrid MidGame() {
    const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::S);
    Utilities::Data::StateGrid grid(rows, columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        if (PlacedMidGame(r, c)) grid.At(r, c) = {r, c};
    return grid;
  }

  // Ends the run, lets `between` change the save, and starts a new run on it.
  void Restart(Platform::Vector2 size, const std::function<void()>& between) {
    engine_.reset();
    between();
    engine_ = std::make_unique<Platform::Engine>(Config());
    Scenes::RegisterScenes(engine());
    engine().SetScreenSize(size);
  }

  void Tap(const Platform::SceneObject& object) {
    TestSupport::CreationTest::Tap(CentreOf(object));
  }

  void ShootMenu(Platform::Vector2 size) {
    auto& menu = *Scenes::Menu::Application::S->View;
    Shoot("menu_continue", size);
    Tap(menu.Menu->LoadBtn->Owner());
    Shoot("browser", size);
    TestSupport::CreationTest::Tap(Platform::Vector2{6, 6});  // outside: closes it
    Frames(2);
    Tap(menu.Menu->SettingsBtn->Owner());
    Shoot("menu_settings", size);
  }

  void ShootCreation(Platform::Vector2 size) {
    Shoot("creation_image_choice", size);
    Tap(view().SelectImage->SelectImageBtn->Owner());
    picker().Answer(Platform::AssetPath("presets/preset_4.png").string());
    Shoot("creation_crop", size);
    Tap(view().CroppingGrid->ValidateButton->Owner());
    Tap(view().Parameters->TitleInput->Owner());
    Type("Evening lake");
    Tap(view().Parameters->ContentRT->Owner());  // ends editing
    Shoot("creation_parameters", size);
  }

  void ShootPlay(Platform::Vector2 size) {
    auto& play = *Scenes::Game::Application::S->View;
    auto& model = *Scenes::Game::Application::S->Model;
    Shoot("play", size);
    Tap(play.SettingsButton->Owner());
    Shoot("play_settings", size);
    TestSupport::CreationTest::Tap(Platform::Vector2{6, 6});  // outside: closes it
    Frames(2);
    // The pieces left, each dragged home from its tray page.
    const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::S);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        if (PlacedMidGame(r, c)) continue;
        auto& piece = *model.GetPieceAvailable({r, c});
        const auto& pieces = model.PiecesAvailable;
        for (int i = 0; i < static_cast<int>(pieces.size()); ++i)
          if (pieces[i].Get() == &piece) play.Game->PiecesHolder->SetCurrentPage(i / 6);
        Frame();
        Drag(CentreOf(piece.Owner()), play.PuzzleRT().Rect().LocalToScreen().Apply(
                                          Scenes::Game::Model::GetPieceLocalPosition(r, c)));
      }
    ASSERT_TRUE(model.IsComplete());
    Frames(6 * 60);  // the picture fades in, then the window opens
    Shoot("play_complete", size);
  }

  Utilities::Localization::LocalizationLibrary library_;
  std::unique_ptr<Platform::Display> display_;
  std::filesystem::path folder_;
};

TEST_P(Screenshots, EveryScreenAtEveryShape) {
  const char* folder = std::getenv("TESSELLARY_SCREENSHOTS");
  if (folder == nullptr) GTEST_SKIP() << "set TESSELLARY_SCREENSHOTS to a folder to write them";
  folder_ = folder;
  std::filesystem::create_directories(folder_);
  const std::filesystem::path save = DataFolder() / "data.dat";
  for (Platform::Vector2 size : {Platform::Vector2{2340, 1080}, Platform::Vector2{1920, 1080},
                                 Platform::Vector2{1280, 720}, Platform::Vector2{2048, 1536}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine().SetScreenSize(size);

    Restart(size, [&] { std::filesystem::remove(save); });
    Open("Menu");
    Shoot("menu_fresh", size);

    // A new run reads the save made between runs: the last one writes its data as it ends.
    Restart(size, [this] { SavePuzzles(std::nullopt); });
    Open("Menu");
    ShootMenu(size);

    Open("New");
    ShootCreation(size);

    Restart(size, [this] { SavePuzzles(MidGame()); });
    Open("Game");
    ShootPlay(size);

    // Two seconds short of half an hour of play: the first rating prompt opens over the menu.
    Restart(size, [] {
      Utilities::Data::DataManager data;
      data.Initialize();
      data.SetTimePlayedBefore(1798);
    });
    Open("Menu");
    Frames(4 * 60);
    Shoot("rating_prompt", size);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Screenshots,
                         testing::Values(Language{"en", "en-US"}, Language{"de", "de-DE"},
                                         Language{"ja", "ja-JP"}, Language{"ko", "ko-KR"}),
                         [](const testing::TestParamInfo<Language>& language) {
                           return std::string(language.param.name);
                         });

}  // namespace
