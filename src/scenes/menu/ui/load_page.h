// One page of the browser: two rows of three entries.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/template.h"
#include "scenes/menu/ui/load_row.h"

namespace Scenes::Menu::UI {

class LoadPage : public Platform::Component {
 public:
  static constexpr int kEntries = 6;
  using Group = std::array<std::shared_ptr<::Utilities::Data::PuzzleData>, kEntries>;

  Platform::Ref<Platform::SceneObject> Row1RT;
  Platform::Ref<Platform::SceneObject> Row2RT;
  Platform::Template<LoadRow> RowTemplate;

  // Both rows are made, the second one even when it holds no puzzle.
  void Set(const Group& page);
  // Keeps the page's puzzles for a later Fill: a page's rows and entries are made only when
  // the browser comes within one page of it.
  void Hold(const Group& page) { held_ = page; }
  // Set with the held puzzles, once.
  void Fill();
  bool IsFilled() const { return Rows.has_value(); }
  void Clear();
  std::vector<Platform::Ref<LoadRow>> GetRows() const;

 private:
  std::optional<std::vector<Platform::Ref<LoadRow>>> Rows;
  Group held_;
};

}  // namespace Scenes::Menu::UI
