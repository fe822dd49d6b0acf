#include "Kv.App/Views/Workspace/Chrome/Menus/SearchMenuView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/SearchView.h"

#include "Kv.App/Services/Detail/QmlSignalRelay.h"
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

SearchMenuView::SearchMenuView(std::shared_ptr<Parts::MainMenu::Search::SearchView> view,
                               std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner,
                               std::shared_ptr<AppData::Chrome::AppChromeState> chrome)
    : SideMenuPanel(QStringLiteral("searchMenu"), MinimumWidth, DefaultWidth), _chrome(std::move(chrome))
{
    Shared::Diagnostics::Guard::IsNotNull(view, "view");
    _view = std::move(view);
    std::weak_ptr<Parts::MainMenu::Search::DocumentSearchViewModel> viewModel = _view->ViewModel();
    Frame(_view->Item(), owner, [viewModel](std::optional<QUuid> docId) {
        if (auto locked = viewModel.lock())
            locked->SetSelectedDoc(docId);
    });
    // Escape in the box or the results closes the menu, docked or not.
    if (QQuickItem* search = _view->Item(); search && _chrome) {
        std::weak_ptr<AppData::Chrome::AppChromeState> chromeState = _chrome;
        Services::Detail::QmlSignalRelay::Connect(search, "closeRequested()", [chromeState] {
            if (auto state = chromeState.lock())
                state->SetLeftSideMenuState(Enumerations::ChromeItemVisualState::Dismissed);
        });
    }
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
