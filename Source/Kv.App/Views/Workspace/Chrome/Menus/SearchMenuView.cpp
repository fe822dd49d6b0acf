#include "Kv.App/Views/Workspace/Chrome/Menus/SearchMenuView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

SearchMenuView::SearchMenuView(std::shared_ptr<Parts::MainMenu::Search::SearchView> view,
                               std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner)
    : SideMenuPanel(QStringLiteral("searchMenu"), MinimumWidth, DefaultWidth)
{
    Shared::Diagnostics::Guard::IsNotNull(view, "view");
    _view = std::move(view);
    std::weak_ptr<Parts::MainMenu::Search::DocumentSearchViewModel> viewModel = _view->ViewModel();
    Frame(_view->Item(), owner, [viewModel](std::optional<QUuid> docId) {
        if (auto locked = viewModel.lock())
            locked->SetSelectedDoc(docId);
    });
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
