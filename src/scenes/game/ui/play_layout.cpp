#include "scenes/game/ui/play_layout.h"

#include <algorithm>

namespace Scenes::Game::UI {

void PlayLayout::ApplyLayout() {
  if (!Board || !Tray || !TrayGrid || !LeftArrow || !RightArrow) return;
  const Platform::Vector2 screen = Owner().Rect().Size();
  trayBeside_ = screen.x / screen.y >= 1.5f;
  const float spacing = 14;
  float cell = kCell;
  Platform::Vector2 trayGridSize;
  Platform::Vector2 traySize;
  // The chips take a row of the tray beside the board, and a strip above the tray below it.
  const float chipsRow = Chips ? kChips + kMargin : 0;
  if (trayBeside_) {
    TrayGrid->constraintCount = 2;
    trayGridSize = {2 * cell + spacing, 3 * cell + 2 * spacing};
    traySize = {trayGridSize.x + 2 * kMargin, trayGridSize.y + kArrow + 3 * kMargin + chipsRow};
  } else {
    // Six cells and two arrows across the screen; smaller cells on narrow screens.
    const float room = screen.x - 2 * kArrow - 6 * kMargin - 5 * spacing;
    cell = std::clamp(room / 6, 90.0f, kCell);
    TrayGrid->constraintCount = 6;
    trayGridSize = {6 * cell + 5 * spacing, cell};
    traySize = {trayGridSize.x + 2 * kArrow + 4 * kMargin, cell + 2 * kMargin};
  }
  TrayGrid->cellSize = {cell, cell};
  TrayGrid->spacing = {spacing, spacing};
  TrayGrid->constraint = Platform::GridLayout::Constraint::FixedColumnCount;

  // The board takes what the tray and the top bar leave, at its own 3:2.
  Platform::Vector2 area =
      trayBeside_
          ? Platform::Vector2{screen.x - traySize.x - 3 * kMargin, screen.y - kTopBar - 2 * kMargin}
          : Platform::Vector2{screen.x - 2 * kMargin,
                              screen.y - kTopBar - traySize.y - 3 * kMargin - chipsRow};
  area.x = std::max(area.x, 100.0f);
  area.y = std::max(area.y, 100.0f);
  const float scale = std::min(area.x / kBoardWidth, area.y / kBoardHeight);
  const Platform::Vector2 boardSize{kBoardWidth * scale, kBoardHeight * scale};
  auto& board = Board->Rect();
  board.anchorMin = board.anchorMax = {0, 1};
  board.pivot = {0.5f, 0.5f};
  board.sizeDelta = {kBoardWidth, kBoardHeight};
  board.localScale = {scale, scale};
  auto& tray = Tray->Rect();
  tray.sizeDelta = traySize;
  auto& grid = TrayGrid->Owner().Rect();
  grid.sizeDelta = trayGridSize;
  auto& left = LeftArrow->Rect();
  auto& right = RightArrow->Rect();
  left.sizeDelta = right.sizeDelta = {kArrow, kArrow};
  const float playTop = kTopBar + kMargin;
  if (trayBeside_) {
    // Board and tray side by side, centred together on the screen.
    const float group = boardSize.x + kMargin + traySize.x;
    const float left0 = std::max(kMargin, (screen.x - group) * 0.5f);
    const float boardCentreY = playTop + area.y * 0.5f;
    board.anchoredPosition = {left0 + boardSize.x * 0.5f, -boardCentreY};
    tray.anchorMin = tray.anchorMax = {0, 1};
    tray.pivot = {0, 0.5f};
    tray.anchoredPosition = {left0 + boardSize.x + kMargin, -boardCentreY};
    grid.anchorMin = grid.anchorMax = grid.pivot = {0.5f, 1};
    grid.anchoredPosition = {0, -kMargin - chipsRow};
    left.anchorMin = left.anchorMax = left.pivot = {0.5f, 0};
    right.anchorMin = right.anchorMax = right.pivot = {0.5f, 0};
    // The page count sits between the arrows when there is one.
    const float gap = PageCount ? kPageCount * 0.5f : kMargin * 0.5f;
    left.anchoredPosition = {-kArrow * 0.5f - gap, kMargin};
    right.anchoredPosition = {kArrow * 0.5f + gap, kMargin};
    if (Chips) {
      auto& chips = Chips->Rect();
      chips.anchorMin = chips.anchorMax = chips.pivot = {0.5f, 1};
      chips.sizeDelta = {trayGridSize.x, kChips};
      chips.anchoredPosition = {0, -kMargin};
    }
    if (PageCount) {
      auto& count = PageCount->Rect();
      count.anchorMin = count.anchorMax = count.pivot = {0.5f, 0};
      count.sizeDelta = {kPageCount, kArrow};
      count.anchoredPosition = {0, kMargin};
    }
  } else {
    board.anchoredPosition = {screen.x * 0.5f, -(playTop + area.y * 0.5f)};
    tray.anchorMin = tray.anchorMax = tray.pivot = {0.5f, 0};
    tray.anchoredPosition = {0, kMargin};
    grid.anchorMin = grid.anchorMax = grid.pivot = {0.5f, 0.5f};
    grid.anchoredPosition = {0, 0};
    left.anchorMin = left.anchorMax = left.pivot = {0, 0.5f};
    right.anchorMin = right.anchorMax = right.pivot = {1, 0.5f};
    left.anchoredPosition = {kMargin, 0};
    right.anchoredPosition = {-kMargin, 0};
    // Chips on the left and the page count on the right of a strip above the tray.
    if (Chips) {
      auto& chips = Chips->Rect();
      chips.anchorMin = chips.anchorMax = chips.pivot = {0, 1};
      chips.sizeDelta = {std::min(traySize.x * 0.6f, 3 * 200.0f), kChips};
      chips.anchoredPosition = {0, kMargin + kChips};
    }
    if (PageCount) {
      auto& count = PageCount->Rect();
      count.anchorMin = count.anchorMax = count.pivot = {1, 1};
      count.sizeDelta = {kPageCount, kChips};
      count.anchoredPosition = {0, kMargin + kChips};
    }
  }
}

}  // namespace Scenes::Game::UI
