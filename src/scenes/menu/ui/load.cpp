/*
 * Runs the browser of saved puzzles, showing one page at a time. Refresh makes an object for each
 * page at once, but a page's entries are filled only when it is shown or next to the one shown.
 * Refreshing and paging then follow the same order: fill, set the paging buttons, fit the texts.
 * Paging asks for previews straight away, while a refresh leaves that to the first update that
 * finds the window open.
 */
#include "scenes/menu/ui/load.h"

#include "platform/core/scene_object.h"
#include "scenes/menu/application.h"
#include "utilities/localization/text_key.h"
#include "utilities/manager/manager.h"
#include "utilities/ui/captions.h"

namespace Scenes::Menu::UI {

using ::Utilities::UI::Kit::PlayClick;

std::vector<Platform::Ref<LoadPage>> Load::GetPages() const {
  return Pages ? *Pages : std::vector<Platform::Ref<LoadPage>>{};
}

void Load::Set() {
  // Old listeners go first, so calling Set again does not make one tap turn two pages.
  PreviousPageButton->RemoveAllListeners();
  PreviousPageButton->AddListener([this] {
    PlayClick();
    ToPreviousPage();
  });
  NextPageButton->RemoveAllListeners();
  NextPageButton->AddListener([this] {
    PlayClick();
    ToNextPage();
  });
  if (NewButton) {
    NewButton->RemoveAllListeners();
    NewButton->AddListener([] {
      PlayClick();
      Application::S->Notify(Notification::ToNewWindow);
    });
  }
  if (NewTMP)
    ::Utilities::UI::Kit::SetCaption(*NewTMP, ::Utilities::Localization::TextKey::NEW,
                                     ::Utilities::Localization::TextStyle::Button);
  if (EmptyTMP) {
    auto& localization = *::Utilities::Manager::Manager::S->LocalizationManager;
    localization.ApplyStyle(*EmptyTMP, ::Utilities::Localization::TextStyle::Regular);
    EmptyTMP->text = localization.Get(::Utilities::Localization::TextKey::NO_PUZZLES_YET);
  }
  Refresh();
}

void Load::Refresh() {
  // Clear walks the old list to destroy its objects, so it has to run before emplace replaces that
  // list with an empty one.
  Clear();
  Pages.emplace();
  const auto& puzzles = ::Utilities::Manager::Manager::S->DataManager->Puzzles();
  // Steps through the collection a page at a time: with six entries to a page, 13 puzzles give
  // pages starting at 0, 6 and 12.
  for (std::size_t i = 0; i < puzzles.size(); i += LoadPage::kEntries) {
    LoadPage::Group group;
    for (std::size_t k = 0; k < group.size() && i + k < puzzles.size(); ++k)
      group[k] = puzzles[i + k];
    LoadPage& page = LoadPageTemplate.Instantiate(*ItemsContentRT);
    page.Owner().SetActive(i == 0);
    page.Hold(group);
    Pages->push_back(&page);
  }
  SetActivePage();
  FillInReach();
  SetPagingButtons();
  FitShownPage();
  if (EmptyRT) EmptyRT->SetActive(puzzles.empty());
  previewsWanted_ = true;
}

void Load::OnUpdate() {
  ClosableWindow::OnUpdate();
  FitShownPage();
  if (previewsWanted_ && !IsClosed()) {
    // Lowered before the request, so each refresh leads to one request here and not one every
    // frame.
    previewsWanted_ = false;
    RequestPreviews();
  }
}

void Load::Clear() {
  if (!Pages) return;
  for (const auto& page : *Pages)
    if (page) Owner().GetEngine().Destroy(page->Owner());
}

void Load::SetActivePage() {
  if (!Pages) return;
  for (std::size_t i = 0; i < Pages->size(); ++i)
    (*Pages)[i]->Owner().SetActive(i == 0);
  SetCurrentPage(0);
}

// ToPreviousPage and ToNextPage index the list without a check, so hiding the button at either end
// is what keeps them in range.
void Load::SetPagingButtons() {
  PreviousPageButton->Owner().SetActive(CurrentPage() > 0);
  NextPageButton->Owner().SetActive(CurrentPage() < NumberOfPages() - 1);
}

void Load::ToPreviousPage() {
  (*Pages)[currentPage_]->Owner().SetActive(false);
  SetCurrentPage(currentPage_ - 1);
  (*Pages)[currentPage_]->Owner().SetActive(true);
  FillInReach();
  SetPagingButtons();
  FitShownPage();
  RequestPreviews();
}

void Load::ToNextPage() {
  (*Pages)[currentPage_]->Owner().SetActive(false);
  SetCurrentPage(currentPage_ + 1);
  (*Pages)[currentPage_]->Owner().SetActive(true);
  FillInReach();
  SetPagingButtons();
  FitShownPage();
  RequestPreviews();
}

void Load::FillInReach() {
  for (int page : {currentPage_, currentPage_ + 1, currentPage_ - 1})
    if (page >= 0 && page < NumberOfPages() &&
        !(*Pages)[static_cast<std::size_t>(page)]->IsFilled()) {
      (*Pages)[static_cast<std::size_t>(page)]->Fill();
      // BrowserShape compares this count to learn that a page has gained entries and needs its
      // slots placed again.
      ++filledPages_;
    }
}

// Gathers the text groups of the shown page that still need fitting and adjusts them in one call.
// Marking the elements afterwards lets the later calls from OnUpdate find nothing and return
// early.
void Load::FitShownPage() {
  if (!Pages || currentPage_ < 0 || currentPage_ >= NumberOfPages()) return;
  std::vector<LoadElement*> unfitted;
  std::vector<::Utilities::Localization::TMPBrain*> groups;
  for (const auto& row : (*Pages)[static_cast<std::size_t>(currentPage_)]->GetRows())
    for (const auto& element : row->GetElements())
      if (element)
        if (auto* group = element->UnfittedTexts()) {
          unfitted.push_back(element.Get());
          groups.push_back(group);
        }
  if (groups.empty()) return;
  ::Utilities::Localization::TMPBrain::AdjustTexts(groups);
  for (LoadElement* element : unfitted)
    element->MarkTextsFitted();
}

void Load::RequestPreviews() {
  if (!Pages || !Previews) return;
  std::vector<const ::Utilities::Data::PuzzleData*> kept;
  auto elements = [&](int page, auto&& each) {
    if (page < 0 || page >= NumberOfPages()) return;
    for (const auto& row : (*Pages)[static_cast<std::size_t>(page)]->GetRows())
      for (const auto& element : row->GetElements())
        if (element) each(*element);
  };
  // The page shown comes first; its neighbours next, so that paging finds them ready.
  elements(currentPage_, [&](LoadElement& e) {
    e.RequestPreview(0);
    kept.push_back(e.Data());
  });
  for (int page : {currentPage_ + 1, currentPage_ - 1})
    elements(page, [&](LoadElement& e) {
      e.RequestPreview(1);
      kept.push_back(e.Data());
    });
  // With page 4 shown, pages 3 to 5 keep their previews and all others release theirs. KeepOnly
  // then receives the puzzles of just those three pages.
  for (int page = 0; page < NumberOfPages(); ++page)
    if (page < currentPage_ - 1 || page > currentPage_ + 1)
      elements(page, [](LoadElement& e) { e.ReleasePreview(); });
  Previews->KeepOnly(kept);
}

void Load::OnClose() {
  Application::S->Notify(Notification::ToMenu);
}

}  // namespace Scenes::Menu::UI
