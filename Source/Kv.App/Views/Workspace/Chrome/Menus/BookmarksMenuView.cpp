#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

BookmarksMenuView::BookmarksMenuView(std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView> view,
                                     std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner)
    : SideMenuPanel(QStringLiteral("bookmarksMenu"), MinimumWidth, DefaultWidth)
{
    Shared::Diagnostics::Guard::IsNotNull(view, "view");
    _view = std::move(view);
    std::weak_ptr<Parts::MainMenu::Bookmarks::BookmarksViewModel> viewModel = _view->ViewModel();
    Frame(_view->Item(), owner, [viewModel](std::optional<QUuid> docId) {
        if (auto locked = viewModel.lock())
            Shared::Types::Async::FireAndForget(locked->SetSelectedDoc(docId),
                                                QStringLiteral("The bookmarks could not follow the document"));
    });
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
