#include "scenes/game/ui/play_layout.h"

#include <algorithm>

#include "scenes/game/application.h"
#include "utilities/pieces/ghost_picture.h"
#include "utilities/preferences/preferences_store.h"

namespace Scenes::Game::UI {
namespace {

// Height over width of a piece rectangle on the board, so tray pieces keep their shape.
float PieceAspect() {
  if (!Application::S || !Application::S->Model) return 1;
  const Platform::Vector2 size = Application::S->Model->PieceSize;
  return size.x > 0 && size.y > 0 ? size.y / size.x : 1;
}

bool TrayOnLeft() {
  return ::Utilities::Preferences::PreferencesStore::Current().trayOnLeft;
}

bool LargeTray() {
  if (!Application::S || !Application::S->Model) return false;
  return ::Utilities::Preferences::UsesLargeTray(
      ::Utilities::Preferences::PreferencesStore::Current(),
      Application::S->Model->NumberOfPieces());
}

}  // namespace

void PlayLayout::ApplyLayout() {
  if (!Board || !Tray || !TrayGrid || !LeftArrow || !RightArrow) return;
  const Platform::Vector2 screen = Owner().Rect().Size();
  trayBeside_ = screen.x / screen.y >= 1.5f;
  const float aspect = PieceAspect();
  // The board's own rectangle lies inside its frame; the frame keeps the margins.
  const float top = kTopBar;
  const float bottom = screen.y - kSafeMargin - kFrame;

  // The board first: on wide screens it takes the full height between the top bar and the
  // bottom margin; on squarer ones it leaves a strip for the tray below.
  // The chips take a row of the tray beside the board. Below the board they sit in the top bar
  // between the timer and the settings button where it has room for them, and otherwise (a
  // phone held upright) in a row just above the tray.
  const float barRoom = screen.x - kTimerReach - kSettingsReach;
  const bool chipsInBar = !trayBeside_ && barRoom >= kLeastChipsWidth + kPageCount + kGap;
  const float chipsRow = Chips && !chipsInBar ? kChips + kGap : 0;
  // Upright, the tray is two rows of three, which gives pieces twice the size of one row of six.
  const bool upright = screen.x < screen.y;
  const bool large = LargeTray();
  // A fingertip's size on the screen, whatever the layout's units are worth there.
  const float touchCell = kTouchPixels / std::max(Owner().GetEngine().CanvasScale(), 0.01f);
  float cell;
  int columns;
  int rows;
  Platform::Vector2 traySize;
  Platform::Vector2 boardSize;
  if (trayBeside_) {
    const float boardHeight =
        std::min(bottom - top, (screen.x - 3 * kSafeMargin - 2 * kFrame - 2 * kMinCell) / 1.5f);
    boardSize = {boardHeight * 1.5f, boardHeight};
    // The tray takes the rest of the width, in three columns when that gives larger pieces.
    const float room = screen.x - 3 * kSafeMargin - 2 * kFrame - boardSize.x;
    auto cellFor = [&](int cols) {
      const int lines = 6 / cols;
      const float byWidth = (room - (cols + 1) * kGap) / cols;
      const float byHeight = (boardHeight - kArrow - chipsRow - (lines + 2) * kGap) /
                             static_cast<float>(lines) / aspect;
      return std::min({byWidth, byHeight, kMaxCell});
    };
    columns = cellFor(3) > cellFor(2) ? 3 : 2;
    cell = std::max(cellFor(columns), kMinCell);
    rows = 6 / columns;
    if (large) {
      // All the room beside the board, in as many touch-sized cells as fit.
      const TrayShape fitted =
          FitTray({room - 2 * kGap, boardHeight - kArrow - chipsRow - 3 * kGap}, aspect, touchCell);
      columns = fitted.columns;
      rows = fitted.rows;
      cell = fitted.cell;
    }
    traySize = {columns * cell + (columns + 1) * kGap,
                rows * cell * aspect + kArrow + (rows + 2) * kGap + chipsRow};
  } else {
    columns = upright ? 3 : 6;
    rows = 6 / columns;
    // The cells and two arrows across; the strip stays low so the board gets the width.
    const float room = screen.x - 2 * kSafeMargin - 2 * kArrow - (columns + 3) * kGap;
    cell = std::clamp(std::min(room / columns, screen.y * 0.13f), kMinCell, kMaxCell);
    traySize = {columns * cell + 2 * kArrow + (columns + 3) * kGap,
                rows * cell * aspect + (rows + 1) * kGap};
    const float boardHeight = std::min(bottom - top - kFrame - kGap - traySize.y - chipsRow,
                                       (screen.x - 2 * kSafeMargin - 2 * kFrame) / 1.5f);
    boardSize = {boardHeight * 1.5f, std::max(boardHeight, 100.0f)};
    if (large) {
      // All the room below the board the strip was laid out in, as wide as the screen allows
      // between the arrows.
      const float below = bottom + kFrame - (top + boardSize.y + kFrame + kGap + chipsRow);
      const TrayShape fitted =
          FitTray({screen.x - 2 * kSafeMargin - 2 * kArrow - 4 * kGap, below - 2 * kGap}, aspect,
                  touchCell);
      columns = fitted.columns;
      rows = fitted.rows;
      cell = fitted.cell;
      traySize = {columns * cell + 2 * kArrow + (columns + 3) * kGap,
                  rows * cell * aspect + (rows + 1) * kGap};
    }
    traySize.x = std::min(traySize.x, screen.x - 2 * kSafeMargin);
  }
  boardSize.x = std::max(boardSize.x, 150.0f);
  boardSize.y = boardSize.x / 1.5f;
  const float scale = boardSize.x / kBoardWidth;

  TrayGrid->constraintCount = columns;
  TrayGrid->cellSize = {cell, cell * aspect};
  TrayGrid->spacing = {kGap, kGap};
  TrayGrid->constraint = Platform::GridLayout::Constraint::FixedColumnCount;
  const Platform::Vector2 gridSize{columns * cell + (columns - 1) * kGap,
                                   rows * cell * aspect + (rows - 1) * kGap};
  if (auto* holder = Tray->GetComponent<GamePiecesHolder>())
    holder->SetPiecesPerPage(columns * rows);

  auto& board = Board->Rect();
  board.anchorMin = board.anchorMax = {0, 1};
  board.pivot = {0.5f, 0.5f};
  board.sizeDelta = {kBoardWidth, kBoardHeight};
  board.localScale = {scale, scale};
  auto& tray = Tray->Rect();
  tray.sizeDelta = traySize;
  tray.anchorMin = tray.anchorMax = {0, 1};
  tray.pivot = {0.5f, 0.5f};
  auto& grid = TrayGrid->Owner().Rect();
  grid.sizeDelta = gridSize;
  auto& left = LeftArrow->Rect();
  auto& right = RightArrow->Rect();
  left.sizeDelta = right.sizeDelta = {kArrow, kArrow};

  Platform::Vector2 trayCentre;
  float boardBottom = 0;  // the board frame's lower edge, from the screen's top
  if (trayBeside_) {
    // Board and tray side by side, centred together, each centred in the height.
    const float group = boardSize.x + kFrame + kSafeMargin + traySize.x;
    const float left0 = std::max(kSafeMargin + kFrame, (screen.x - group) * 0.5f);
    const float centreY = (top + bottom) * 0.5f;
    board.anchoredPosition = {left0 + boardSize.x * 0.5f, -centreY};
    trayCentre = {left0 + boardSize.x + kFrame + kSafeMargin + traySize.x * 0.5f, centreY};
    // On the left, the same two mirrored: the margins on both sides stay as they were.
    if (TrayOnLeft()) {
      board.anchoredPosition.x = screen.x - board.anchoredPosition.x;
      trayCentre.x = screen.x - trayCentre.x;
    }
    grid.anchorMin = grid.anchorMax = grid.pivot = {0.5f, 1};
    grid.anchoredPosition = {0, -kGap - chipsRow};
    left.anchorMin = left.anchorMax = left.pivot = {0.5f, 0};
    right.anchorMin = right.anchorMax = right.pivot = {0.5f, 0};
    // The page count sits between the arrows when there is one.
    const float between = PageCount ? kPageCount * 0.5f : kGap;
    left.anchoredPosition = {-kArrow * 0.5f - between, kGap};
    right.anchoredPosition = {kArrow * 0.5f + between, kGap};
    if (Chips) {
      auto& chips = Chips->Rect();
      chips.anchorMin = chips.anchorMax = chips.pivot = {0.5f, 1};
      chips.sizeDelta = {gridSize.x, kChips};
      chips.anchoredPosition = {0, -kGap};
    }
    if (PageCount) {
      auto& count = PageCount->Rect();
      count.anchorMin = count.anchorMax = count.pivot = {0.5f, 0};
      count.sizeDelta = {kPageCount, kArrow};
      count.anchoredPosition = {0, kGap};
    }
  } else {
    // Upright, the room left over goes above the board and below the tray alike, so the
    // stack sits in the middle and a piece travels no further than it must.
    const float trayTop = screen.y - kSafeMargin - traySize.y;
    const float spare =
        upright ? std::max(0.0f, trayTop - chipsRow - kGap - (top + boardSize.y + kFrame)) : 0;
    const float boardCentreY = top + spare * 0.5f + boardSize.y * 0.5f;
    boardBottom = boardCentreY + boardSize.y * 0.5f + kFrame;
    board.anchoredPosition = {screen.x * 0.5f, -boardCentreY};
    trayCentre = {screen.x * 0.5f, trayTop - spare * 0.5f + traySize.y * 0.5f};
    grid.anchorMin = grid.anchorMax = grid.pivot = {0.5f, 0.5f};
    grid.anchoredPosition = {0, 0};
    left.anchorMin = left.anchorMax = left.pivot = {0, 0.5f};
    right.anchorMin = right.anchorMax = right.pivot = {1, 0.5f};
    left.anchoredPosition = {kGap, 0};
    right.anchoredPosition = {-kGap, 0};
    if (chipsInBar) {
      // Chips and the page count side by side in the middle of the top bar, where the board
      // leaves room between the timer and the settings button.
      const float barLeft = kTimerReach, barRight = screen.x - kSettingsReach;
      const float chipsWidth = std::min(barRight - barLeft - kBarPageCount - kGap, 3 * 200.0f);
      const float rowLeft = barLeft + (barRight - barLeft - chipsWidth - kBarPageCount) * 0.5f -
                            (screen.x - traySize.x) * 0.5f;
      // The tray's top edge, from the screen's top, to place the row in the top bar.
      const float trayTopNow = trayCentre.y - traySize.y * 0.5f;
      const float rowTop = kBarMiddle - kBarChips * 0.5f;
      PlaceFinders({0, 1}, {0, 1}, {chipsWidth, kBarChips}, {rowLeft, trayTopNow - rowTop},
                   kBarPageCount, {rowLeft + chipsWidth, trayTopNow - rowTop});
    } else {
      // Side by side in a row just above the tray.
      const float chipsWidth = std::min(traySize.x - kPageCount - kGap, 3 * 200.0f);
      const float rowWidth = chipsWidth + kGap + kPageCount;
      PlaceFinders({0.5f, 1}, {0, 0}, {chipsWidth, kChips}, {-rowWidth * 0.5f, kGap}, kPageCount,
                   {rowWidth * 0.5f - kPageCount, kGap});
    }
  }
  tray.anchoredPosition = {trayCentre.x, -trayCentre.y};

  FitPicturesToPieces();
  if (Complete) {
    if (trayBeside_) {
      const float width = std::min(traySize.x, 720.0f);
      Complete->SetShape(true, width >= 600);
      PlaceCompletionCard(trayCentre,
                          {width, std::min(boardSize.y, width >= 600 ? 600.0f : 740.0f)});
    } else {
      Complete->SetShape(false, true);
      const float below = screen.y - kSafeMargin - (boardBottom + kGap);
      const float height = std::clamp(below, 160.0f, 260.0f);
      // Upright, the card takes the place of the tray (and its chips) under the board.
      const float centreY = upright ? trayCentre.y - (traySize.y + chipsRow) * 0.5f +
                                          std::min(height, traySize.y + chipsRow) * 0.5f
                                    : screen.y - kSafeMargin - height * 0.5f;
      PlaceCompletionCard({screen.x * 0.5f, centreY}, {std::min(boardSize.x, 1400.0f), height});
    }
  }
}

PlayLayout::TrayShape PlayLayout::FitTray(Platform::Vector2 room, float aspect, float least) {
  // As many cells of the touch size as fit, then grown alike to fill the room.
  const auto count = [](float length, float side) {
    return std::max(1, static_cast<int>((length + kGap) / (side + kGap)));
  };
  TrayShape grid;
  grid.columns = count(room.x, least);
  grid.rows = count(room.y, least * aspect);
  const float byWidth = (room.x - (grid.columns - 1) * kGap) / grid.columns;
  const float byHeight = (room.y - (grid.rows - 1) * kGap) / grid.rows / aspect;
  grid.cell = std::min({byWidth, byHeight, kMaxCell});
  return grid;
}

void PlayLayout::PlaceFinders(Platform::Vector2 anchor, Platform::Vector2 pivot,
                              Platform::Vector2 chipsSize, Platform::Vector2 chipsAt,
                              float countWidth, Platform::Vector2 countAt) {
  auto place = [&](Platform::LayoutRect& rect, Platform::Vector2 size, Platform::Vector2 at) {
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
  };
  if (Chips) place(Chips->Rect(), chipsSize, chipsAt);
  if (PageCount) place(PageCount->Rect(), {countWidth, chipsSize.y}, countAt);
}

void PlayLayout::FitPicturesToPieces() {
  if (!Area || !Application::S || !Application::S->Model) return;
  const Platform::Vector2 piece = Application::S->Model->PieceSize;
  if (piece.x <= 0 || piece.y <= 0) return;
  // Half the overlap strip of a piece, as a fraction of the board on each side.
  const Platform::Vector2 rim{0.0975f * piece.x / kBoardWidth, 0.0975f * piece.y / kBoardHeight};
  auto inset = [&](Platform::SceneObject& object, float grow) {
    Platform::LayoutRect& rect = object.Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {-2 * rim.x * kBoardWidth + 2 * grow, -2 * rim.y * kBoardHeight + 2 * grow};
  };
  auto fit = [&](Platform::Image& image, Fitted& cache, bool ghost) {
    if (!image.sprite || image.sprite == cache.fitted) return;
    cache.source = image.sprite;
    const Platform::Rect whole = cache.source->rect;
    const Platform::Rect area{whole.x + rim.x * whole.width, whole.y + rim.y * whole.height,
                              whole.width * (1 - 2 * rim.x), whole.height * (1 - 2 * rim.y)};
    cache.fitted = ghost ? Objects::MakeGhostPicture(*cache.source, area)
                         : Platform::Sprite::Create(cache.source->texture, area);
    image.sprite = cache.fitted;
  };
  if (Area->BackgroundImage) {
    inset(Area->BackgroundImage->Owner(), 0);
    fit(*Area->BackgroundImage, background_, true);
  }
  if (Area->WhiteImage) inset(Area->WhiteImage->Owner(), 0);
  if (Area->PuzzleCompleteCG) inset(Area->PuzzleCompleteCG->Owner(), 0);
  if (Area->PuzzleCompleteImage) fit(*Area->PuzzleCompleteImage, complete_, false);
  if (Well) inset(*Well, kFrame);
}

void PlayLayout::PlaceCompletionCard(Platform::Vector2 centre, Platform::Vector2 size) {
  if (Complete->MainRT == nullptr) return;
  Platform::LayoutRect& card = *Complete->MainRT;
  card.anchorMin = card.anchorMax = {0, 1};
  card.pivot = {0.5f, 0.5f};
  card.anchoredPosition = {centre.x, -centre.y};
  card.sizeDelta = size;
  if (size == cardSize_) return;
  cardSize_ = size;
  Complete->SetContentSize();
}

}  // namespace Scenes::Game::UI
