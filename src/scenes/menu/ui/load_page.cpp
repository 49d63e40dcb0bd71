/*
 * Builds a page's two rows from six puzzle slots, either at once through Set or later through Hold
 * and Fill.
 */
#include "scenes/menu/ui/load_page.h"

namespace Scenes::Menu::UI {

void LoadPage::Set(const Group& page) {
  Clear();
  Rows.emplace();
  LoadRow& first = RowTemplate.Instantiate(*Row1RT);
  first.Set({page[0], page[1], page[2]});
  LoadRow& second = RowTemplate.Instantiate(*Row2RT);
  second.Set({page[3], page[4], page[5]});
  Rows->push_back(&first);
  Rows->push_back(&second);
}

void LoadPage::Fill() {
  if (IsFilled()) return;
  Set(held_);
  // Set has made Rows by now, so another Fill does nothing; the page lets go of its own share of
  // the records.
  held_ = {};
}

void LoadPage::Clear() {
  if (!Rows) return;
  for (const auto& row : *Rows)
    if (row) Owner().GetEngine().Destroy(row->Owner());
}

std::vector<Platform::Ref<LoadRow>> LoadPage::GetRows() const {
  return Rows ? *Rows : std::vector<Platform::Ref<LoadRow>>{};
}

}  // namespace Scenes::Menu::UI
