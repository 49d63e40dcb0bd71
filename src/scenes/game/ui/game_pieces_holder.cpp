#include "scenes/game/ui/game_pieces_holder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "platform/core/engine.h"
#include "platform/random/random.h"
#include "platform/text/upper_case.h"
#include "scenes/game/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/localization/text_style.h"
#include "utilities/manager/manager.h"
#include "utilities/pieces/face_colour.h"
#include "utilities/preferences/preferences_store.h"

namespace Scenes::Game::UI {
namespace {
namespace Prefs = ::Utilities::Preferences;

void PlayClick() {
  ::Utilities::Manager::Manager::S->SoundManager->PlayButtonClick();
}

std::string CurrentGuid() {
  const auto puzzle = ::Utilities::Manager::Manager::S->DataManager->CurrentPuzzle();
  return puzzle ? puzzle->guid : std::string();
}

// Uses the piece's cell in the cut, counted from zero: with 4 rows and 6 columns, row 3 and column
// 5 are edges too.
bool IsEdge(const Objects::JigsawPiece& piece) {
  const Model& model = *Application::S->Model;
  const auto [row, column] = piece.Position;
  return row == 0 || column == 0 || row == model.NumberOfRows - 1 ||
         column == model.NumberOfColumns - 1;
}
}  // namespace

const Objects::JigsawPiece::PieceList& GamePiecesHolder::PiecesAvailable() {
  return Application::S->Model->PiecesAvailable;
}

int GamePiecesHolder::PagesFor(int dealt, int perPage) {
  return std::max(1, (dealt + perPage - 1) / perPage);
}

int GamePiecesHolder::TotalPages() const {
  return PagesFor(static_cast<int>(deal_.size()), perPage_);
}

void GamePiecesHolder::SetPiecesPerPage(int perPage) {
  perPage = std::max(1, perPage);
  if (perPage == perPage_) return;
  const int firstShown = _currentPage * perPage_;
  perPage_ = perPage;
  SetCurrentPage(std::clamp(firstShown / perPage_, 0, TotalPages() - 1));
}

void GamePiecesHolder::SetCurrentPage(int page) {
  _currentPage = page;
  SetPage(page);
  SetActiveButtons(page);
}

GamePiecesHolder::TrayChoices GamePiecesHolder::Choices() {
  return Prefs::PreferencesStore::Current().TrayOf(CurrentGuid());
}

void GamePiecesHolder::ChangeChoices(const std::function<void(TrayChoices&)>& change) {
  const std::string guid = CurrentGuid();
  Prefs::PreferencesStore::Change([&](Prefs::Preferences& p) {
    TrayChoices choices = p.TrayOf(guid);
    change(choices);
    p.SetTray(guid, choices);
  });
}

void GamePiecesHolder::Set() {
  filter_ = Choices().trayFilter;
  NewPieces();
  SetButtons();
  _currentPage = 0;
  SetPage(0);
  SetActiveButtons(0);
}

void GamePiecesHolder::NewPieces() {
  mixed_.clear();
  byColour_.clear();
  faces_.clear();
  BuildDeal();
}

const std::vector<int>& GamePiecesHolder::Mixed() {
  // Shuffled the first time a mixed deal is asked for, so the row-major tray draws nothing.
  const int count = static_cast<int>(PiecesAvailable().size());
  // The order is kept while the count stays the same, so filtering or refreshing does not
  // reshuffle the pieces under the player.
  if (static_cast<int>(mixed_.size()) != count) {
    mixed_.resize(count);
    std::iota(mixed_.begin(), mixed_.end(), 0);
    // Goes from the last slot down, swapping each with a random slot at or before it, so every
    // index stays in the list exactly once.
    for (int i = count - 1; i > 0; --i)
      std::swap(mixed_[i], mixed_[Platform::Random::Range(0, i + 1)]);
  }
  return mixed_;
}

const std::vector<::Utilities::Pieces::FaceColour>& GamePiecesHolder::FaceColours() {
  // Measured the first time they are asked for, from the part of the picture each piece's cell
  // shows: the face without the tabs, which show its neighbours.
  const auto& pieces = PiecesAvailable();
  if (faces_.size() == pieces.size()) return faces_;
  const Model& model = *Application::S->Model;
  faces_.assign(pieces.size(), {});
  if (model.PuzzleSprite && model.PuzzleSprite->texture) {
    const Platform::Rect picture = model.PuzzleSprite->rect;
    const float w = picture.width / model.NumberOfColumns, h = picture.height / model.NumberOfRows;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const Objects::JigsawPiece* piece = pieces[i].Get();
      if (piece == nullptr) continue;
      const auto [row, column] = piece->Position;
      faces_[i] = ::Utilities::Pieces::MeasureFace(
          *model.PuzzleSprite->texture,
          {picture.x + column * w, picture.y + (model.NumberOfRows - 1 - row) * h, w, h});
    }
  }
  return faces_;
}

const std::vector<int>& GamePiecesHolder::ColourOrder() {
  const auto& pieces = PiecesAvailable();
  if (byColour_.size() == pieces.size()) return byColour_;
  byColour_ = ::Utilities::Pieces::OrderByColour(FaceColours());
  return byColour_;
}

bool GamePiecesHolder::ByColour() const {
  return Choices().trayByColour;
}

void GamePiecesHolder::SetByColour(bool byColour) {
  ChangeChoices([byColour](TrayChoices& c) { c.trayByColour = byColour; });
  BuildDeal();
  SetCurrentPage(0);
}

void GamePiecesHolder::BuildDeal() {
  const auto& pieces = PiecesAvailable();
  const TrayChoices choices = Choices();
  std::vector<int> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  // "All" keeps the row-major pages unless mixing is chosen; a kind is always dealt mixed.
  if (filter_ != TrayFilter::All || choices.mixTray) order = Mixed();
  // The colour order holds with every filter: the filter then keeps the pieces of its kind.
  if (choices.trayByColour) order = ColourOrder();
  deal_.clear();
  int edgesLeft = 0, insideLeft = 0;  // pieces of each kind still to be placed
  for (int i : order) {
    const Objects::JigsawPiece* piece = pieces[i].Get();
    if (piece == nullptr) continue;
    const bool edge = IsEdge(*piece);
    if (!piece->IsSelected) ++(edge ? edgesLeft : insideLeft);
    if (filter_ == TrayFilter::Edges && !edge) continue;
    if (filter_ == TrayFilter::Inside && edge) continue;
    if (choices.hidePlacedPieces && piece->IsSelected) continue;
    deal_.push_back(i);
  }
  // A kind with nothing left to place shows no faded pages, only that it ran out.
  ranOut_ = (filter_ == TrayFilter::Edges && edgesLeft == 0) ||
            (filter_ == TrayFilter::Inside && insideLeft == 0);
  if (ranOut_) deal_.clear();
  const bool otherLeft = filter_ == TrayFilter::Edges ? insideLeft > 0 : edgesLeft > 0;
  otherKind_ = !otherLeft                     ? TrayFilter::All
               : filter_ == TrayFilter::Edges ? TrayFilter::Inside
                                              : TrayFilter::Edges;
  ShowRanOut();
}

void GamePiecesHolder::ShowRanOut() {
  if (!RanOutRT) return;
  RanOutRT->SetActive(ranOut_);
  if (!ranOut_ || ::Utilities::Manager::Manager::S == nullptr) return;
  auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
  using ::Utilities::Localization::TextKey;
  if (RanOutTMP) {
    localization.ApplyStyle(*RanOutTMP, ::Utilities::Localization::TextStyle::RegularWhite);
    RanOutTMP->text = localization.Get(filter_ == TrayFilter::Edges ? TextKey::TRAY_NO_EDGES_LEFT
                                                                    : TextKey::TRAY_NO_INSIDE_LEFT);
  }
  if (OtherKindTMP) {
    localization.ApplyStyle(*OtherKindTMP, ::Utilities::Localization::TextStyle::Button);
    const std::string_view key = otherKind_ == TrayFilter::Edges    ? TextKey::TRAY_EDGES
                                 : otherKind_ == TrayFilter::Inside ? TextKey::TRAY_INSIDE
                                                                    : TextKey::TRAY_ALL;
    OtherKindTMP->text = Platform::ToUpper(localization.Get(key));
  }
}

void GamePiecesHolder::SetFilter(TrayFilter filter) {
  filter_ = filter;
  ChangeChoices([filter](TrayChoices& c) { c.trayFilter = filter; });
  // The chips follow a filter chosen elsewhere (the button of a filter that ran out).
  const std::pair<Platform::Toggle*, TrayFilter> chips[] = {{AllChip.Get(), TrayFilter::All},
                                                            {EdgesChip.Get(), TrayFilter::Edges},
                                                            {InsideChip.Get(), TrayFilter::Inside}};
  for (auto [chip, kind] : chips)
    if (chip != nullptr) chip->SetIsOnWithoutNotify(kind == filter);
  BuildDeal();
  SetCurrentPage(0);
}

void GamePiecesHolder::Refresh() {
  BuildDeal();
  // The deal may have shrunk: on page index 2 with 12 pieces left there are 2 pages, so the tray
  // falls back to index 1.
  SetCurrentPage(std::clamp(_currentPage, 0, TotalPages() - 1));
}

int GamePiecesHolder::PageOf(const Objects::JigsawPiece& piece) const {
  const auto& pieces = PiecesAvailable();
  for (std::size_t slot = 0; slot < deal_.size(); ++slot)
    if (pieces[deal_[slot]].Get() == &piece) return static_cast<int>(slot) / perPage_;
  return -1;
}

void GamePiecesHolder::SetButtons() {
  LeftButton->AddListener([this] {
    // The click that ends a hold does not turn once more.
    if (std::exchange(turnedWhileHeld_, false)) return;
    PlayClick();
    StepPage(-1);
  });
  RightButton->AddListener([this] {
    if (std::exchange(turnedWhileHeld_, false)) return;
    PlayClick();
    StepPage(+1);
  });
  const std::pair<Platform::Toggle*, TrayFilter> chips[] = {{AllChip.Get(), TrayFilter::All},
                                                            {EdgesChip.Get(), TrayFilter::Edges},
                                                            {InsideChip.Get(), TrayFilter::Inside}};
  if (ColourChip) {
    ColourChip->SetIsOnWithoutNotify(ByColour());
    ColourChip->onValueChanged.RemoveAllListeners();
    ColourChip->onValueChanged.AddListener([this](bool on) {
      PlayClick();
      SetByColour(on);
    });
  }
  for (auto [chip, filter] : chips) {
    if (chip == nullptr) continue;
    chip->SetIsOnWithoutNotify(filter == filter_);
    chip->onValueChanged.RemoveAllListeners();
    chip->onValueChanged.AddListener([this, filter = filter](bool on) {
      if (!on || filter == filter_) return;
      PlayClick();
      SetFilter(filter);
    });
  }
  if (OtherKindButton) {
    OtherKindButton->RemoveAllListeners();
    OtherKindButton->AddListener([this] {
      PlayClick();
      SetFilter(otherKind_);
    });
  }
}

void GamePiecesHolder::StepPage(int delta) {
  const int page = std::clamp(_currentPage + delta, 0, TotalPages() - 1);
  // At the first or last page the clamp gives the same page back, and nothing is redrawn.
  if (page == _currentPage) return;
  _currentPage = page;
  SetPage(_currentPage);
  SetActiveButtons(_currentPage);
}

void GamePiecesHolder::ToTheLeft() {
  StepPage(-1);
}
void GamePiecesHolder::ToTheRight() {
  StepPage(+1);
}

void GamePiecesHolder::SetPage(int page) {
  const auto& pieces = PiecesAvailable();
  for (const auto& ref : pieces)
    if (Objects::JigsawPiece* piece = ref.Get()) piece->Owner().SetActive(false);
  const int first = page * perPage_;
  // By colour, a page also stands in the order of its deal, so its colours run dark to light;
  // otherwise its pieces stand in the tray's own mixed order.
  const bool inDealOrder = ByColour();
  for (int slot = std::max(first, 0);
       slot < std::min(first + perPage_, static_cast<int>(deal_.size())); ++slot)
    if (Objects::JigsawPiece* piece = pieces[deal_[slot]].Get()) {
      piece->Owner().SetActive(true);
      if (inDealOrder) piece->Owner().SetAsLastSibling();
    }
  ShowPageCount();
}

void GamePiecesHolder::SetActiveButtons(int currentPage) {
  LeftButton->interactable = currentPage > 0;
  RightButton->interactable = currentPage < TotalPages() - 1;
}

void GamePiecesHolder::ShowPageCount() {
  if (PageTMP)
    PageTMP->text = std::to_string(_currentPage + 1) + " / " + std::to_string(TotalPages());
}

void GamePiecesHolder::HoldToTurn(Platform::Button& button, int delta) {
  if (!button.IsPressed() || !button.IsInteractable()) return;
  const double now = heldFor_;
  // Nothing turns before 0.45 s. A first turn at 0.5 s sets the next to 0.62 s, and at most one
  // page turns per call.
  if (now < kRepeatDelaySeconds || now < nextRepeat_) return;
  nextRepeat_ = std::max(now, kRepeatDelaySeconds) + kRepeatSeconds;
  // Tells the click listener that this press has already turned pages.
  turnedWhileHeld_ = true;
  StepPage(delta);
}

void GamePiecesHolder::ShowChipLook() {
  // The captions are table text (cream); on the amber chip that is on, they are tinted to ink.
  constexpr Platform::Color kCreamToInk{0x23 / 246.0f, 0x31 / 239.0f, 0x3A / 227.0f, 1};
  const std::pair<Platform::Toggle*, Platform::TextLabel*> chips[] = {
      {AllChip.Get(), AllTMP.Get()},
      {EdgesChip.Get(), EdgesTMP.Get()},
      {InsideChip.Get(), InsideTMP.Get()},
      {ColourChip.Get(), ColourTMP.Get()}};
  for (auto [chip, label] : chips)
    if (chip != nullptr && label != nullptr)
      label->color = chip->IsOn() ? kCreamToInk : Platform::kWhite;
}

void GamePiecesHolder::OnUpdate() {
  ShowChipLook();
  // The note takes the place of the pages, wherever the play layout put them.
  if (RanOutRT && RanOutRT->ActiveSelf()) {
    const Platform::LayoutRect& pages = HolderRT->Rect();
    Platform::LayoutRect& note = RanOutRT->Rect();
    note.anchorMin = pages.anchorMin;
    note.anchorMax = pages.anchorMax;
    note.pivot = pages.pivot;
    note.anchoredPosition = pages.anchoredPosition;
    note.sizeDelta = pages.sizeDelta;
  }
  Platform::Engine& engine = Owner().GetEngine();
  const Platform::InputState& input = engine.Input();
  const Platform::LayoutRect& tray = Owner().Rect();

  // An arrow held down keeps turning.
  if (LeftButton->IsPressed() || RightButton->IsPressed()) {
    // A slow frame counts as a short one: a quick tap while the device is busy for a moment
    // stays a tap, instead of adding up to a hold that turns pages on its own.
    heldFor_ += std::min(engine.Time().unscaledDeltaTime, kLongestHeldFrame);
    HoldToTurn(*LeftButton, -1);
    HoldToTurn(*RightButton, +1);
  } else {
    heldFor_ = 0;
    nextRepeat_ = 0;
  }

  // The wheel over the tray turns pages: towards the player is the next page.
  for (const Platform::WheelInput& wheel : input.Frame().wheel) {
    if (!tray.ContainsScreenPoint(wheel.position)) continue;
    const int notches = static_cast<int>(std::lround(wheel.delta));
    StepPage(notches != 0 ? -notches : (wheel.delta > 0 ? -1 : 1));
  }

  // A sideways swipe that starts and ends on the tray turns a page.
  if (input.PressedThisFrame() && tray.ContainsScreenPoint(input.Position())) {
    swipeTracking_ = true;
    swipeStart_ = input.Position();
  }
  if (input.ReleasedThisFrame() && std::exchange(swipeTracking_, false)) {
    const Platform::Vector2 travel = input.Position() - swipeStart_;
    if (tray.ContainsScreenPoint(input.Position()) && std::abs(travel.x) >= kSwipeDistance &&
        std::abs(travel.x) > std::abs(travel.y))
      StepPage(travel.x < 0 ? +1 : -1);
  }
}

}  // namespace Scenes::Game::UI
