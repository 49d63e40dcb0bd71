/*
 * Sizes one cell from the tighter of the two directions, centres the block of cells and places the
 * owner's shown children row by row.
 */
#include "scenes/new/ui/aspect_grid.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/row_layout.h"

namespace Scenes::New::UI {

void AspectGrid::ApplyLayout() {
  const Platform::Vector2 area = Rect().Size();
  const float freeWidth = (area.x - spacing * (columns - 1)) / columns;
  const float freeHeight = (area.y - spacing * (rows - 1)) / rows;
  // An area of 1000 x 500 with the default fields leaves 317.3 x 238 per cell, so the height is
  // min(238, 317.3 / 1.5) = 211.6. An area smaller than its gaps gives 0 instead of a negative
  // size.
  const float height = std::max(0.0f, std::min(freeHeight, freeWidth / aspect));
  const Platform::Vector2 cell{height * aspect, height};
  const Platform::Vector2 block{cell.x * columns + spacing * (columns - 1),
                                cell.y * rows + spacing * (rows - 1)};
  const Platform::Vector2 origin = (area - block) / 2;
  int index = 0;
  for (Platform::SceneObject* child : Platform::LayoutPlacement::ShownChildren(Owner())) {
    const int column = index % columns, row = index / columns;
    // Children beyond the last cell keep the rectangle they had.
    if (row >= rows) break;
    Platform::LayoutPlacement::Place(
        child->Rect(),
        {origin.x + column * (cell.x + spacing), origin.y + row * (cell.y + spacing)}, cell);
    ++index;
  }
}

}  // namespace Scenes::New::UI
