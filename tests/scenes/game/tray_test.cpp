#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/play_fixture.h"
#include "utilities/preferences/preferences_file.h"
#include "utilities/preferences/preferences_store.h"

namespace {

using Scenes::Game::PuzzleSize;
using Utilities::Preferences::Preferences;
using Utilities::Preferences::TrayFilter;
namespace PreferencesStore = Utilities::Preferences::PreferencesStore;

class Tray : public TestSupport::PlayTest {
 protected:
  Scenes::Game::UI::GamePiecesHolder& tray() { return *view().Game->PiecesHolder; }

  // The home cells of the pieces shown on the tray's current page.
  std::set<std::pair<int, int>> ShownPage() {
    std::set<std::pair<int, int>> shown;
    for (const auto& ref : model().PiecesAvailable)
      if (ref->Owner().ActiveSelf()) shown.insert(ref->Position);
    return shown;
  }
  bool IsEdge(std::pair<int, int> cell) {
    return cell.first == 0 || cell.second == 0 || cell.first == model().NumberOfRows - 1 ||
           cell.second == model().NumberOfColumns - 1;
  }
};

TEST_F(Tray, FiltersDealEveryPieceOfTheirKindAt294Pieces) {
  StartPlay(PuzzleSize::XXL);
  // All keeps the row-major pages: page 1 is the first six pieces of the top row.
  EXPECT_EQ(tray().TotalPages(), 49);
  EXPECT_EQ(ShownPage(),
            (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
  EXPECT_EQ(tray().PageTMP->text, "1 / 49");

  const struct {
    TrayFilter filter;
    int pages;
    int pieces;
    bool edges;
  } cases[] = {{TrayFilter::Edges, 11, 66, true}, {TrayFilter::Inside, 38, 228, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.filter));
    tray().SetFilter(c.filter);
    EXPECT_EQ(tray().TotalPages(), c.pages);
    EXPECT_EQ(tray().PageTMP->text, "1 / " + std::to_string(c.pages));
    std::set<std::pair<int, int>> seen;
    for (int page = 0; page < tray().TotalPages(); ++page) {
      tray().SetCurrentPage(page);
      const auto shown = ShownPage();
      EXPECT_LE(shown.size(), 6u);
      for (auto cell : shown) {
        EXPECT_EQ(IsEdge(cell), c.edges);
        EXPECT_TRUE(seen.insert(cell).second) << "dealt twice";
      }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.pieces);
    EXPECT_FALSE(view().Game->PiecesHolder->RightButton->interactable);
  }
}

// When the large tray's grid holds more pieces, the pages follow it and the page shown is the
// one that holds the first piece that was shown; back to six, the same.
TEST_F(Tray, PagesFollowTheNumberOfPiecesTheGridHolds) {
  StartPlay(PuzzleSize::XXL);
  tray().SetCurrentPage(10);  // pieces 60 to 65
  tray().SetPiecesPerPage(24);
  EXPECT_EQ(tray().TotalPages(), 13);
  EXPECT_EQ(tray().CurrentPage(), 2);  // pieces 48 to 71
  EXPECT_EQ(ShownPage().size(), 24u);
  EXPECT_EQ(tray().PageTMP->text, "3 / 13");
  EXPECT_TRUE(tray().RightButton->interactable);
  tray().SetCurrentPage(12);
  EXPECT_EQ(ShownPage().size(), 294u - 12 * 24);  // the last page is not full
  EXPECT_FALSE(tray().RightButton->interactable);
  tray().SetPiecesPerPage(6);
  EXPECT_EQ(tray().CurrentPage(), 48);
  EXPECT_EQ(tray().TotalPages(), 49);
}

// By colour, every filter deals the pieces of its kind in the order of all pieces by colour,
// from its first page; tapping the chip again brings the usual order back.
TEST_F(Tray, TheColourOrderHoldsWithEveryFilter) {
  StartPlay(PuzzleSize::M);
  const std::vector<int> usual = tray().Deal();
  tray().SetCurrentPage(3);
  Tap(CentreOf(tray().ColourChip->Owner()));
  EXPECT_TRUE(tray().ByColour());
  EXPECT_EQ(tray().CurrentPage(), 0);
  const std::vector<int> all = tray().Deal();
  ASSERT_EQ(all.size(), usual.size());
  EXPECT_NE(all, usual);
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), std::set<int>(usual.begin(), usual.end()));
  for (TrayFilter filter : {TrayFilter::Edges, TrayFilter::Inside}) {
    tray().SetFilter(filter);
    std::vector<int> kept;
    for (int i : all)
      if (IsEdge(model().PiecesAvailable[i]->Position) == (filter == TrayFilter::Edges))
        kept.push_back(i);
    EXPECT_EQ(tray().Deal(), kept);
  }
  tray().SetFilter(TrayFilter::All);
  Tap(CentreOf(tray().ColourChip->Owner()));
  EXPECT_FALSE(tray().ByColour());
  EXPECT_EQ(tray().Deal(), usual);
}

// The filter, the order and the tray options belong to the puzzle they were chosen for: the
// next visit of that puzzle opens with them, another puzzle starts on All.
TEST_F(Tray, TheTrayChoicesBelongToThePuzzleTheyWereMadeFor) {
  StartPlay(PuzzleSize::M);
  const std::string first = data().CurrentPuzzle()->guid;
  Tap(CentreOf(tray().EdgesChip->Owner()));
  Scenes::Game::Controller::MixTray(true);
  Scenes::Game::Controller::HidePlacedPieces(true);
  EXPECT_EQ(tray().Filter(), TrayFilter::Edges);
  EXPECT_TRUE(tray().EdgesChip->IsOn());
  EXPECT_FALSE(tray().AllChip->IsOn());
  EXPECT_EQ(tray().CurrentPage(), 0);
  tray().SetByColour(true);
  const Utilities::Preferences::TrayChoices chosen{TrayFilter::Edges, true, true, true};
  EXPECT_EQ(Utilities::Preferences::PreferencesFile::Load(
                Utilities::Preferences::PreferencesFile::PathIn(DataFolder()))
                .TrayOf(first),
            chosen);
  Start("Game");
  EXPECT_EQ(tray().Filter(), TrayFilter::Edges);
  EXPECT_TRUE(tray().EdgesChip->IsOn());

  // A new puzzle: All, row by row, placed pieces faded; the settings window shows its choices.
  auto second = std::make_shared<Utilities::Data::PuzzleData>();
  second->Set("Second", PuzzleSize::M, *Picture(), true);
  data().CreatePuzzle(second);
  Start("Game");
  ASSERT_NE(data().CurrentPuzzle()->guid, first);
  EXPECT_EQ(tray().Filter(), TrayFilter::All);
  EXPECT_TRUE(tray().AllChip->IsOn());
  EXPECT_TRUE(std::is_sorted(tray().Deal().begin(), tray().Deal().end()));
  EXPECT_FALSE(tray().ByColour());
  Tap(CentreOf(view().SettingsButton->Owner()));
  EXPECT_FALSE(view().Settings->MixTrayToggle->IsOn());
  EXPECT_FALSE(view().Settings->HidePlacedToggle->IsOn());
  EXPECT_EQ(PreferencesStore::Current().TrayOf(first), chosen);
}

TEST_F(Tray, MixingDealsAllFromAShuffledOrder) {
  StartPlay(PuzzleSize::M);
  Scenes::Game::Controller::MixTray(true);
  std::vector<int> deal = tray().Deal();
  ASSERT_EQ(deal.size(), 96u);
  EXPECT_FALSE(std::is_sorted(deal.begin(), deal.end()));
  std::sort(deal.begin(), deal.end());
  for (int i = 0; i < 96; ++i)
    EXPECT_EQ(deal[i], i);
}

TEST_F(Tray, HiddenPlacedPiecesLeaveThePagesOfAContinuedBoard) {
  Utilities::Data::StateGrid state(4, 6);
  for (int c = 0; c < 6; ++c)
    state.At(0, c) = {0, c};  // the whole first row, page 1 of the row-major tray
  Save(PuzzleSize::XS, state);
  Start("Game");
  Scenes::Game::Controller::HidePlacedPieces(true);
  Start("Game");
  EXPECT_EQ(tray().TotalPages(), 3);
  EXPECT_EQ(ShownPage(),
            (std::set<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}));
  // A placed piece taken back returns to the pages; a dropped one leaves them.
  Drag(CellCentre(0, 0), OffBoard());
  EXPECT_EQ(tray().PageOf(TrayPiece(0, 0)), 0);
  EXPECT_EQ(tray().TotalPages(), 4);  // 19 pieces
  Drag(TrayPiece(1, 0), CellCentre(1, 0));
  EXPECT_EQ(tray().PageOf(TrayPiece(1, 0)), -1);
  EXPECT_FALSE(TrayPiece(1, 0).Owner().ActiveSelf());
}

// A kind with no piece left to place says so in the tray, whose button shows the other kind;
// when that has run out too, it shows all.
TEST_F(Tray, AFilterThatRunsOutSaysSoAndOffersTheOtherKind) {
  StartPlay(PuzzleSize::XS);  // 4 x 6: 16 edge pieces, 8 inside
  Tap(CentreOf(tray().InsideChip->Owner()));
  ASSERT_EQ(tray().Filter(), TrayFilter::Inside);
  ASSERT_TRUE(tray().RanOutRT);
  EXPECT_FALSE(tray().RanOutRT->ActiveSelf());
  for (int r = 1; r < 3; ++r)
    for (int c = 1; c < 5; ++c)
      Drag(TrayPiece(r, c), CellCentre(r, c));
  EXPECT_TRUE(tray().RanOut());
  EXPECT_TRUE(tray().RanOutRT->ActiveInHierarchy());
  EXPECT_EQ(tray().RanOutTMP->text, "No inside pieces left");
  EXPECT_EQ(tray().OtherKindTMP->text, "EDGES");
  EXPECT_TRUE(ShownPage().empty());
  Tap(CentreOf(tray().OtherKindButton->Owner()));
  EXPECT_EQ(tray().Filter(), TrayFilter::Edges);
  EXPECT_TRUE(tray().EdgesChip->IsOn());
  EXPECT_FALSE(tray().InsideChip->IsOn());
  EXPECT_FALSE(tray().RanOutRT->ActiveSelf());
  EXPECT_EQ(ShownPage().size(), 6u);

  // Taking an inside piece back fills the kind again.
  Tap(CentreOf(tray().InsideChip->Owner()));
  EXPECT_TRUE(tray().RanOut());
  Drag(CellCentre(1, 1), OffBoard());
  EXPECT_FALSE(tray().RanOut());
  EXPECT_FALSE(tray().RanOutRT->ActiveSelf());
  EXPECT_GE(tray().PageOf(TrayPiece(1, 1)), 0);
}

TEST_F(Tray, AFilterThatRunsOutWithNothingElseLeftOffersAll) {
  // 2 x 3, every piece an edge piece, every cell filled with two pieces swapped.
  Utilities::Data::StateGrid state(2, 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      state.At(r, c) = {r, c};
  state.At(0, 0) = {0, 1};
  state.At(0, 1) = {0, 0};
  Save(PuzzleSize::XXS, state);
  Start("Game");
  Tap(CentreOf(tray().EdgesChip->Owner()));
  EXPECT_TRUE(tray().RanOut());
  EXPECT_EQ(tray().RanOutTMP->text, "No edge pieces left");
  EXPECT_EQ(tray().OtherKindTMP->text, "ALL");
  Tap(CentreOf(tray().OtherKindButton->Owner()));
  EXPECT_EQ(tray().Filter(), TrayFilter::All);
  EXPECT_EQ(tray().Deal().size(), 6u);
}

TEST_F(Tray, WheelSwipeAndAHeldArrowTurnPages) {
  StartPlay(PuzzleSize::L);  // 25 pages
  const Platform::Vector2 over = CentreOf(*tray().HolderRT);
  Platform::FrameInput wheel;
  wheel.Wheel(over, -1);
  Frame(wheel);
  EXPECT_EQ(tray().CurrentPage(), 1);
  Platform::FrameInput back;
  back.Wheel(over, 2);
  Frame(back);
  EXPECT_EQ(tray().CurrentPage(), 0);  // never before the first page
  Platform::FrameInput elsewhere;
  elsewhere.Wheel(CellCentre(2, 2), -1);
  Frame(elsewhere);
  EXPECT_EQ(tray().CurrentPage(), 0);

  // A swipe to the left shows the next page; a short one does nothing.
  const Platform::Rect strip = tray().Owner().Rect().ScreenBounds();
  const Platform::Vector2 right{strip.x + strip.width - 20, strip.y + 30};
  const Platform::Vector2 left{strip.x + 20, strip.y + 30};
  Drag(right, left);
  EXPECT_EQ(tray().CurrentPage(), 1);
  Drag(right, right - Platform::Vector2{30, 0});
  EXPECT_EQ(tray().CurrentPage(), 1);

  // Held for a second: the first turn after the delay, then one every repeat, and no extra
  // turn when it is let go.
  const Platform::Vector2 arrow = CentreOf(tray().RightButton->Owner());
  Platform::FrameInput down;
  down.Down(arrow);
  Frame(down);
  Frames(60);
  const int held = tray().CurrentPage();
  EXPECT_GE(held, 1 + 4);
  EXPECT_LE(held, 1 + 6);
  Platform::FrameInput up;
  up.Up(arrow);
  Frame(up);
  Frame();
  EXPECT_EQ(tray().CurrentPage(), held);
  // A plain click still turns once.
  Tap(arrow);
  EXPECT_EQ(tray().CurrentPage(), held + 1);
  // A quick tap during slow frames (the device busy for a moment) is still a tap, not a hold.
  auto slowFrame = [&](const Platform::FrameInput& input) {
    clock_.Advance(0.6);
    engine().Step(input);
  };
  slowFrame(down);
  slowFrame({});
  slowFrame(up);
  Frame();
  EXPECT_EQ(tray().CurrentPage(), held + 2);
}

}  // namespace
