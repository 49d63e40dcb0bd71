// A puzzle whose pieces turn: a second tap on the picked piece, or R, turns it a quarter
// clockwise; a piece is home only upright in its own cell; the turns are kept beside the save
// and come back with the puzzle; autoplay turns pieces upright. Without turns kept for a puzzle
// nothing turns and the board plays as it always has.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/damage.h"
#include "scenes/game/utilities/autoplay.h"
#include "scenes/scene_registry.h"
#include "support/headless_display.h"
#include "support/heard_words.h"
#include "support/play_fixture.h"
#include "utilities/data/local_data.h"
#include "utilities/data/progress_journal.h"
#include "utilities/preferences/preferences_file.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Platform::Key;
using Scenes::Game::PuzzleSize;
using Utilities::Data::StateGrid;
using Utilities::Pieces::PieceTurns;
namespace Preferences = Utilities::Preferences;

constexpr const char* kGuid = "9b2f3c1e-7a4d-4e6b-8c0f-1d2e3f4a5b6c";

class TurningPieces : public TestSupport::PlayTest {
 protected:
  ~TurningPieces() override {
    std::error_code ec;
    if (!killed_.empty()) std::filesystem::remove_all(killed_, ec);
  }
  void TearDown() override {
    Preferences::PreferencesStore::Change([](auto& p) { p.reduceMotion = false; });
    Scenes::Game::Utilities::Autoplay::Enabled = false;
    TestSupport::PlayTest::TearDown();
  }

  // A save of one puzzle, and its pieces' turns kept beside it (none: a puzzle made without).
  static void SaveTurned(PuzzleSize size, std::optional<PieceTurns> turns,
                         std::optional<StateGrid> state = std::nullopt) {
    {
      Utilities::Data::DataManager data;
      data.Initialize();
      auto puzzle = std::make_shared<Utilities::Data::PuzzleData>(kGuid);
      puzzle->Set("Turned", size, *Picture(), true);
      if (state) puzzle->puzzleState = state;
      data.CreatePuzzle(puzzle);
    }
    if (turns) Preferences::PreferencesStore::Change([&](auto& p) { p.turns[kGuid] = *turns; });
  }
  static StateGrid OwnCellsBut(int rows, int columns, std::pair<int, int> empty) {
    StateGrid state(rows, columns);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        if (std::pair{r, c} != empty) state.At(r, c) = {r, c};
    return state;
  }
  // The turns as the preferences file on disk holds them now.
  PieceTurns TurnsOnDisk() {
    const auto kept = Preferences::PreferencesFile::Load(
        Preferences::PreferencesFile::PathIn(Platform::Device::PersistentDataPath()));
    const auto it = kept.turns.find(kGuid);
    return it == kept.turns.end() ? PieceTurns{} : it->second;
  }
  void Press(Key key) {
    Platform::FrameInput input;
    input.keys.push_back(key);
    Frame(input);
  }
  void TapPiece(const Piece& piece) {
    ShowPageOf(piece);
    Tap(CentreOf(piece.Owner()));
    Frame();
  }
  // The game ends at once, leaving its data folder as it was; a new one starts on a copy of it.
  void KillAndStartAgain() {
    data().WaitForSaves();
    const std::filesystem::path from = Platform::Device::PersistentDataPath();
    const std::filesystem::path to = from.string() + "-killed";
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    killed_ = to;
    for (const auto& name : {std::string(Utilities::Data::LocalData::relativePath),
                             std::string(Utilities::Data::ProgressJournal::fileName),
                             std::string(Preferences::PreferencesFile::kFileName)})
      if (std::filesystem::exists(from / name)) std::filesystem::copy_file(from / name, to / name);
    engine_.reset();
    Platform::Device::SetPersistentDataPath(to);
    engine_ = std::make_unique<Platform::Engine>(Config());
    Scenes::RegisterScenes(engine());
    Start("Game");
  }

  std::filesystem::path killed_;
};

// The last piece of a board whose other pieces lie home, dropped into its own cell turned by
// 0 to 3 quarters, or on a puzzle without turns.
class LastPieceTurned : public TurningPieces,
                        public testing::WithParamInterface<std::optional<int>> {};

TEST_P(LastPieceTurned, IsHomeOnlyUprightAndTheCheckMarksItOtherwise) {
  const std::optional<int> turn = GetParam();
  std::optional<PieceTurns> turns;
  if (turn) turns = PieceTurns{0, 0, 0, 0, 0, static_cast<std::uint8_t>(*turn)};
  SaveTurned(PuzzleSize::XXS, turns, OwnCellsBut(2, 3, {1, 2}));
  Start("Game");
  ASSERT_EQ(TrayPiece(1, 2).Turn, turn.value_or(0));
  Drag(TrayPiece(1, 2), CellCentre(1, 2));
  ASSERT_NE(PlacedAt(1, 2), nullptr);
  EXPECT_EQ(PlacedAt(1, 2)->Turn, turn.value_or(0));
  const bool home = turn.value_or(0) == 0;
  EXPECT_EQ(model().IsComplete(), home);
  EXPECT_EQ(controller().PuzzleIsInteractable(), !home);  // the completion starts when home
  if (home) return;
  Scenes::Game::Application::S->Notify(Scenes::Game::Notification::CheckPieces);
  EXPECT_TRUE(controller().Marks->IsMarked(*PlacedAt(1, 2)));
  EXPECT_FALSE(controller().Marks->IsMarked(*PlacedAt(1, 1)));
}

INSTANTIATE_TEST_SUITE_P(TurnsAndNone, LastPieceTurned, testing::Values(std::nullopt, 0, 1, 2, 3));

TEST_F(TurningPieces, ASecondTapOrRTurnsThePickedPieceClockwiseAndTheTurnIsKept) {
  SaveTurned(PuzzleSize::XXS, PieceTurns(6, 0));
  Start("Game");
  Piece& piece = TrayPiece(0, 1);
  TapPiece(piece);
  ASSERT_EQ(controller().HeldPiece(), &piece);
  TapPiece(piece);
  EXPECT_EQ(controller().HeldPiece(), &piece);  // still picked, a quarter turned
  EXPECT_EQ(piece.Turn, 1);
  EXPECT_GT(piece.Angle(), 0.0f);  // on its way, clockwise
  EXPECT_LT(piece.Angle(), 90.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(piece.Angle(), 90.0f);
  EXPECT_FLOAT_EQ(piece.Image->Rect().localRotation, -90.0f);  // the layout turns the other way
  Press(Key::R);
  EXPECT_EQ(piece.Turn, 2);
  EXPECT_EQ(TurnsOnDisk(), (PieceTurns{0, 2, 0, 0, 0, 0}));

  // Twice more comes round to upright, clockwise all the way.
  Preferences::PreferencesStore::Change([](auto& p) { p.reduceMotion = true; });
  Frames(30);
  Press(Key::R);
  EXPECT_FLOAT_EQ(piece.Angle(), 270.0f);  // at once with less motion
  Press(Key::R);
  EXPECT_EQ(piece.Turn, 0);
  EXPECT_FLOAT_EQ(piece.Angle(), 0.0f);

  // The copy on the board keeps its piece's turn.
  Press(Key::R);
  Tap(CellCentre(1, 1));
  Frame();
  ASSERT_NE(PlacedAt(1, 1), nullptr);
  EXPECT_EQ(PlacedAt(1, 1)->Turn, 1);
  EXPECT_FLOAT_EQ(PlacedAt(1, 1)->Angle(), 90.0f);
}

// A screen reader hears how a piece lies turned, and that a turned piece in its own cell is not
// home until it is upright.
TEST_F(TurningPieces, AScreenReaderHearsTheTurnAndATurnedPieceIsNotHome) {
  TestSupport::HeardWords reader;
  std::vector<std::string>& said = reader.said;
  auto heard = [&reader](const char* pattern) { return reader.Heard(pattern); };
  SaveTurned(PuzzleSize::XXS, PieceTurns{0, 2, 0, 0, 0, 0});
  Start("Game");
  Piece& piece = TrayPiece(0, 1);
  TapPiece(piece);
  heard("Edge piece, mostly [a-z]+, top middle, turned upside down, picked up");
  Tap(CellCentre(0, 1));
  Frame();
  ASSERT_NE(PlacedAt(0, 1), nullptr);
  heard("Placed in row 1, column 2, not its home; 1 of 6 placed");
  said.clear();
  Tap(CellCentre(0, 1));  // back to the tray
  Frame();
  ASSERT_EQ(PlacedAt(0, 1), nullptr);
  TapPiece(piece);
  Press(Key::R);
  Press(Key::R);
  ASSERT_EQ(piece.Turn, 0);
  Tap(CellCentre(0, 1));
  Frame();
  heard("Placed in row 1, column 2, its home; 1 of 6 placed");
}

TEST_F(TurningPieces, WithoutTurnsKeptNothingTurnsAndASecondTapPutsThePieceBack) {
  // A puzzle made without the switch, or saved on another device.
  SaveTurned(PuzzleSize::XXS, std::nullopt);
  Start("Game");
  EXPECT_FALSE(model().TurnsPieces());
  Piece& piece = TrayPiece(0, 0);
  TapPiece(piece);
  Press(Key::R);
  EXPECT_EQ(piece.Turn, 0);
  EXPECT_EQ(controller().HeldPiece(), &piece);
  TapPiece(piece);
  EXPECT_EQ(controller().HeldPiece(), nullptr);
  EXPECT_EQ(piece.Turn, 0);
  EXPECT_TRUE(TurnsOnDisk().empty());
}

TEST_F(TurningPieces, AContinuedPuzzleKeepsItsTurnsAcrossAKill) {
  SaveTurned(PuzzleSize::XXS, PieceTurns{1, 2, 3, 0, 1, 2});
  Start("Game");
  TapPiece(TrayPiece(0, 0));
  TapPiece(TrayPiece(0, 0));  // 1 -> 2
  Tap(CellCentre(0, 0));      // placed turned, in its own cell
  Frame();
  ASSERT_NE(PlacedAt(0, 0), nullptr);
  KillAndStartAgain();
  ASSERT_TRUE(model().TurnsPieces());
  const PieceTurns expected{2, 2, 3, 0, 1, 2};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(TrayPiece(r, c).Turn, expected[r * 3 + c]) << r << "," << c;
  ASSERT_NE(PlacedAt(0, 0), nullptr);
  EXPECT_EQ(PlacedAt(0, 0)->Turn, 2);
  EXPECT_FLOAT_EQ(PlacedAt(0, 0)->Angle(), 180.0f);
}

TEST_F(TurningPieces, AResetDealsTheStartingTurnsAgainAndItsUndoBringsBackTheLastOnes) {
  SaveTurned(PuzzleSize::XXS, Utilities::Pieces::DealTurns(kGuid, 6));
  Start("Game");
  const PieceTurns dealt = model().Turns;
  TapPiece(TrayPiece(1, 0));
  TapPiece(TrayPiece(1, 0));
  PieceTurns turned = dealt;
  turned[3] = (turned[3] + 1) % 4;
  ASSERT_EQ(model().Turns, turned);
  Scenes::Game::Application::S->Notify(Scenes::Game::Notification::Reset);
  EXPECT_EQ(TrayPiece(1, 0).Turn, dealt[3]);
  EXPECT_EQ(TurnsOnDisk(), dealt);
  auto& notice = *Utilities::UI::Notice::S;
  ASSERT_TRUE(notice.IsShown());
  Tap(CentreOf(notice.ActionButton->Owner()));
  Frames(2);
  EXPECT_EQ(TrayPiece(1, 0).Turn, turned[3]);
  EXPECT_EQ(TurnsOnDisk(), turned);
}

TEST_F(TurningPieces, AutoplayTurnsPiecesUprightAndFinishesTheBoardAndTheNextRoundIsDealt) {
  // A turned piece home in its own cell, an upright one in another's, the rest in the tray.
  StateGrid state(2, 3);
  state.At(0, 0) = {0, 0};
  state.At(0, 1) = {1, 1};
  SaveTurned(PuzzleSize::XXS, PieceTurns{3, 1, 2, 1, 0, 3}, state);
  Start("Game");
  Scenes::Game::Utilities::Autoplay::Enabled = true;
  for (int i = 0; i < 3000 && !model().IsComplete(); ++i)
    Frame();
  ASSERT_TRUE(model().IsComplete());
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(PlacedAt(r, c)->Turn, 0);
  // The next round starts from an empty board with the pieces turned as they were dealt.
  EXPECT_EQ(TurnsOnDisk(), Utilities::Pieces::DealTurns(kGuid, 6));
}

TEST_F(TurningPieces, ATurningPieceIsDrawnTurnedAndDamagesItsTurnedBox) {
  const auto display = TestSupport::OpenHeadlessDisplay({1920, 1080});
  if (!display) GTEST_SKIP() << "no headless renderer on this machine";
  SaveTurned(PuzzleSize::XXS, PieceTurns(6, 0));
  Start("Game");
  Piece& piece = TrayPiece(0, 2);
  TapPiece(piece);
  Frames(30);
  Platform::Renderer& renderer = display->GetRenderer();
  const auto draws = [&] {
    std::vector<Platform::DrawnItem> list;
    renderer.BeginFingerprint(&list);
    engine().Render(renderer);
    renderer.EndFingerprint();
    return list;
  };
  const auto before = draws();
  Press(Key::R);
  Frames(3);  // part of the way: the face's box is wider than it is upright
  ASSERT_GT(piece.Angle(), 10.0f);
  ASSERT_LT(piece.Angle(), 80.0f);
  const auto now = draws();
  const auto damage = Platform::Damage(before, now, {0, 0, 1920, 1080});
  ASSERT_TRUE(damage);
  const Platform::Rect box = piece.Image->Rect().ScreenBounds();  // y up
  const Platform::PixelRect turned{
      static_cast<int>(box.x), static_cast<int>(1080 - box.y - box.height),
      static_cast<int>(box.x + box.width), static_cast<int>(1080 - box.y)};
  bool covered = false;
  for (const Platform::PixelRect& r : *damage)
    covered = covered || Platform::Intersect(r, turned) == turned;
  EXPECT_TRUE(covered) << "the turned box is not redrawn whole";
}

}  // namespace
