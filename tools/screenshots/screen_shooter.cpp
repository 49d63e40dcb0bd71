#include "screen_shooter.h"

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/assets.h"
#include "platform/device/device.h"
#include "platform/device/system_language.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/image_codec.h"
#include "platform/image/image_transform.h"
#include "platform/work/work.h"
#include "scenes/game/application.h"
#include "scenes/menu/application.h"
#include "scenes/new/application.h"
#include "scenes/scene_registry.h"
#include "support/headless_display.h"
#include "utilities/data/data_manager.h"
#include "utilities/manager/manager.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/notice.h"

namespace Screenshots {
namespace {

using Scenes::Game::PuzzleSize;
constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<Platform::Sprite> Preset(int number, int maxSide) {
  auto decoded = Platform::DecodeImageFile(
      Platform::AssetPath("presets/preset_" + std::to_string(number) + ".png"));
  return Platform::Sprite::Whole(
      Platform::ToTexture(Platform::ScaleToFit(std::move(decoded), maxSide)));
}

// As a player leaves a board halfway: the border and the top-left corner done.
bool PlacedMidGame(int r, int c) {
  const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::S);
  return r == 0 || c == 0 || r == rows - 1 || c == columns - 1 || (r < 3 && c < 5);
}
Utilities::Data::StateGrid MidGame() {
  const auto [rows, columns] = Scenes::Game::PuzzleSizeExtensions::GetShape(PuzzleSize::S);
  Utilities::Data::StateGrid grid(rows, columns);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (PlacedMidGame(r, c)) grid.At(r, c) = {r, c};
  return grid;
}

const Platform::Vector2 kOutside{6, 6};  // the table outside every window

}  // namespace

// Answers each pick with the path the shooter names next.
class ScreenShooter::ScriptedPicker : public Platform::Gallery::GalleryPicker {
 public:
  Platform::Gallery::Permission PickImage(Platform::Gallery::PickHandler handler,
                                          const std::string&, const std::string&) override {
    handler_ = std::move(handler);
    return Platform::Gallery::Permission::Granted;
  }
  void Cancel() override { handler_ = nullptr; }
  void Answer(const std::string& path) {
    auto handler = std::exchange(handler_, nullptr);
    if (!handler) throw std::runtime_error("the picker was not opened");
    handler(path);
  }

 private:
  Platform::Gallery::PickHandler handler_;
};

ScreenShooter::ScreenShooter(std::filesystem::path outFolder, std::filesystem::path dataFolder,
                             const Language& language)
    : out_(std::move(outFolder)), data_(std::move(dataFolder)), language_(language) {
  std::filesystem::create_directories(out_);
  std::filesystem::remove_all(data_);
  std::filesystem::create_directories(data_);
  Platform::Device::SetPersistentDataPath(data_);
  Platform::SetDeviceLocaleOverride(language_.locale);
  auto picker = std::make_unique<ScriptedPicker>();
  picker_ = picker.get();
  previousPicker_ = Platform::Gallery::SetPicker(std::move(picker));
}

ScreenShooter::~ScreenShooter() {
  // The hub points at this shooter's dictionary: it goes first.
  engine_.reset();
  Platform::Gallery::SetPicker(std::move(previousPicker_));
  Platform::SetDeviceLocaleOverride(std::nullopt);
}

void ScreenShooter::RunFrame(const Platform::FrameInput& input) {
  clock_.Advance(kFrame);
  engine_->Step(input);
}

void ScreenShooter::Frames(int count) {
  for (int i = 0; i < count; ++i)
    RunFrame({});
}

// Ends the run, lets `between` change the save, and starts a new run on it.
void ScreenShooter::Restart(Platform::Vector2 size, const std::function<void()>& between) {
  engine_.reset();
  between();
  size_ = size;
  Platform::EngineConfig config;
  config.clock = &clock_;
  config.screenSize = size;
  engine_ = std::make_unique<Platform::Engine>(config);
  Scenes::RegisterScenes(*engine_);
}

// The run's dictionary is parsed once and kept: the scene is built, handed this language's
// library, and built again with it.
// The scene takes the picker's answer in a frame and loads the picture in the background: the
// shot after a pick waits for it.
void ScreenShooter::Pick(const std::string& path) {
  picker_->Answer(path);
  for (int i = 0; i < 2; ++i) {
    Frames(1);
    Platform::Gallery::FinishPictureLoad();
  }
}

void ScreenShooter::Open(const char* scene) {
  engine_->LoadSceneNow(scene);
  Utilities::Manager::Manager::S->LocalizationManager->Library = &library_;
  engine_->LoadSceneNow(scene);
  // The creation scene's preset copies are decoded in the background and taken in on a later
  // frame: the shots wait until every one shows (a loaded machine may start a job late).
  if (std::string_view(scene) == "New") {
    const auto& choice = *Scenes::New::Application::S->View->SelectImage;
    for (int frame = 0; frame < 600; ++frame) {
      bool shown = true;
      for (const auto& preset : {choice.Preset1, choice.Preset2, choice.Preset3, choice.Preset4,
                                 choice.Preset5, choice.Preset6}) {
        if (auto job = preset->PreviewJob()) Platform::Work::Current().Finish(job);
        shown = shown && preset->Sprite != nullptr;
      }
      if (shown) break;
      Frames(1);
    }
  }
  Frames(3);
}

void ScreenShooter::Shoot(const std::string& screen) {
  Frames(3);
  if (!display_ || display_->GetRenderer().OutputSize() != size_)
    display_ = TestSupport::OpenHeadlessDisplay(size_);
  if (!display_) throw std::runtime_error("no headless renderer on this machine");
  const auto frame = TestSupport::DrawFrame(*engine_, *display_);
  const auto png = Platform::EncodePng(*frame);
  const std::string name = screen + "_" + language_.name + "_" +
                           std::to_string(static_cast<int>(size_.x)) + "x" +
                           std::to_string(static_cast<int>(size_.y)) + ".png";
  std::ofstream(out_ / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A save of nine puzzles on preset pictures (a full browser page and a second one), the
// current one played for a while.
void ScreenShooter::SavePuzzles(std::optional<Utilities::Data::StateGrid> state) {
  std::filesystem::remove(data_ / "data.dat");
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

void ScreenShooter::ShootMenu() {
  auto& menu = *Scenes::Menu::Application::S->View;
  Shoot("menu_continue");
  Tap(menu.Menu->LoadBtn);
  // The entries' pictures are decoded on worker threads: the shot waits for them.
  if (menu.Load->Previews) menu.Load->Previews->WaitForAll();
  Frames(2);
  Shoot("browser");
  // A delete, and the notice that offers it back; its undo restores the save for the shots after.
  Tap(menu.Load->GetPages().front()->GetRows().front()->GetElements().front()->DeleteButton);
  Frames(30);
  Shoot("browser_deleted");
  if (Utilities::UI::Notice::S)
    Tap(Platform::Ref<Platform::Button>(Utilities::UI::Notice::S->ActionButton));
  if (menu.Load->Previews) menu.Load->Previews->WaitForAll();
  Frames(30);
  Tap(kOutside);  // closes it
  Frames(2);
  Tap(menu.Menu->SettingsBtn);
  Shoot("menu_settings");
}

void ScreenShooter::ShootCreation() {
  auto& view = *Scenes::New::Application::S->View;
  Shoot("creation_image_choice");
  Tap(view.SelectImage->SelectImageBtn);
  Pick(Platform::AssetPath("presets/preset_4.png").string());
  Shoot("creation_crop");
  Tap(view.CroppingGrid->ValidateButton);
  Tap(view.Parameters->TitleInput);
  Platform::FrameInput typing;
  typing.text.push_back("Evening lake");
  RunFrame(typing);
  Shoot("creation_title_editing");
  // A tap on the title's label ends editing (the middle of the window may hold a switch).
  Tap(view.Parameters->TitleTMP);
  Shoot("creation_parameters");
}

void ScreenShooter::ShootPlay() {
  auto& play = *Scenes::Game::Application::S->View;
  auto& model = *Scenes::Game::Application::S->Model;
  Shoot("play");
  Tap(play.SettingsButton);
  Shoot("play_settings");
  Tap(kOutside);  // closes it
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
      Frames(1);
      Drag(CentreOf(piece.Owner()), play.PuzzleRT().Rect().LocalToScreen().Apply(
                                        Scenes::Game::Model::GetPieceLocalPosition(r, c)));
    }
  if (!model.IsComplete()) throw std::runtime_error("the board did not fill");
  Frames(6 * 60);  // the picture fades in, then the window opens
  Shoot("play_complete");
}

// A 294-piece board a third done, two pieces in wrong cells: the tray's edge filter, the
// zoomed board, the look at the box, the home glow and the check's marks.
void ScreenShooter::ShootPlayFeatures(Platform::Vector2 size) {
  Restart(size, [this] {
    std::filesystem::remove(data_ / "data.dat");
    std::filesystem::remove(data_ / "preferences.json");
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Evening lake", PuzzleSize::XXL, *Preset(1, 1500), true);
    Utilities::Data::StateGrid grid(14, 21);
    for (int r = 0; r < 14; ++r)
      for (int c = 0; c < 21; ++c)
        if (r == 0 || c == 0 || (r < 6 && c < 9)) grid.At(r, c) = {r, c};
    std::swap(grid.At(2, 3), grid.At(4, 6));
    puzzle->puzzleState = grid;
    puzzle->currentTime = 1312;
    data.CreatePuzzle(puzzle);
  });
  Open("Game");
  auto& play = *Scenes::Game::Application::S->View;
  auto& model = *Scenes::Game::Application::S->Model;
  auto& tray = *play.Game->PiecesHolder;
  Tap(CentreOf(tray.EdgesChip->Owner()));
  Shoot("play_tray_edges");
  auto& zoom = *play.Game->Zoom;
  const Platform::Rect shown = zoom.Viewport->Rect().ScreenBounds();
  Platform::FrameInput wheel;
  wheel.Wheel({shown.x + shown.width * 0.3f, shown.y + shown.height * 0.75f}, 5);
  RunFrame(wheel);
  Shoot("play_zoomed");
  Tap(CentreOf(tray.AllChip->Owner()));
  Platform::FrameInput whole;
  whole.keys.push_back(Platform::Key::Zero);
  RunFrame(whole);
  // Pieces dropped home glow: one from the bright sunset, one from the dark trees,
  // shown near the height of their glow.
  Utilities::Preferences::PreferencesStore::Change(
      [](Utilities::Preferences::Preferences& p) { p.showWhenHome = true; });
  for (Scenes::Game::Model::Cell cell : {Scenes::Game::Model::Cell{5, 12}, {6, 1}}) {
    Scenes::Game::Objects::JigsawPiece& home = *model.GetPieceAvailable(cell);
    tray.SetCurrentPage(tray.PageOf(home));
    Frames(1);
    Drag(CentreOf(home.Owner()),
         play.PuzzleRT().Rect().LocalToScreen().Apply(
             Scenes::Game::Model::GetPieceLocalPosition(cell.first, cell.second)));
    RunFrame({});
  }
  Frames(3);
  Shoot("play_home_cue");
  Frames(60);
  Tap(play.SettingsButton);
  Tap(play.Settings->CheckButton);
  Shoot("play_check");
  Frames(150);
  Tap(play.BoxLook);
  Shoot("play_box_look");
}

void ScreenShooter::ShootMessages(Platform::Vector2 size) {
  // One puzzle, not the current one: the browser holds it alone, and its delete empties it.
  Restart(size, [this] {
    std::filesystem::remove(data_ / "data.dat");
    std::filesystem::remove(data_ / "preferences.json");
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Reef", PuzzleSize::XS, *Preset(5, 300), true);
    data.Data().puzzles.push_back(puzzle);
    data.Save();
  });
  Open("Menu");
  auto& menu = *Scenes::Menu::Application::S->View;
  Tap(menu.Menu->LoadBtn);
  Tap(menu.Load->GetPages().front()->GetRows().front()->GetElements().front()->DeleteButton);
  if (Utilities::UI::Notice::S) Utilities::UI::Notice::S->Hide();
  Frames(2);
  Shoot("browser_empty");

  // A small board with every cell filled and two pieces swapped; the edge filter has run out.
  Restart(size, [this] {
    std::filesystem::remove(data_ / "data.dat");
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Balloons", PuzzleSize::XS, *Preset(6, 900), true);
    Utilities::Data::StateGrid grid(4, 6);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 6; ++c)
        if (r == 0 || c == 0 || r == 3 || c == 5 || (r == 1 && c < 4)) grid.At(r, c) = {r, c};
    puzzle->puzzleState = grid;
    puzzle->currentTime = 212;
    data.CreatePuzzle(puzzle);
  });
  Open("Game");
  auto& play = *Scenes::Game::Application::S->View;
  auto& model = *Scenes::Game::Application::S->Model;
  Tap(CentreOf(play.Game->PiecesHolder->EdgesChip->Owner()));
  Shoot("play_tray_ran_out");
  Tap(CentreOf(play.Game->PiecesHolder->AllChip->Owner()));
  const std::pair<Scenes::Game::Model::Cell, Scenes::Game::Model::Cell> drops[] = {
      {{1, 4}, {2, 1}}, {{2, 1}, {1, 4}}, {{2, 2}, {2, 2}}, {{2, 3}, {2, 3}}, {{2, 4}, {2, 4}}};
  for (const auto& [piece, cell] : drops) {
    auto& tray = *play.Game->PiecesHolder;
    Scenes::Game::Objects::JigsawPiece& home = *model.GetPieceAvailable(piece);
    tray.SetCurrentPage(tray.PageOf(home));
    Frames(1);
    Drag(CentreOf(home.Owner()),
         play.PuzzleRT().Rect().LocalToScreen().Apply(
             Scenes::Game::Model::GetPieceLocalPosition(cell.first, cell.second)));
  }
  Frames(20);
  Shoot("play_full_not_done");
}

void ScreenShooter::ShootEveryScreen(Platform::Vector2 size) {
  const std::filesystem::path save = data_ / "data.dat";
  Restart(size, [&] { std::filesystem::remove(save); });
  Open("Menu");
  Shoot("menu_fresh");

  // A new run reads the save made between runs: the last one writes its data as it ends.
  Restart(size, [this] { SavePuzzles(std::nullopt); });
  Open("Menu");
  ShootMenu();

  Open("New");
  ShootCreation();

  Restart(size, [this] { SavePuzzles(MidGame()); });
  Open("Game");
  ShootPlay();
  ShootPlayFeatures(size);
  ShootMessages(size);

  // Two seconds short of half an hour of play: the first rating prompt opens over the menu.
  Restart(size, [] {
    Utilities::Data::DataManager data;
    data.Initialize();
    data.SetTimePlayedBefore(1798);
  });
  Open("Menu");
  Frames(4 * 60);
  Shoot("rating_prompt");
}

// A 1,014-piece puzzle, its border laid halfway, with the large tray (on by itself for this
// size): all its pieces, the edge pieces, all by colour, and the menu settings and size choice
// that offer it.
void ScreenShooter::ShootLargePuzzles(Platform::Vector2 size) {
  Restart(size, [this] {
    std::filesystem::remove(data_ / "data.dat");
    std::filesystem::remove(data_ / "preferences.json");
    Utilities::Data::DataManager data;
    data.Initialize();
    auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
    puzzle->Set("Evening lake", PuzzleSize::X5L, *Preset(1, 1800), true);
    Utilities::Data::StateGrid grid(26, 39);
    for (int r = 0; r < 26; ++r)
      for (int c = 0; c < 39; ++c)
        if ((r == 0 && c < 30) || (c == 0 && r < 18)) grid.At(r, c) = {r, c};
    puzzle->puzzleState = grid;
    puzzle->currentTime = 4000;
    data.CreatePuzzle(puzzle);
  });
  Open("Game");
  auto& tray = *Scenes::Game::Application::S->View->Game->PiecesHolder;
  Frames(2);
  Shoot("large_tray");
  Tap(CentreOf(tray.EdgesChip->Owner()));
  Shoot("large_tray_edges");
  Tap(CentreOf(tray.AllChip->Owner()));
  Tap(CentreOf(tray.ColourChip->Owner()));
  Shoot("large_tray_colour");
  Tap(CentreOf(tray.ColourChip->Owner()));
  Utilities::Preferences::PreferencesStore::Change(
      [](Utilities::Preferences::Preferences& p) { p.largerPuzzles = true; });
  Open("Menu");
  Tap(Scenes::Menu::Application::S->View->Menu->SettingsBtn);
  Frames(30);
  Shoot("large_menu_settings");
  Open("New");
  auto& view = *Scenes::New::Application::S->View;
  Tap(view.SelectImage->SelectImageBtn);
  Pick(Platform::AssetPath("presets/preset_4.png").string());
  Tap(view.CroppingGrid->ValidateButton);
  Frames(30);
  Shoot("large_parameters");
}

void ScreenShooter::ShootCreationWindows(Platform::Vector2 size) {
  Restart(size, [] {});
  Open("New");
  auto& view = *Scenes::New::Application::S->View;
  const std::filesystem::path notes = data_ / "notes.txt";
  std::ofstream(notes) << "no";
  Tap(view.SelectImage->SelectImageBtn);
  Pick(notes.string());
  Frames(30);  // the notice eases in
  Shoot("creation_notice");
  Tap(view.SelectImage->SelectImageBtn);
  Pick(Platform::AssetPath("presets/preset_4.png").string());
  Tap(view.CroppingGrid->ReduceButton);
  Drag(view.FrameScreenRect().Center(),
       view.FrameScreenRect().Center() + Platform::Vector2{-60, 40});
  Shoot("creation_crop_reduced");
}

}  // namespace Screenshots
