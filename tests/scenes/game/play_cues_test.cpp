#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/device/vibration.h"
#include "support/play_fixture.h"
#include "utilities/data/save_file.h"
#include "utilities/preferences/preferences_store.h"
#include "utilities/ui_kit/notice.h"

namespace {

using Scenes::Game::PuzzleSize;
namespace PreferencesStore = Utilities::Preferences::PreferencesStore;
using Utilities::Preferences::Preferences;

class PlayCues : public TestSupport::PlayTest {
 protected:
  // An empty cell gives a null piece, which counts as unlit, so Tinted and Glowing can be asked
  // about any cell.
  bool Lit(const Piece* piece) { return piece != nullptr && piece->Light->DrawEnabled(); }
  bool Tinted(const Piece* piece) { return Lit(piece) && controller().Marks->IsMarked(*piece); }
  bool Glowing(const Piece* piece) { return Lit(piece) && controller().Marks->IsGlowing(*piece); }
  // Each entry names the cell first and then the home of the piece in it: {{0, 1}, {2, 2}} puts
  // piece (2, 2) into cell (0, 1). Cells not listed stay empty.
  static Utilities::Data::StateGrid Placed(
      int rows, int columns,
      std::initializer_list<std::pair<std::pair<int, int>, std::pair<int, int>>> cells) {
    Utilities::Data::StateGrid grid(rows, columns);
    for (auto [cell, home] : cells)
      grid.At(cell.first, cell.second) = home;
    return grid;
  }
};

TEST_F(PlayCues, ProgressCountsThePiecesOnTheBoard) {
  // One of the three pieces lies in a wrong cell and still counts, so the text measures pieces
  // placed, not pieces solved.
  Save(PuzzleSize::XS, Placed(4, 6, {{{0, 0}, {0, 0}}, {{0, 1}, {2, 2}}, {{3, 5}, {3, 5}}}));
  Start("Game");
  EXPECT_EQ(view().Progress->PlacedTMP->text, "3 / 24");
  Drag(TrayPiece(1, 1), CellCentre(1, 1));
  EXPECT_EQ(view().Progress->PlacedTMP->text, "4 / 24");
  Drag(CellCentre(0, 1), OffBoard());
  EXPECT_EQ(PlacedAt(0, 1), nullptr);
  Frame();
  EXPECT_EQ(view().Progress->PlacedTMP->text, "3 / 24");
}

TEST_F(PlayCues, TheHomeCueGlowsOnlyOnARightDropAndOnlyWhenChosen) {
  const struct {
    bool chosen;
    std::pair<int, int> piece, cell;
    bool glows;
  } cases[] = {
      {false, {0, 0}, {0, 0}, false},
      {true, {0, 1}, {0, 1}, true},
      {true, {0, 2}, {1, 2}, false},
  };
  StartPlay(PuzzleSize::XXS);
  // The cases share one running game, so each uses a piece and cell of its own. The preference
  // changes between drops and has to take effect without a restart.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chosen << " piece " << c.piece.first << c.piece.second);
    PreferencesStore::Change([&](Preferences& p) { p.showWhenHome = c.chosen; });
    Drag(TrayPiece(c.piece.first, c.piece.second), CellCentre(c.cell.first, c.cell.second));
    Frames(6);  // the glow eases in
    EXPECT_EQ(Glowing(PlacedAt(c.cell.first, c.cell.second)), c.glows);
    // A right or wrong drop must not bring up the tint, which belongs to the check.
    EXPECT_FALSE(Tinted(PlacedAt(c.cell.first, c.cell.second)));
  }
  // One second later the glow is gone. Piece (0, 1) is the one to ask, being the only case that
  // glowed.
  Frames(60);  // the glow is short
  EXPECT_FALSE(Glowing(PlacedAt(0, 1)));
}

// A piece going home is felt as well as seen: one short buzz, only with the home cue and the
// vibration both on, never for a drop into another piece's cell.
TEST_F(PlayCues, AHomeDropBuzzesOnlyWithTheCueAndTheVibrationSwitchOn) {
  const struct {
    bool cue, vibration;
    std::pair<int, int> piece, cell;
    bool buzzes;
  } cases[] = {
      {true, true, {0, 0}, {0, 0}, true},
      {true, false, {0, 1}, {0, 1}, false},
      {false, true, {0, 2}, {0, 2}, false},
      {true, true, {1, 0}, {1, 1}, false},
  };
  // What the device was asked for, with the device given back however the test ends.
  struct Vibrator {
    std::vector<int> pulses;
    Vibrator() {
      Platform::Vibration::ReplaceForTests([this](int ms) { pulses.push_back(ms); });
    }
    ~Vibrator() { Platform::Vibration::ReplaceForTests({}); }
  } vibrator;
  std::vector<int>& pulses = vibrator.pulses;
  StartPlay(PuzzleSize::XXS);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cue " << c.cue << ", vibration " << c.vibration
                                    << ", piece " << c.piece.first << c.piece.second);
    PreferencesStore::Change([&](Preferences& p) {
      p.showWhenHome = c.cue;
      p.vibration = c.vibration;
    });
    pulses.clear();
    Drag(TrayPiece(c.piece.first, c.piece.second), CellCentre(c.cell.first, c.cell.second));
    ASSERT_NE(PlacedAt(c.cell.first, c.cell.second), nullptr);
    EXPECT_EQ(pulses.size(), c.buzzes ? 1u : 0u);
    // A tick, not a ring: short enough to feel like the piece clicking in.
    for (const int milliseconds : pulses) {
      EXPECT_GT(milliseconds, 0);
      EXPECT_LE(milliseconds, 40);
    }
  }
}

// Every cell filled and the board not done: the player is told how many pieces are wrong, and
// the notice's button runs the check. Taking a piece off and filling the board again says it
// again; a board that is not full says nothing.
TEST_F(PlayCues, AFullBoardThatIsNotDoneSaysHowManyPiecesAreWrongWithTheCheckATapAway) {
  using Utilities::UI::Notice;
  Save(PuzzleSize::XXS, Placed(2, 3,
                               {{{0, 0}, {0, 1}},
                                {{0, 2}, {0, 2}},
                                {{1, 0}, {1, 0}},
                                {{1, 1}, {1, 1}},
                                {{1, 2}, {1, 2}}}));
  Start("Game");
  Frames(2);
  ASSERT_TRUE(Notice::S);
  EXPECT_FALSE(Notice::S->IsShown());
  Drag(TrayPiece(0, 0), CellCentre(0, 1));
  Frame();
  EXPECT_EQ(view().Progress->PlacedTMP->text, "6 / 6");
  ASSERT_TRUE(Notice::S->IsShown());
  EXPECT_EQ(Notice::S->Text(), "2 pieces are not in their place");
  EXPECT_EQ(Notice::S->ActionLabel->text, "CHECK");
  Tap(CentreOf(Notice::S->ActionButton->Owner()));
  EXPECT_FALSE(Notice::S->IsShown());
  EXPECT_TRUE(Tinted(PlacedAt(0, 0)));
  EXPECT_TRUE(Tinted(PlacedAt(0, 1)));
  EXPECT_FALSE(Tinted(PlacedAt(1, 1)));
  EXPECT_TRUE(controller().PuzzleIsInteractable());

  Drag(CellCentre(0, 0), OffBoard());
  ASSERT_EQ(PlacedAt(0, 0), nullptr);
  Frame();
  EXPECT_FALSE(Notice::S->IsShown());
  Drag(TrayPiece(0, 1), CellCentre(0, 0));
  Frame();
  EXPECT_TRUE(Notice::S->IsShown());
}

TEST_F(PlayCues, TheCheckMarksExactlyThePiecesInWrongCellsForTwoSeconds) {
  // Pieces (0, 1) and (2, 2) lie in each other's cells and should be marked; the two at home and
  // the empty cells should not.
  Save(PuzzleSize::XS,
       Placed(4, 6, {{{0, 0}, {0, 0}}, {{0, 1}, {2, 2}}, {{2, 2}, {0, 1}}, {{3, 5}, {3, 5}}}));
  Start("Game");
  Tap(CentreOf(view().SettingsButton->Owner()));
  Tap(CentreOf(view().Settings->CheckButton->Owner()));
  EXPECT_TRUE(view().Settings->IsClosed());
  EXPECT_TRUE(controller().PuzzleIsInteractable());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      const Piece* piece = PlacedAt(r, c);
      const bool wrong = piece != nullptr && piece->Position != std::make_pair(r, c);
      EXPECT_EQ(Tinted(piece), wrong) << r << ", " << c;
    }
  // The mark is still there after one second and gone after 130 frames, a little over two seconds.
  Frames(60);
  EXPECT_TRUE(Tinted(PlacedAt(0, 1)));
  Frames(70);
  EXPECT_FALSE(Tinted(PlacedAt(0, 1)));
  EXPECT_FALSE(Tinted(PlacedAt(2, 2)));
}

TEST_F(PlayCues, TheLookAtTheBoxHidesNothingOfTheBoard) {
  Save(PuzzleSize::M, Placed(8, 12, {{{0, 0}, {0, 0}}, {{1, 1}, {5, 5}}}));
  Start("Game");
  auto& look = *view().BoxLook;
  auto& tray = *view().Game->PiecesHolder;
  // A page other than the first is chosen, so a tray that was rebuilt or reset by the look would
  // show up as a changed page.
  tray.SetCurrentPage(3);
  const auto pageBefore = tray.CurrentPage();
  // A tap shows it until the next tap.
  Tap(CentreOf(look.Owner()));
  EXPECT_TRUE(look.IsShown());
  EXPECT_TRUE(look.Overlay->ActiveSelf());
  EXPECT_EQ(look.Picture->sprite, model().PuzzleSprite);
  Frames(30);
  EXPECT_TRUE(look.IsShown());
  Tap(CentreOf(look.Owner()));
  EXPECT_FALSE(look.IsShown());
  // Held, it shows while held.
  Platform::FrameInput down, up;
  down.Down(CentreOf(look.Owner()));
  Frame(down);
  // Releasing after 40 frames, two thirds of a second, hides the picture, whereas the release of a
  // short tap leaves it open.
  Frames(40);
  EXPECT_TRUE(look.IsShown());
  up.Up(CentreOf(look.Owner()));
  Frame(up);
  EXPECT_FALSE(look.IsShown());
  // Shown, a press on the board only puts it away: nothing is picked up or moved.
  Tap(CentreOf(look.Owner()));
  // Cell (1, 1) holds a piece on purpose: with the picture hidden, this tap would send it back to
  // the tray. The press must be used up by closing the picture.
  Tap(CellCentre(1, 1));
  EXPECT_FALSE(look.IsShown());
  EXPECT_EQ(controller().ActivePiece(), nullptr);
  ASSERT_NE(PlacedAt(1, 1), nullptr);
  EXPECT_EQ(PlacedAt(1, 1)->Position, std::make_pair(5, 5));
  EXPECT_EQ(tray.CurrentPage(), pageBefore);
  EXPECT_TRUE(view().Game->Owner().ActiveSelf());
}

// The same one-frame key press closes the settings window and, later, the box picture, and play
// can go on after the window closes.
TEST_F(PlayCues, EscapeClosesTheOpenWindowAsAPressOutsideDoes) {
  StartPlay(PuzzleSize::XS);
  Platform::FrameInput escape;
  escape.keys.push_back(Platform::Key::Escape);
  Tap(CentreOf(view().SettingsButton->Owner()));
  ASSERT_FALSE(view().Settings->IsClosed());
  Frame(escape);
  EXPECT_TRUE(view().Settings->IsClosed());
  EXPECT_TRUE(controller().PuzzleIsInteractable());
  Tap(CentreOf(view().BoxLook->Owner()));
  ASSERT_TRUE(view().BoxLook->IsShown());
  Frame(escape);
  EXPECT_FALSE(view().BoxLook->IsShown());
}

TEST_F(PlayCues, TheSaveIsByteIdenticalWhateverFeaturesWereUsed) {
  Save(PuzzleSize::M);
  const auto save = DataFolder() / "data.dat";
  const auto fresh = DataFolder() / "fresh.dat";
  std::filesystem::copy_file(save, fresh);
  // The same three pieces placed, and the board saved, in well under a second of play.
  auto play = [&](bool useEverything) {
    std::filesystem::copy_file(fresh, save, std::filesystem::copy_options::overwrite_existing);
    PreferencesStore::Change([&](Preferences& p) { p.showWhenHome = useEverything; });
    Start("Game");
    Scenes::Game::Controller::MixTray(useEverything);
    Scenes::Game::Controller::HidePlacedPieces(useEverything);
    // Both runs take the same frames, so the total play time stored with the save is the same.
    Platform::FrameInput wheel, whole;
    if (useEverything) {
      wheel.Wheel(view().Game->Zoom->Viewport->Rect().ScreenBounds().Center(), 2);
      whole.keys.push_back(Platform::Key::Zero);
    }
    Tap(useEverything ? CentreOf(view().Game->PiecesHolder->EdgesChip->Owner()) : OffBoard());
    Frame(wheel);
    Frame(whole);
    for (int i = 0; i < 2; ++i)
      Tap(useEverything ? CentreOf(view().BoxLook->Owner()) : OffBoard());
    Drag(TrayPiece(0, 0), CellCentre(0, 0));
    Drag(TrayPiece(0, 1), CellCentre(1, 3));
    Drag(TrayPiece(7, 0), CellCentre(7, 0));
    EXPECT_NE(PlacedAt(0, 0), nullptr) << useEverything;
    EXPECT_NE(PlacedAt(1, 3), nullptr) << useEverything;
    EXPECT_NE(PlacedAt(7, 0), nullptr) << useEverything;
    if (useEverything) controller().CheckPieces();
    controller().Save();
    data().WaitForSaves();  // saves are written on the writer thread
    return Utilities::Data::SaveFile::ReadAll(save);
  };
  const auto plain = play(false);
  const auto withFeatures = play(true);
  ASSERT_EQ(plain.size(), withFeatures.size());
  for (std::size_t i = 0; i < plain.size(); ++i)
    ASSERT_EQ(plain[i], withFeatures[i]) << "byte " << i << " of " << plain.size();
}

}  // namespace
