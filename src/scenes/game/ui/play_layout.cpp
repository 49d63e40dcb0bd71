#include "scenes/game/ui/play_layout.h"

#include <algorithm>

namespace Scenes::Game::UI {

void PlayLayout::ApplyLayout() {
  if (!Board || !Tray || !TrayGrid || !LeftArrow || !RightArrow) return;
  const Platform::Vector2 screen = Owner().Rect().Size();
  trayBeside_ = screen.x / screen.y >= 1.5f;
  const float spacing = 14;
  Platform::Vector2 trayGridSize;
  Platform::Vector2 traySize;
  if (trayBeside_) {
    TrayGrid->constraintCount = 2;
    trayGridSize = {2 * kCell + spacing, 3 * kCell + 2 * spacing};
    traySize = {trayGridSize.x + 2 * kMargin, trayGridSize.y + kArrow + 3 * kMargin};
  } else {
    TrayGrid->constraintCount = 6;
    trayGridSize = {6 * kCell + 5 * spacing, kCell};
    traySize = {trayGridSize.x + 2 * kArrow + 4 * kMargin, kCell + 2 * kMargin};
  }
  TrayGrid->cellSize = {kCell, kCell};
  TrayGrid->spacing = {spacing, spacing};
  TrayGrid->constraint = Platform::GridLayout::Constraint::FixedColumnCount;

  // The board takes what the tray and the top bar leave.
  Platform::Vector2 area = trayBeside_
                               ? Platform::Vector2{screen.x - traySize.x - 3 * kMargin, screen.y - kTopBar - 2 * kMargin}
                               : Platform::Vector2{screen.x - 2 * kMargin, screen.y - kTopBar - traySize.y - 3 * kMargin};
  area.x = std::max(area.x, 100.0f);
  area.y = std::max(area.y, 100.0f);
  const float scale = std::min(area.x / kBoardWidth, area.y / kBoardHeight);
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
  if (trayBeside_) {
    const float boardCentreX = kMargin + area.x * 0.5f;
    board.anchoredPosition = {boardCentreX, -(kTopBar + kMargin + area.y * 0.5f)};
    tray.anchorMin = tray.anchorMax = tray.pivot = {1, 0.5f};
    tray.anchoredPosition = {-kMargin, -kTopBar * 0.5f + kMargin * 0.5f};
    grid.anchorMin = grid.anchorMax = grid.pivot = {0.5f, 1};
    grid.anchoredPosition = {0, -kMargin};
    left.anchorMin = left.anchorMax = left.pivot = {0.5f, 0};
    right.anchorMin = right.anchorMax = right.pivot = {0.5f, 0};
    left.anchoredPosition = {-kArrow * 0.5f - kMargin * 0.5f, kMargin};
    right.anchoredPosition = {kArrow * 0.5f + kMargin * 0.5f, kMargin};
  } else {
    board.anchoredPosition = {screen.x * 0.5f, -(kTopBar + kMargin + area.y * 0.5f)};
    tray.anchorMin = tray.anchorMax = tray.pivot = {0.5f, 0};
    tray.anchoredPosition = {0, kMargin};
    grid.anchorMin = grid.anchorMax = grid.pivot = {0.5f, 0.5f};
    grid.anchoredPosition = {0, 0};
    left.anchorMin = left.anchorMax = left.pivot = {0, 0.5f};
    right.anchorMin = right.anchorMax = right.pivot = {1, 0.5f};
    left.anchoredPosition = {kMargin, 0};
    right.anchoredPosition = {-kMargin, 0};
  }
}

}  // namespace Scenes::Game::UI
