#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/hit_areas.h"
#include "platform/device/assets.h"
#include "platform/errors/errors.h"
#include "platform/gallery/picture_load.h"
#include "platform/image/image_codec.h"
#include "platform/log/log.h"
#include "platform/work/work.h"
#include "scenes/game/application.h"
#include "scenes/new/creation_fixture.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/sound/sound_manager.h"

namespace {

using Scenes::Game::PuzzleSize;
using Scenes::New::Notification;

class CreationFlow : public TestSupport::CreationTest {
 protected:
  // The effect player's clip is cleared, so the next effect shows whether one played.
  void ForgetSound() { Utilities::Manager::Manager::S->SoundManager->SFXSource->Clip = nullptr; }
  bool ClickPlayed() {
    auto& sound = *Utilities::Manager::Manager::S->SoundManager;
    return sound.SFXSource->Clip == sound.Library->ButtonClick;
  }
  void OpenParameters() {
    ChoosePreset(1);
    ASSERT_TRUE(ParametersOpen());
  }
  Platform::Toggle& SizeChip(PuzzleSize size) {
    Platform::SceneObject& row = view().Parameters->ContentRT->Owner();
    for (const auto& child : row.Children())
      if (child->Name() == "Sizes")
        return *child->Child(static_cast<std::size_t>(size)).GetComponent<Platform::Toggle>();
    throw std::logic_error("no size row");
  }
  std::size_t SizeChipCount() {
    for (const auto& child : view().Parameters->ContentRT->Owner().Children())
      if (child->Name() == "Sizes") return child->ChildCount();
    throw std::logic_error("no size row");
  }
  void RunUntilScene(const std::string& name) {
    for (int i = 0; i < 600 && engine().ActiveSceneName() != name; ++i)
      Frame();
    ASSERT_EQ(engine().ActiveSceneName(), name);
  }
};

TEST_F(CreationFlow, OpensOnTheImageChoiceAlone) {
  Start("New");
  EXPECT_TRUE(ChoiceOpen());
  EXPECT_FALSE(CropOpen());
  EXPECT_FALSE(ParametersOpen());
  // The hidden windows take no input: a press where the start button lies changes nothing.
  Tap(view().Parameters->StartGameBtn);
  EXPECT_TRUE(data().Puzzles().empty());
  EXPECT_TRUE(ChoiceOpen());
}

// A preset whose files are not there at the start (a browser streams them in after the first
// frame) shows an empty mat and takes no press, and is logged missing only where nothing streams
// in; once they arrive it shows its small copy and opens like the others.
TEST_F(CreationFlow, APresetStreamedInLaterOpensOnceItsFilesArrive) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("tessellary-streamed-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::copy(Platform::AssetsRoot(), folder, fs::copy_options::recursive);
  const fs::path held = folder.string() + "-held";
  fs::create_directories(held);
  for (const char* name : {"preset_3.png", "preview_3.png"})
    fs::rename(folder / "presets" / name, held / name);
  const char* previous = std::getenv("TESSELLARY_ASSETS");
  const std::optional<std::string> saved =
      previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("TESSELLARY_ASSETS", folder.c_str(), 1);
  struct Restore {
    std::optional<std::string> saved;
    fs::path folder, held;
    ~Restore() {
      if (saved)
        setenv("TESSELLARY_ASSETS", saved->c_str(), 1);
      else
        unsetenv("TESSELLARY_ASSETS");
      fs::remove_all(folder);
      fs::remove_all(held);
      Platform::ExpectAssetArrivals(false);
    }
  } restore{saved, folder, held};

  // Missing where nothing streams in; only not there yet where assets arrive later.
  for (const bool streamed : {false, true}) {
    Platform::ExpectAssetArrivals(streamed);
    Platform::LogCapture log;
    Start("New");
    EXPECT_EQ(log.Contains(Platform::LogLevel::Warning, "Missing preset picture"), !streamed);
  }
  Scenes::New::UI::PresetPuzzle& preset = *view().SelectImage->Preset3;
  EXPECT_FALSE(preset.Button->interactable);
  EXPECT_EQ(preset.PreviewJob(), nullptr);
  Tap(preset.Button);
  EXPECT_FALSE(Platform::Gallery::PictureLoadPending());

  for (const char* name : {"preset_3.png", "preview_3.png"})
    fs::rename(held / name, folder / "presets" / name);
  Platform::NoteAssetsArrived();
  Frame();
  EXPECT_TRUE(preset.Button->interactable);
  Platform::Work::Current().Finish(preset.PreviewJob());
  Frame();
  ASSERT_NE(preset.Sprite, nullptr);
  EXPECT_EQ(preset.Image->sprite, preset.Sprite);
  Tap(preset.Button);
  ASSERT_TRUE(Platform::Gallery::PictureLoadPending());
  Platform::Gallery::FinishPictureLoad();
  EXPECT_TRUE(ParametersOpen());
}

TEST_F(CreationFlow, TheHeadingNamesEachStep) {
  Start("New");
  EXPECT_EQ(view().HeadingTMP->text, "CHOOSE A PICTURE");
  PickPicture(300, 200);
  ASSERT_TRUE(CropOpen());
  EXPECT_TRUE(view().HeadingTMP->Owner().ActiveSelf());
  EXPECT_EQ(view().HeadingTMP->text, "FRAME YOUR PICTURE");
  Tap(view().CroppingGrid->ValidateButton);
  ASSERT_TRUE(ParametersOpen());
  EXPECT_TRUE(view().HeadingTMP->Owner().ActiveSelf());
  EXPECT_EQ(view().HeadingTMP->text, "SET UP YOUR PUZZLE");
}

TEST_F(CreationFlow, APresetGoesStraightToAPuzzleThatIsSavedWithItsPicture) {
  Start("New");
  // The button shows the small copy, decoded on a worker; a press opens the whole picture off
  // the frame, and the parameters window comes once it is decoded.
  Platform::Work::Current().Finish(view().SelectImage->Preset2->PreviewJob());
  Frame();
  const auto small = view().SelectImage->Preset2->Sprite;
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(view().SelectImage->Preset2->Image->sprite, small);
  EXPECT_EQ(small->texture->Width(), 480);
  Tap(view().SelectImage->Preset2->Button);
  EXPECT_TRUE(Platform::Gallery::PictureLoadPending());
  EXPECT_TRUE(ChoiceOpen());
  Platform::Gallery::FinishPictureLoad();
  ASSERT_TRUE(ParametersOpen());
  EXPECT_FALSE(CropOpen());
  const auto preset = Platform::Sprite::Whole(
      Platform::DecodeTextureFile(Platform::AssetPath("presets/preset_2.png")));
  EXPECT_EQ(view().Parameters->PreviewImage->sprite, model().ImageCropped);
  ASSERT_NE(model().ImageCropped, nullptr);
  EXPECT_EQ(model().ImageCropped->rect, preset->rect);

  // The start button's own handler, so that the scene switch (between frames) has not happened.
  view().Parameters->StartGameBtn->onClick.Invoke();
  ASSERT_EQ(data().Puzzles().size(), 1u);
  auto puzzle = data().Puzzles().back();
  EXPECT_EQ(data().CurrentPuzzle(), puzzle);
  EXPECT_EQ(puzzle->puzzleName, "...");
  EXPECT_EQ(puzzle->puzzleSize, PuzzleSize::XS);
  EXPECT_TRUE(puzzle->showBackground);
  EXPECT_FALSE(puzzle->isNull);
  // The stored picture is the preset's, pixel for pixel.
  const auto stored = puzzle->serializedSprite->Get();
  ASSERT_EQ(stored->texture->Width(), preset->texture->Width());
  ASSERT_EQ(stored->texture->Height(), preset->texture->Height());
  for (auto [x, y] : {std::pair{0, 0}, {1799, 1199}, {900, 600}, {17, 1033}})
    EXPECT_EQ(stored->texture->GetPixel(x, y), preset->texture->GetPixel(x, y)) << x << "," << y;
  // The file holds it once the save writer is done, whichever scene is active by then.
  data().WaitForSaves();
  Utilities::Data::DataManager onDisk;
  onDisk.Initialize();
  ASSERT_EQ(onDisk.Puzzles().size(), 1u);
  EXPECT_EQ(onDisk.Puzzles()[0]->guid, puzzle->guid);
  EXPECT_EQ(onDisk.CurrentPuzzle()->guid, puzzle->guid);
  RunUntilScene("Game");
}

TEST_F(CreationFlow, EveryLetterTypedSetsTheTitleSilentlyAndAClearedFieldGivesAnEmptyTitle) {
  Start("New");
  OpenParameters();
  Tap(view().Parameters->TitleInput);
  ForgetSound();
  std::string typed;
  // In UTF-8 these letters take one, two and two bytes, so the title must follow whole characters
  // and not single bytes.
  for (const char* letter : {"S", "é", "ж"}) {
    Type(letter);
    typed += letter;
    EXPECT_EQ(model().PuzzleName(), typed);
  }
  EXPECT_FALSE(ClickPlayed());
  // Three presses empty a title of five bytes, which holds only if each press removes one whole
  // character.
  for (int i = 0; i < 3; ++i)
    Press(Platform::Key::Backspace);
  EXPECT_EQ(model().PuzzleName(), "");
  Tap(view().Parameters->StartGameBtn);
  ASSERT_EQ(data().Puzzles().size(), 1u);
  // The empty title is stored as it is; the starting title "..." does not come back.
  EXPECT_EQ(data().Puzzles()[0]->puzzleName, "");
}

TEST_F(CreationFlow, SizeChipsFormOneGroupAndOnlyTheChipTurningOnSendsItsSize) {
  // The seven standard sizes, and all ten once the player asked for larger puzzles.
  for (const bool larger : {false, true}) {
    SCOPED_TRACE(larger ? "larger puzzles" : "standard sizes");
    ::Utilities::Preferences::PreferencesStore::Change(
        [larger](::Utilities::Preferences::Preferences& p) { p.largerPuzzles = larger; });
    const int count = larger ? Scenes::Game::kPuzzleSizeCount : Scenes::Game::kStandardSizeCount;
    Start("New");
    OpenParameters();
    ASSERT_EQ(SizeChipCount(), static_cast<std::size_t>(count));
    EXPECT_TRUE(SizeChip(PuzzleSize::XS).IsOn());
    for (int i = 0; i < count; ++i) {
      const auto size = static_cast<PuzzleSize>(i);
      ForgetSound();
      Tap(CentreOf(SizeChip(size).Owner()));
      EXPECT_EQ(model().PuzzleSize(), size);
      EXPECT_FALSE(ClickPlayed());
      for (int j = 0; j < count; ++j)
        EXPECT_EQ(SizeChip(static_cast<PuzzleSize>(j)).IsOn(), j == i) << "chip " << j;
    }
    Tap(CentreOf(SizeChip(PuzzleSize::M).Owner()));
    Tap(CentreOf(SizeChip(PuzzleSize::XS).Owner()));
    EXPECT_EQ(model().PuzzleSize(), PuzzleSize::XS);
    // Pressing the chip that is on keeps it on and sends nothing.
    model().SetPuzzleSize(PuzzleSize::L);
    Tap(CentreOf(SizeChip(PuzzleSize::XS).Owner()));
    EXPECT_EQ(model().PuzzleSize(), PuzzleSize::L);
  }
}

TEST_F(CreationFlow, TheBackgroundSwitchClicksAndSendsEachValue) {
  Start("New");
  OpenParameters();
  EXPECT_TRUE(view().Parameters->ShowBackgroundToggle->IsOn());
  // The switch starts on, so the first tap gives false and the second true.
  for (bool expected : {false, true}) {
    ForgetSound();
    Tap(view().Parameters->ShowBackgroundToggle);
    EXPECT_EQ(model().ShowBackground(), expected);
    EXPECT_TRUE(ClickPlayed());
  }
}

// Off at first; on, the puzzle made keeps its starting turns beside the save, and the switch is
// on again the next time.
TEST_F(CreationFlow, TheTurnSwitchGivesThePuzzleItsTurnsAndIsRemembered) {
  namespace Store = Utilities::Preferences::PreferencesStore;
  Start("New");
  OpenParameters();
  EXPECT_FALSE(view().Parameters->TurnPiecesToggle->IsOn());
  EXPECT_EQ(view().Parameters->TurnPiecesTMP->text, "TURN PIECES");
  Tap(view().Parameters->TurnPiecesToggle);
  EXPECT_TRUE(model().TurnPieces());
  Tap(CentreOf(SizeChip(PuzzleSize::S).Owner()));
  view().Parameters->StartGameBtn->onClick.Invoke();
  const std::string guid = data().CurrentPuzzle()->guid;
  ASSERT_TRUE(Store::Current().TurnsPieces(guid));
  EXPECT_EQ(Store::Current().turns.at(guid), Utilities::Pieces::DealTurns(guid, 54));
  RunUntilScene("Game");
  EXPECT_TRUE(Scenes::Game::Application::S->Model->TurnsPieces());

  Start("New");
  OpenParameters();
  EXPECT_TRUE(view().Parameters->TurnPiecesToggle->IsOn());
  Tap(view().Parameters->TurnPiecesToggle);
  view().Parameters->StartGameBtn->onClick.Invoke();
  EXPECT_FALSE(Store::Current().TurnsPieces(data().CurrentPuzzle()->guid));
}

// A finger's press on a phone or a tablet, either way up: every control of the parameters
// answers over at least 48 CSS px both ways, and no two controls drawn apart share any of it.
TEST_F(CreationFlow, EveryParametersControlKeepsAFingerSizedHitAreaOnPhonesAndTablets) {
  struct Screen {
    Platform::Vector2 pixels;
    float ratio;  // device pixels to a CSS px
  };
  const Screen screens[] = {
      {{1081, 2402}, 2.625f}, {{2402, 1081}, 2.625f}, {{2048, 2732}, 2}, {{2732, 2048}, 2}};
  const auto apart = [](const Platform::Rect& a, const Platform::Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
           b.y + b.height <= a.y;
  };
  Start("New");
  OpenParameters();
  for (const Screen& screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.pixels.x << "x" << screen.pixels.y);
    engine().SetScreenSize(screen.pixels);
    Frames(2);
    const Platform::HitAreaRules rules{.minimumSide = 48 * screen.ratio,
                                       .margin = 8 * screen.ratio};
    const auto areas =
        Platform::HitAreas::Collect({&engine().PersistentRoot(), &engine().SceneRoot()}, rules);
    std::vector<std::string> names;
    for (const auto& area : areas) {
      const std::string name = area.control->Parent()->Name() + "/" + area.control->Name();
      names.push_back(name);
      EXPECT_GE(area.hit.width, rules.minimumSide - 0.5f) << name;
      EXPECT_GE(area.hit.height, rules.minimumSide - 0.5f) << name;
    }
    for (const std::string name : {"TurnPieces/Toggle", "ShowBackground/Toggle", "Sizes/Size0",
                                   "Content/StartGameBtn", "TitleField/TitleInput"})
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j)
        if (apart(areas[i].drawn, areas[j].drawn)) {
          EXPECT_TRUE(apart(areas[i].hit, areas[j].hit)) << names[i] << " / " << names[j];
        }
  }
}

TEST_F(CreationFlow, ANotificationOutOfRangeOrWithTheWrongDataFailsAndChangesNothing) {
  Start("New");
  auto& hub = *Scenes::New::Application::S;
  try {
    hub.Notify(static_cast<Notification>(11));
    FAIL() << "no error";
  } catch (const Platform::ArgumentOutOfRangeError& e) {
    EXPECT_EQ(e.ParamName(), "p_event");
    EXPECT_EQ(e.ActualValue(), "11");
  }
  EXPECT_THROW(hub.Notify(Notification::SetSize, nullptr, {2}), Platform::InvalidCastError);
  EXPECT_THROW(hub.Notify(Notification::Magnify), Platform::InvalidCastError);
  EXPECT_THROW(hub.Notify(Notification::SetTitle, nullptr, {42}), Platform::InvalidCastError);
  EXPECT_EQ(model().PuzzleSize(), PuzzleSize::XS);
  EXPECT_EQ(model().PuzzleName(), "...");
  // None passes through as a title.
  hub.Notify(Notification::SetTitle, nullptr, {std::any{}});
  EXPECT_EQ(model().PuzzleName(), "");
}

// The back button leaves the scene from each of its three windows and creates nothing.
class CreationBack : public TestSupport::CreationTest, public testing::WithParamInterface<int> {};

TEST_P(CreationBack, LeadsToTheMenuFromEveryWindow) {
  Start("New");
  if (GetParam() == 1) PickPicture(300, 200);
  if (GetParam() == 2) ChoosePreset(1);
  ASSERT_EQ(ChoiceOpen(), GetParam() == 0);
  ASSERT_EQ(CropOpen(), GetParam() == 1);
  ASSERT_EQ(ParametersOpen(), GetParam() == 2);
  Tap(view().ToMenuButton);
  for (int i = 0; i < 30 && engine().ActiveSceneName() != "Menu"; ++i)
    Frame();
  EXPECT_EQ(engine().ActiveSceneName(), "Menu");
  EXPECT_TRUE(data().Puzzles().empty());
  EXPECT_FALSE(data().CurrentExists());
}

// The last argument names the cases, which shows the failing window instead of an index. Such
// names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Windows, CreationBack, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& param) {
                           return std::string(param.param == 0   ? "ImageChoice"
                                              : param.param == 1 ? "Crop"
                                                                 : "Parameters");
                         });

}  // namespace
