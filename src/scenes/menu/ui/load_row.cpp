#include "scenes/menu/ui/load_row.h"

#include <algorithm>

namespace Scenes::Menu::UI {

void LoadRow::Set(const Group& row) {
  Clear();
  Elements.emplace();
  const Platform::Ref<Platform::SceneObject> slots[3] = {Item1RT, Item2RT, Item3RT};
  // Entries fill the slots from the left; a shorter row moves to the middle of the page.
  const auto filled = std::count_if(row.begin(), row.end(), [](const auto& p) { return p; });
  const float pitch = Item2RT->Rect().anchoredPosition.x - Item1RT->Rect().anchoredPosition.x;
  Owner().Rect().anchoredPosition.x = filled > 0 ? (3 - static_cast<float>(filled)) * pitch / 2 : 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    LoadElement& element = LoadElementTemplate.Instantiate(*slots[i]);
    element.Set(row[i]);
    Elements->push_back(&element);
  }
}

void LoadRow::Clear() {
  if (!Elements) return;
  for (const auto& element : *Elements)
    if (element) Owner().GetEngine().Destroy(element->Owner());
}

std::vector<Platform::Ref<LoadElement>> LoadRow::GetElements() const {
  return Elements ? *Elements : std::vector<Platform::Ref<LoadElement>>{};
}

}  // namespace Scenes::Menu::UI
