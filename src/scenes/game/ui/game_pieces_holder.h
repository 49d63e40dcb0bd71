// The piece tray: pages of six pieces (or as many as the large tray shows), the two arrows
// that turn them, and the ways a player finds a piece: filter chips (all, edges, inside), a
// page count, the wheel and a sideways swipe over the tray, and an arrow held down that keeps
// turning. A filter with no piece left says so and offers the other kind. Its choices belong
// to the puzzle being played.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "scenes/game/objects/jigsaw_piece.h"
#include "utilities/pieces/face_colour.h"
#include "utilities/preferences/preferences.h"

namespace Scenes::Game::UI {

class GamePiecesHolder : public Platform::Component {
 public:
  using TrayFilter = ::Utilities::Preferences::TrayFilter;
  using TrayChoices = ::Utilities::Preferences::TrayChoices;
  static constexpr int piecesPerPage = 6;
  // A held arrow starts turning after this long, then turns a page every kRepeatSeconds.
  static constexpr double kRepeatDelaySeconds = 0.45;
  static constexpr double kRepeatSeconds = 0.12;
  // The most a single frame adds to how long an arrow has been held.
  static constexpr double kLongestHeldFrame = 0.1;
  // A swipe turns a page once it travels this far sideways (screen pixels), more than upwards.
  static constexpr float kSwipeDistance = 90;

  Platform::Ref<Platform::Button> LeftButton;
  Platform::Ref<Platform::Button> RightButton;
  // The tray container: every tray piece is its child; it lays out its shown children.
  Platform::Ref<Platform::SceneObject> HolderRT;
  // Optional: the filter chips (one group) and the page count.
  Platform::Ref<Platform::Toggle> AllChip;
  Platform::Ref<Platform::Toggle> EdgesChip;
  Platform::Ref<Platform::Toggle> InsideChip;
  Platform::Ref<Platform::TextLabel> AllTMP;
  Platform::Ref<Platform::TextLabel> EdgesTMP;
  Platform::Ref<Platform::TextLabel> InsideTMP;
  Platform::Ref<Platform::TextLabel> PageTMP;
  // Optional: the order by colour, a chip of its own beside the filters.
  Platform::Ref<Platform::Toggle> ColourChip;
  Platform::Ref<Platform::TextLabel> ColourTMP;
  // Optional: shown over the tray instead of its pages when the filter has run out, with a
  // button to the other kind (or to all, when that has run out too).
  Platform::Ref<Platform::SceneObject> RanOutRT;
  Platform::Ref<Platform::TextLabel> RanOutTMP;
  Platform::Ref<Platform::Button> OtherKindButton;
  Platform::Ref<Platform::TextLabel> OtherKindTMP;

  // The current puzzle's tray choices, and a change to them (stored at once).
  static TrayChoices Choices();
  static void ChangeChoices(const std::function<void(TrayChoices&)>& change);

  static const Objects::JigsawPiece::PieceList& PiecesAvailable();
  // Pages of `dealt` pieces, `perPage` to a page (at least one page).
  static int PagesFor(int dealt, int perPage);
  // Pages of the pieces the tray deals now (at least one page).
  int TotalPages() const;
  int PiecesPerPage() const { return perPage_; }
  // The layout's grid holds `perPage` pieces: the pages follow, and the page shown becomes
  // the one that holds the first piece shown before.
  void SetPiecesPerPage(int perPage);
  int CurrentPage() const { return _currentPage; }
  void SetCurrentPage(int page);
  TrayFilter Filter() const { return filter_; }
  void SetFilter(TrayFilter filter);
  bool ByColour() const;
  // Deals the pieces ordered by the colour of their faces, or as before; from the first page.
  void SetByColour(bool byColour);
  // The filter deals no piece that is still to be placed.
  bool RanOut() const { return ranOut_; }
  // Where the button of a filter that ran out leads.
  TrayFilter OtherKind() const { return otherKind_; }
  // Indices into PiecesAvailable, in the order the pages deal them.
  const std::vector<int>& Deal() const { return deal_; }
  // The page that shows `piece`, or -1 when the tray does not deal it now.
  int PageOf(const Objects::JigsawPiece& piece) const;
  // The colour of each piece's face, by index into PiecesAvailable.
  const std::vector<::Utilities::Pieces::FaceColour>& FaceColours();

  void Set();
  void SetButtons();
  void ToTheLeft();
  void ToTheRight();
  void SetPage(int page);
  void SetActiveButtons(int currentPage);
  // A new set of pieces was cut (a reset): a new mixed order.
  void NewPieces();
  // Deals again after pieces were placed or taken back, or a tray option changed, staying on
  // the page shown as far as it still exists.
  void Refresh();

 protected:
  void OnUpdate() override;

 private:
  void StepPage(int delta);
  void BuildDeal();
  const std::vector<int>& Mixed();
  const std::vector<int>& ColourOrder();
  void ShowPageCount();
  void ShowChipLook();
  void ShowRanOut();
  void HoldToTurn(Platform::Button& button, int delta);

  int _currentPage = 0;
  int perPage_ = piecesPerPage;
  TrayFilter filter_ = TrayFilter::All;
  std::vector<int> mixed_;     // a shuffled order of every piece, made once per set of pieces
  std::vector<int> byColour_;  // the order by colour, measured once per set of pieces
  std::vector<::Utilities::Pieces::FaceColour> faces_;  // measured once per set of pieces
  std::vector<int> deal_;
  bool ranOut_ = false;
  TrayFilter otherKind_ = TrayFilter::All;
  // The press being followed for a swipe, and the arrow hold.
  bool swipeTracking_ = false;
  Platform::Vector2 swipeStart_;
  double heldFor_ = 0;
  double nextRepeat_ = 0;
  bool turnedWhileHeld_ = false;
};

}  // namespace Scenes::Game::UI
