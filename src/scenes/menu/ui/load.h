// The saved-puzzle browser: every saved puzzle, six to a page in two rows of three, oldest
// first, with buttons to the previous and next page. It changes no data itself: loading and
// deleting go to the controller, which rebuilds the pages after a deletion.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/template.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "scenes/menu/ui/load_page.h"
#include "scenes/menu/utilities/picture_previews.h"
#include "utilities/ui/closable_window.h"

namespace Scenes::Menu::UI {

class Load : public ::Utilities::UI::ClosableWindow {
 public:
  Platform::Ref<Platform::SceneObject> ItemsContentRT;
  Platform::Template<LoadPage> LoadPageTemplate;
  Platform::Ref<Platform::Button> PreviousPageButton;
  Platform::Ref<Platform::Button> NextPageButton;
  // Makes the entries' small pictures: the page shown first, then its neighbours.
  Platform::Ref<Utilities::PicturePreviews> Previews;
  // Shown instead of the pages when no puzzle is saved: a line and the way to make one.
  Platform::Ref<Platform::SceneObject> EmptyRT;
  Platform::Ref<Platform::TextLabel> EmptyTMP;
  Platform::Ref<Platform::Button> NewButton;
  Platform::Ref<Platform::TextLabel> NewTMP;

  int CurrentPage() const { return currentPage_; }
  void SetCurrentPage(int page) { currentPage_ = page; }
  int NumberOfPages() const { return Pages ? static_cast<int>(Pages->size()) : 0; }
  std::vector<Platform::Ref<LoadPage>> GetPages() const;
  // How many times a page was filled with its entries (pages are filled when the browser
  // comes within one page of them): a change means entries to place.
  int FilledPages() const { return filledPages_; }

  void Set() override;
  // Makes every page anew from the saved puzzles and shows the first one; a page's entries are
  // made when the browser comes within one page of it.
  void Refresh();
  void Clear();
  void SetActivePage();
  void SetPagingButtons();
  // Only reachable with a neighbour page: the paging buttons hide otherwise.
  void ToPreviousPage();
  void ToNextPage();
  void OnClose() override;

 protected:
  // Previews are asked for once the window is open: a closed browser decodes nothing.
  void OnUpdate() override;

 private:
  // Asks for the previews of the page shown and of its neighbours, and lets the others go.
  void RequestPreviews();
  // Fits the texts of the page shown that are not fitted yet, after one layout: hidden pages
  // fit nothing, so a collection costs the fitting of the pages the player looks at.
  void FitShownPage();
  // Fills the page shown and its neighbours with their rows and entries, if not done yet.
  void FillInReach();

  std::optional<std::vector<Platform::Ref<LoadPage>>> Pages;
  int currentPage_ = 0;
  bool previewsWanted_ = false;
  int filledPages_ = 0;
};

}  // namespace Scenes::Menu::UI
