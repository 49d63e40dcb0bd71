// One row of a browser page: up to three entries, left to right; an absent puzzle leaves its
// slot empty.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "scenes/menu/ui/load_element.h"

namespace Scenes::Menu::UI {

class LoadRow : public Platform::Component {
 public:
  using Group = std::array<std::shared_ptr<::Utilities::Data::PuzzleData>, 3>;

  Platform::Ref<Platform::SceneObject> Item1RT;
  Platform::Ref<Platform::SceneObject> Item2RT;
  Platform::Ref<Platform::SceneObject> Item3RT;
  Platform::Template<LoadElement> LoadElementTemplate;

  void Set(const Group& row);
  void Clear();
  std::vector<Platform::Ref<LoadElement>> GetElements() const;

 private:
  std::optional<std::vector<Platform::Ref<LoadElement>>> Elements;
};

}  // namespace Scenes::Menu::UI
