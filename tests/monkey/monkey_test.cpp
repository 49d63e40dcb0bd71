// A seeded random player on the real game: presses, taps, drags, releases, waits, a little
// typing, window resizes, dropped files and closed windows, across the three scenes, their
// windows and the prompts, on a headless engine with a fixed clock. Whatever it does, the game
// must log no error except those it promises, and the save file must load after every scene
// change. A quit ends one session; the next starts a new engine on the same data folder.
//
// Replay a run with TESSELLARY_MONKEY_SEED and TESSELLARY_MONKEY_ACTIONS; with
// TESSELLARY_MONKEY_TRACE=1 every action is printed as it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/panel_group.h"
#include "platform/core/pointer_target.h"
#include "platform/device/links.h"
#include "platform/gallery/gallery.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "scenes/game/application.h"
#include "support/game_fixture.h"
#include "utilities/data/data_manager.h"
#include "utilities/data/local_data.h"

// The header is installed with the compiler whether or not this build is sanitized; the
// callback exists only in the sanitizer runtime.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TESSELLARY_MONKEY_DEATH_CALLBACK 1
#endif

namespace {

using Platform::Vector2;

// The error lines the game promises; every other error line is a fault.
constexpr std::array<const char*, 3> kPromisedErrors = {
    "Unable to load puzzle with id: ", "Unable to find piece ", "No current puzzle data found."};

// A picked file that is gone stops the pick with the loader's error, which the engine logs;
// `gone` is the one such file the monkey hands over.
bool Promised(const std::string& message, const std::string& gone) {
  if (message.rfind("Could not find file \"" + gone + "\"", 0) == 0) return true;
  return std::any_of(kPromisedErrors.begin(), kPromisedErrors.end(),
                     [&](const char* prefix) { return message.rfind(prefix, 0) == 0; });
}

long EnvNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return std::strtol(value, nullptr, 10);
}

// What a sanitizer's report cannot say by itself: which action of which run died.
std::uint32_t gSeed = 0;
long gAction = -1;
#ifdef TESSELLARY_MONKEY_DEATH_CALLBACK
void ReportDeath() {
  std::fprintf(stderr,
               "monkey: died in action %ld of seed %u (replay with TESSELLARY_MONKEY_SEED=%u)\n",
               gAction, gSeed, gSeed);
}
#endif

// Answers a pick a few frames later with one of the test's files, a cancel, or refuses the
// permission outright, as the monkey's generator decides.
class MonkeyPicker final : public Platform::Gallery::GalleryPicker {
 public:
  MonkeyPicker(std::mt19937& random, std::vector<std::optional<std::string>> answers)
      : random_(random), answers_(std::move(answers)) {}

  Platform::Gallery::Permission PickImage(Platform::Gallery::PickHandler handler,
                                          const std::string&, const std::string&) override {
    ++requests;
    const int roll = Roll(20);
    if (roll == 0) return Platform::Gallery::Permission::Denied;
    if (roll == 1) return Platform::Gallery::Permission::ShouldAsk;
    handler_ = std::move(handler);
    framesLeft_ = Roll(40);
    return Platform::Gallery::Permission::Granted;
  }
  void Poll() override {
    if (!handler_ || framesLeft_-- > 0) return;
    auto handler = std::exchange(handler_, nullptr);
    handler(answers_[static_cast<std::size_t>(Roll(static_cast<int>(answers_.size())))]);
  }
  void Cancel() override { handler_ = nullptr; }

  int requests = 0;

 private:
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::mt19937& random_;
  std::vector<std::optional<std::string>> answers_;
  Platform::Gallery::PickHandler handler_;
  int framesLeft_ = 0;
};

// Opens nothing; now and then the system refuses, as a desktop without a browser does.
class MonkeyLinks final : public Platform::LinkOpener {
 public:
  bool Open(const std::string&) override { return ++opened % 4 != 0; }
  int opened = 0;
};

// The piece lying in a cell of the board, if any.
Scenes::Game::Objects::JigsawPiece* PieceIn(const Scenes::Game::Model& model,
                                            std::pair<int, int> cell) {
  const auto [row, column] = cell;
  if (row < 0 || column < 0 || row >= static_cast<int>(model.Puzzle.size()) ||
      column >= static_cast<int>(model.Puzzle[row].size()))
    return nullptr;
  return model.Puzzle[row][column].Get();
}

// Whether the cell holds its own piece.
bool IsHome(const Scenes::Game::Model& model, std::pair<int, int> cell) {
  const auto* piece = PieceIn(model, cell);
  return piece != nullptr && piece->Position == cell;
}

class Monkey : public TestSupport::GameTest {
 protected:
  Monkey()
      : seed_(static_cast<std::uint32_t>(EnvNumber("TESSELLARY_MONKEY_SEED", 20250611))),
        actions_(EnvNumber("TESSELLARY_MONKEY_ACTIONS", 2000)),
        trace_(EnvNumber("TESSELLARY_MONKEY_TRACE", 0) != 0),
        random_(seed_) {
    gSeed = seed_;
#ifdef TESSELLARY_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(ReportDeath);
#endif
    Platform::Log::SetQuiet(!trace_);
    Platform::Random::Seed(seed_);
    WriteFiles();
    auto picker = std::make_unique<MonkeyPicker>(random_, answers_);
    picker_ = picker.get();
    previousPicker_ = Platform::Gallery::SetPicker(std::move(picker));
    auto links = std::make_unique<MonkeyLinks>();
    links_ = links.get();
    Platform::Device::SetLinkOpener(std::move(links));
  }
  ~Monkey() override {
    engine_.reset();  // the scenes go before the fakes they use
    Platform::Gallery::SetPicker(std::move(previousPicker_));
    Platform::Device::SetLinkOpener(nullptr);
    Platform::Gallery::SetStartupPicture(std::nullopt);
    Platform::Random::Reseed();
    Platform::Log::SetQuiet(false);
#ifdef TESSELLARY_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
    gAction = -1;
  }

  // Pictures the gallery and the window's drops hand over: ordinary, extreme shapes, too
  // small, not a picture, a file that is gone.
  void WriteFiles() {
    const auto folder = DataFolder() / "pictures";
    std::filesystem::create_directories(folder);
    auto png = [&](const std::string& name, int width, int height) {
      auto texture = Platform::Texture::Create(width, height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          texture->SetPixel(x, y,
                            {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                             static_cast<std::uint8_t>((x ^ y) & 0xFF), 255});
      const auto bytes = Platform::EncodePng(*texture);
      const auto path = folder / name;
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      return path.string();
    };
    answers_ = {png("landscape.png", 640, 420), png("portrait.png", 300, 900),
                png("panorama.png", 1600, 200), png("tiny.png", 12, 9)};
    const auto junk = folder / "not a picture.png";
    std::ofstream(junk) << "this is not an image";
    answers_.push_back(junk.string());
    gone_ = (folder / "gone.jpg").string();
    answers_.push_back(gone_);
    answers_.push_back(std::nullopt);  // the player cancelled
  }

  // A save from earlier runs: a few puzzles to browse, a current one, and a total play time
  // just short of the first rating prompt, so the prompts show up during the run.
  void WriteFirstSave() {
    Utilities::Data::DataManager data;
    data.Initialize();
    using Size = Scenes::Game::PuzzleSize;
    // The last one made is the current one: a small board that a run can fill.
    const std::array<Size, 14> sizes = {Size::S,  Size::XS,  Size::M,  Size::XXS, Size::L,
                                        Size::XS, Size::S,   Size::XS, Size::XXS, Size::S,
                                        Size::XS, Size::XXS, Size::S,  Size::XXS};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      auto texture = Platform::Texture::Create(90, 60);
      for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
          texture->SetPixel(x, y,
                            {static_cast<std::uint8_t>(30 * i), static_cast<std::uint8_t>(x * 2),
                             static_cast<std::uint8_t>(y * 4), 255});
      auto puzzle = std::make_shared<Utilities::Data::PuzzleData>();
      puzzle->Set("Puzzle " + std::to_string(i + 1), sizes[i], *Platform::Sprite::Whole(texture),
                  i % 3 != 0);
      if (i % 2 == 1) {
        puzzle->bestTime = 40 + static_cast<int>(i) * 13;
        puzzle->firstTime = false;
      }
      data.CreatePuzzle(puzzle);
    }
    data.SetTimePlayedBefore(1750);
  }

  // --- running ---------------------------------------------------------------------------

  void Run() {
    WriteFirstSave();
    const auto started = std::chrono::steady_clock::now();
    StartSession("Menu");
    for (action_ = 0; action_ < actions_ && !failed_; ++action_) {
      gAction = action_;
      Act();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!failed_) {
      engine().RequestQuit();
      Frame();
      CheckLog();
      CheckSaveLoads("the end of the run");
    }
    std::printf("monkey: seed %u, %ld actions, %ld frames, %.1f s\n", seed_, action_, frames_,
                seconds);
    std::printf(
        "monkey: %d sessions, %d scene changes, %d boards completed, %d picks, %d links, %d "
        "warnings\n",
        sessions_, sceneChanges_, completions_, picker_->requests, links_->opened,
        log_.Count(Platform::LogLevel::Warning));
    std::printf("monkey: actions by scene: Menu %d, New %d, Game %d\n", actionsIn_["Menu"],
                actionsIn_["New"], actionsIn_["Game"]);
  }

  // A new engine on the same data folder, started as the desktop does (in the menu, or in the
  // scene asked for, perhaps with a picture to open), and a check that its save loaded.
  void StartSession(const std::string& scene) {
    engine_.reset();
    engine_ = std::make_unique<Platform::Engine>(Config());
    engine_->SetScreenSize(screen_);
    Scenes::RegisterScenes(*engine_);
    held_ = false;
    ++sessions_;
    Trace("session " + std::to_string(sessions_) + " starts in " + scene + " at " +
          Describe(screen_));
    engine_->LoadSceneNow(scene);
    scene_ = scene;
    Frame();
    ++frames_;
    CheckLog();
    // The new run must have read what the last one left.
    const std::string when = "the start of session " + std::to_string(sessions_);
    // (The play scene makes a puzzle of its own when there is no current one.)
    if (auto* hub = Utilities::Manager::Manager::S.Get(); hub != nullptr && guidsAtQuit_) {
      std::vector<std::string> held = Guids(hub->DataManager->Data());
      if (scene == "Game" && held.size() == guidsAtQuit_->size() + 1) held.pop_back();
      if (held != *guidsAtQuit_)
        Fail("at " + when + " the game holds other puzzles than the last session saved");
    }
    CheckSaveLoads(when);
  }

  // Runs one frame with this input; false when the frame ended the session (a new one has
  // started, and the action in progress ends).
  bool Step(const Platform::FrameInput& input = {}) {
    if (failed_) return false;
    Frame(input);
    ++frames_;
    CheckLog();
    if (engine_->HasQuit()) {
      Trace("the game quit");
      guidsAtQuit_ = CheckSaveLoads("the quit of session " + std::to_string(sessions_));
      // Started as the desktop starts it: mostly in the menu, now and then in a scene named on
      // the command line, or in the creation scene with a picture to open.
      const int roll = Roll(20);
      Platform::Gallery::SetStartupPicture(roll == 0 ? std::optional(Pick(answers_).value_or(""))
                                                     : std::nullopt);
      StartSession(roll < 14 ? (roll == 0 ? "New" : "Menu") : roll < 17 ? "New" : "Game");
      return false;
    }
    if (auto* play = scene_ == "Game" ? Scenes::Game::Application::S.Get() : nullptr) {
      const bool complete = play->Model->NumberOfPieces() > 0 && play->Model->IsComplete();
      if (complete && !boardComplete_) {
        ++completions_;
        Trace("the board is complete");
      }
      boardComplete_ = complete;
    } else {
      boardComplete_ = false;
    }
    if (engine_->ActiveSceneName() != scene_) {
      Trace("scene " + scene_ + " -> " + engine_->ActiveSceneName());
      scene_ = engine_->ActiveSceneName();
      ++sceneChanges_;
      CheckSaveLoads("the change to " + scene_);
    }
    return !failed_;
  }
  bool Wait(int frames) {
    for (int i = 0; i < frames; ++i)
      if (!Step()) return false;
    return true;
  }

  // --- actions ---------------------------------------------------------------------------

  void Act() {
    ++actionsIn_[scene_];
    // Boards must fill up now and then, so the completion and its window are reached too.
    if (scene_ == "Game" && Roll(5) == 0) return PieceHome();
    const int roll = Roll(1000);
    if (roll < 380) return Tap(AimedPoint());
    if (roll < 530) {
      const Vector2 from = AimedPoint();
      const std::string on = std::exchange(aimedAt_, {});
      const Vector2 to = Roll(3) == 0 ? AimedPoint() : AnyPoint();
      aimedAt_ = on;
      return Drag(from, to);
    }
    if (roll < 600) return PieceHome();
    if (roll < 660) {
      const Vector2 from = AnyPoint();
      return Drag(from, AnyPoint());
    }
    if (roll < 710) return Tap(AnyPoint());
    if (roll < 760) return PressAndHold();
    if (roll < 810) return MoveHeld();
    if (roll < 850) return ReleaseAnywhere();
    if (roll < 880) return QuickTap(AimedPoint());
    if (roll < 950) return WaitAWhile();
    if (roll < 975) return TypeText();
    if (roll < 985) return Resize();
    if (roll < 998) return DropFile();
    return CloseWindow();
  }

  void Tap(Vector2 at) {
    last_ = at;
    Trace("tap " + Describe(at));
    Platform::FrameInput down;
    down.Down(at);
    if (!Step(down)) return;
    if (!Wait(Roll(3))) return;
    Platform::FrameInput up;
    up.Up(at);
    Step(up);
  }
  // Press and release inside one frame, as a fast click arrives.
  void QuickTap(Vector2 at) {
    Trace("quick tap " + Describe(at));
    Platform::FrameInput input;
    input.Down(at).Up(at);
    Step(input);
  }
  void Drag(Vector2 from, Vector2 to) {
    last_ = to;
    const int steps = 1 + Roll(30);
    const std::string start = Describe(from);
    Trace("drag " + start + " to " + Describe(to) + " in " + std::to_string(steps) + " frames");
    Platform::FrameInput down;
    down.Down(from);
    if (!Step(down)) return;
    for (int i = 1; i <= steps; ++i) {
      Platform::FrameInput move;
      // A little wobble, as a finger has.
      const Vector2 wobble{static_cast<float>(Roll(7) - 3), static_cast<float>(Roll(7) - 3)};
      move.Move(Platform::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)) +
                wobble);
      if (!Step(move)) return;
    }
    Platform::FrameInput up;
    up.Up(to);
    Step(up);
  }
  // In the play scene, a step towards a full board: a shown piece that is not home is dragged
  // to its cell (now and then to a neighbour of it), or, when a wrong piece lies there, that
  // piece is dragged off the board. (The board holds copies of the tray's pieces.) Elsewhere an
  // ordinary aimed drag.
  void PieceHome() {
    using Piece = Scenes::Game::Objects::JigsawPiece;
    auto* application = scene_ == "Game" ? Scenes::Game::Application::S.Get() : nullptr;
    if (application == nullptr) {
      const Vector2 from = AimedPoint();
      return Drag(from, AnyPoint());
    }
    const Scenes::Game::Model& model = *application->Model;
    std::vector<Piece*> pieces;
    for (Platform::SceneObject* object : Targets())
      if (auto* piece = object->GetComponent<Piece>();
          piece != nullptr && !IsHome(model, piece->Position))
        pieces.push_back(piece);
    if (pieces.empty()) {
      const Vector2 from = AimedPoint();
      return Drag(from, AnyPoint());
    }
    Piece* piece = Pick(pieces);
    Piece::Cell cell = piece->Position;
    if (Roll(5) == 0) cell.second += Roll(2) == 0 ? -1 : 1;
    Vector2 target = application->View->PuzzleRT().Rect().LocalToScreen().Apply(
        Scenes::Game::Model::GetPieceLocalPosition(cell.first, cell.second));
    if (Piece* lying = PieceIn(model, cell); lying != nullptr && lying != piece) {
      piece = lying;
      for (int i = 0; i < 8 && application->View->IsPositionInPuzzleSpace(target); ++i)
        target = AnyPoint();
    }
    aimedAt_ = PathOf(piece->Owner());
    Drag(Inside(piece->Owner().Rect().ScreenBounds()), target);
    if (auto* play = Scenes::Game::Application::S.Get(); play != nullptr && trace_) {
      int home = 0;
      for (int row = 0; row < play->Model->NumberOfRows; ++row)
        for (int column = 0; column < play->Model->NumberOfColumns; ++column)
          home += IsHome(*play->Model, {row, column}) ? 1 : 0;
      Trace("board: " + std::to_string(home) + " of " +
            std::to_string(play->Model->NumberOfPieces()) + " pieces home");
    }
  }
  void PressAndHold() {
    const Vector2 at = Roll(3) == 0 ? AnyPoint() : AimedPoint();
    last_ = at;
    Trace("press and hold " + Describe(at));
    Platform::FrameInput down;
    down.Down(at);
    held_ = true;
    Step(down);
  }
  void MoveHeld() {
    const Vector2 to = AnyPoint();
    const int steps = 1 + Roll(12);
    Trace(std::string(held_ ? "move held" : "move unpressed") + " to " + Describe(to));
    for (int i = 0; i < steps; ++i) {
      Platform::FrameInput move;
      move.Move(Platform::Lerp(last_, to, static_cast<float>(i + 1) / static_cast<float>(steps)));
      if (!Step(move)) return;
    }
    last_ = to;
  }
  void ReleaseAnywhere() {
    const Vector2 at = Roll(2) == 0 ? AnyPoint() : AimedPoint();
    Trace(std::string(held_ ? "release " : "release unpressed ") + Describe(at));
    held_ = false;
    Platform::FrameInput up;
    up.Up(at);
    Step(up);
  }
  void WaitAWhile() {
    const int frames = Roll(8) == 0 ? 60 + Roll(300) : 1 + Roll(20);
    Trace("wait " + std::to_string(frames) + " frames");
    Wait(frames);
  }
  // Text and keys go to a focused input field, if any; else nowhere.
  void TypeText() {
    static const std::array<const char*, 8> texts = {"a",
                                                     "Beach",
                                                     " ",
                                                     "Ünïcødé straße",
                                                     "海辺の写真",
                                                     "😀🧩",
                                                     "0123456789012345678901234567890123456789",
                                                     "\t"};
    static const std::array<Platform::Key, 9> keys = {
        Platform::Key::Backspace, Platform::Key::Delete, Platform::Key::Left,
        Platform::Key::Right,     Platform::Key::Home,   Platform::Key::End,
        Platform::Key::Return,    Platform::Key::Escape, Platform::Key::Tab};
    Platform::FrameInput input;
    if (Roll(2) == 0) {
      input.text.emplace_back(
          texts[static_cast<std::size_t>(Roll(static_cast<int>(texts.size())))]);
      Trace("type '" + input.text.back() + "'");
    } else {
      input.keys.push_back(keys[static_cast<std::size_t>(Roll(static_cast<int>(keys.size())))]);
      Trace("key " + std::to_string(static_cast<int>(input.keys.back())));
    }
    if (Roll(4) == 0) input.composition = "にほ";
    Step(input);
  }
  void Resize() {
    static const std::array<Vector2, 5> sizes = {Vector2{1920, 1080}, Vector2{1280, 720},
                                                 Vector2{2340, 1080}, Vector2{2048, 1536},
                                                 Vector2{720, 1280}};
    screen_ = sizes[static_cast<std::size_t>(Roll(static_cast<int>(sizes.size())))];
    Trace("resize to " + Describe(screen_));
    Platform::FrameInput input;
    input.screenSize = screen_;
    Step(input);
  }
  void DropFile() {
    const std::string file = Pick(answers_).value_or("");
    Trace("drop '" + file + "'");
    Platform::FrameInput input;
    input.droppedFiles.push_back(file);
    Step(input);
  }
  // The window's close button: the game's quit path, mid-whatever.
  void CloseWindow() {
    Trace("close the window");
    Platform::FrameInput input;
    input.quit = true;
    Step(input);
  }

  // --- where to press --------------------------------------------------------------------

  // Active objects that take pointer input, are not inside a hidden window and lie at least
  // partly on the screen.
  std::vector<Platform::SceneObject*> Targets() {
    std::vector<Platform::SceneObject*> found;
    const Platform::Rect screen{0, 0, screen_.x, screen_.y};
    auto walk = [&](auto& self, Platform::SceneObject& object) -> void {
      if (!object.ActiveSelf() || object.IsDestroyed()) return;
      // A hidden window lets the pointer through and takes nothing.
      if (const auto* group = object.GetComponent<Platform::PanelGroup>();
          group != nullptr && group->Enabled() && (!group->blocksInput || !group->interactable))
        return;
      for (const auto& component : object.Components())
        if (component->Enabled() &&
            dynamic_cast<Platform::PointerTarget*>(component.get()) != nullptr) {
          const Platform::Rect r = object.Rect().ScreenBounds();
          if (r.width > 1 && r.height > 1 && r.x < screen.width && r.y < screen.height &&
              r.x + r.width > 0 && r.y + r.height > 0)
            found.push_back(&object);
          break;
        }
      for (const auto& child : object.Children())
        self(self, *child);
    };
    walk(walk, engine_->PersistentRoot());
    walk(walk, engine_->SceneRoot());
    return found;
  }
  // Mostly a point inside something that takes input, otherwise anywhere. The kind of control
  // is chosen first, so a board of many pieces does not drown the few buttons beside it.
  Vector2 AimedPoint() {
    std::map<std::string, std::vector<Platform::SceneObject*>> byKind;
    for (Platform::SceneObject* object : Targets())
      for (const auto& component : object->Components())
        if (dynamic_cast<Platform::PointerTarget*>(component.get()) != nullptr) {
          byKind[typeid(*component).name()].push_back(object);
          break;
        }
    if (byKind.empty() || Roll(10) == 0) return AnyPoint();
    const Platform::SceneObject* chosen = nullptr;
    for (int attempt = 0; attempt < 4 && chosen == nullptr; ++attempt) {
      auto kind = byKind.begin();
      std::advance(kind, Roll(static_cast<int>(byKind.size())));
      chosen = Pick(kind->second);
      // Each scene change builds a scene, the slow part of a run, so some controls are pressed a
      // quarter as often: each scene gets its share of actions, the browser keeps pages to turn
      // and boards can fill up.
      if (attempt < 3 && Rarely(*chosen) && Roll(4) != 0) chosen = nullptr;
    }
    const Platform::SceneObject& object = *chosen;
    aimedAt_ = PathOf(object);
    return Inside(object.Rect().ScreenBounds());
  }
  // The object's name after those of its parent and grandparent, for the trace.
  static std::string PathOf(const Platform::SceneObject& object) {
    std::string path = object.Name();
    const Platform::SceneObject* above = object.Parent();
    for (int i = 0; i < 2 && above != nullptr && above->Parent() != nullptr;
         ++i, above = above->Parent())
      path = above->Name() + "/" + path;
    return path;
  }
  // Controls that leave the scene or the run, delete a saved puzzle or empty the board; the
  // chips of the larger sizes (a board of hundreds of pieces is never filled in a run); pieces
  // that are home.
  bool Rarely(const Platform::SceneObject& object) {
    static const std::array<const char*, 10> names = {
        "Quit", "SaveAndQuit", "ToMenu",       "ToMenuButton", "Continue",
        "New",  "LoadButton",  "StartGameBtn", "DeleteButton", "Reset"};
    const std::string& name = object.Name();
    if (name.size() == 5 && name.rfind("Size", 0) == 0) return name[4] >= '3';
    if (const auto* piece = object.GetComponent<Scenes::Game::Objects::JigsawPiece>()) {
      const auto* play = Scenes::Game::Application::S.Get();
      return play != nullptr && piece->IsPartOfPuzzle && IsHome(*play->Model, piece->Position);
    }
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  Vector2 Inside(const Platform::Rect& r) {
    const float x0 = std::max(0.0f, r.x), y0 = std::max(0.0f, r.y);
    const float x1 = std::min(screen_.x - 1, r.x + r.width),
                y1 = std::min(screen_.y - 1, r.y + r.height);
    std::uniform_real_distribution<float> ux(x0, std::max(x0, x1)), uy(y0, std::max(y0, y1));
    return {ux(random_), uy(random_)};
  }
  // Anywhere on the screen, now and then a little beyond its edge (a held mouse leaves the
  // window).
  Vector2 AnyPoint() {
    aimedAt_.clear();
    const float margin = Roll(12) == 0 ? 40.0f : 0.0f;
    std::uniform_real_distribution<float> ux(-margin, screen_.x - 1 + margin),
        uy(-margin, screen_.y - 1 + margin);
    return {ux(random_), uy(random_)};
  }

  // --- checks ----------------------------------------------------------------------------

  void CheckLog() {
    const auto& entries = log_.Entries();
    for (; logSeen_ < entries.size(); ++logSeen_)
      if (entries[logSeen_].level == Platform::LogLevel::Error &&
          !Promised(entries[logSeen_].message, gone_))
        Fail("an error the game does not promise: " + entries[logSeen_].message);
  }
  // The file loads into a fresh record and holds what the game holds in memory: every change
  // is saved, so once the writes under way are done nothing of the list or the current puzzle
  // is pending. Returns the puzzles of the file, by guid.
  std::optional<std::vector<std::string>> CheckSaveLoads(const std::string& when) {
    if (auto* hub = Utilities::Manager::Manager::S.Get()) hub->DataManager->WaitForSaves();
    Utilities::Data::LocalData loaded;
    try {
      loaded.Load();
    } catch (const std::exception& e) {
      Fail("the save file does not load at " + when + ": " + e.what());
      return std::nullopt;
    }
    auto* hub = Utilities::Manager::Manager::S.Get();
    if (hub == nullptr) return Guids(loaded);
    const Utilities::Data::LocalData& memory = hub->DataManager->Data();
    if (Guids(loaded) != Guids(memory))
      Fail("at " + when + " the save file lists " + std::to_string(loaded.puzzles.size()) +
           " puzzles, the game " + std::to_string(memory.puzzles.size()));
    auto current = [](const Utilities::Data::LocalData& data) {
      return data.currentPuzzle && !data.currentPuzzle->isNull ? data.currentPuzzle->guid
                                                               : std::string();
    };
    if (current(loaded) != current(memory))
      Fail("at " + when + " the save file's current puzzle is '" + current(loaded) +
           "', the game's '" + current(memory) + "'");
    return Guids(loaded);
  }
  static std::vector<std::string> Guids(const Utilities::Data::LocalData& data) {
    std::vector<std::string> list;
    for (const auto& puzzle : data.puzzles)
      list.push_back(puzzle->guid);
    return list;
  }
  void Fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    std::ostringstream message;
    message << what << "\n  seed " << seed_ << ", action " << action_ << " of " << actions_
            << ", scene " << scene_ << ", session " << sessions_
            << "\n  replay: TESSELLARY_MONKEY_SEED=" << seed_
            << " TESSELLARY_MONKEY_ACTIONS=" << action_ + 1
            << " TESSELLARY_MONKEY_TRACE=1\n  last actions:";
    for (const auto& line : recent_)
      message << "\n    " << line;
    ADD_FAILURE() << message.str();
  }

  // --- helpers ---------------------------------------------------------------------------

  int Roll(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
  }
  template <class T>
  const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Roll(static_cast<int>(list.size())))];
  }
  std::string Describe(Vector2 p) {
    std::ostringstream text;
    text << "(" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ")";
    if (!aimedAt_.empty()) text << " on " << aimedAt_;
    aimedAt_.clear();
    return text.str();
  }
  void Trace(const std::string& what) {
    std::string line = "#" + std::to_string(action_) + " [" + scene_ + "] " + what;
    if (trace_) std::fprintf(stderr, "monkey: %s\n", line.c_str());
    recent_.push_back(std::move(line));
    if (recent_.size() > 12) recent_.pop_front();
  }

  const std::uint32_t seed_;
  const long actions_;
  const bool trace_;
  std::mt19937 random_;
  Platform::LogCapture log_;
  std::size_t logSeen_ = 0;
  std::vector<std::optional<std::string>> answers_;
  std::string gone_;
  MonkeyPicker* picker_ = nullptr;
  MonkeyLinks* links_ = nullptr;
  std::unique_ptr<Platform::Gallery::GalleryPicker> previousPicker_;

  Vector2 screen_{1920, 1080};
  Vector2 last_{960, 540};
  bool held_ = false;
  std::string scene_;
  std::string aimedAt_;
  long action_ = 0;
  long frames_ = 0;
  int sessions_ = 0;
  int sceneChanges_ = 0;
  int completions_ = 0;
  bool boardComplete_ = false;
  std::map<std::string, int> actionsIn_;
  std::optional<std::vector<std::string>> guidsAtQuit_;
  bool failed_ = false;
  std::deque<std::string> recent_;
};

TEST_F(Monkey, RandomPlayerNeverMeetsAnUnpromisedErrorAndTheSaveAlwaysLoads) {
  Run();
}

}  // namespace
