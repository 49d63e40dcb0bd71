#include "scenes/menu/ui/load_row.h"

namespace Scenes::Menu::UI {

void LoadRow::Set(const Group& row) {
  Clear();
  Elements.emplace();
  const Platform::Ref<Platform::SceneObject> slots[3] = {Item1RT, Item2RT, Item3RT};
  // Entries fill the slots from the left; the browser's shape places the slots, a shorter row
  // in the middle of the page.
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
