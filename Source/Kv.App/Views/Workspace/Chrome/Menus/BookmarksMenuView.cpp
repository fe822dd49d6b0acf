/*
 * Puts the bookmarks outline into a side menu panel and has its list draw the menu's own rows. The
 * constructor creates the row provider, loads the row's QML and hands both to the list as
 * properties, then gives Frame a callback that passes the document id on to the bookmarks. The
 * destructor takes the two properties back.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/BookmarksMenuRows.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Views::Workspace::Chrome::Menus {

BookmarksMenuView::BookmarksMenuView(std::shared_ptr<Parts::MainMenu::Bookmarks::BookmarksView> view,
                                     std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner)
    : SideMenuPanel(QStringLiteral("bookmarksMenu"), MinimumWidth, DefaultWidth)
{
    Shared::Diagnostics::Guard::IsNotNull(view, "view");
    _view = std::move(view);
    // Weak, so the callback below does not keep the bookmarks alive.
    std::weak_ptr<Parts::MainMenu::Bookmarks::BookmarksViewModel> viewModel = _view->ViewModel();
    // The outline's list draws a BookmarksMenuItem per row.
    _rows = std::make_unique<BookmarksMenuRows>(_view->ViewModel());
    // Without an item or an engine no component can be made, and the list is left as it is.
    if (auto* list = _view->Item(); list && qmlEngine(list)) {
        // A child of _rows and deleted with it; _rowContent only observes it.
        _rowContent = new QQmlComponent(qmlEngine(list), RowUrl(), _rows.get());
        if (_rowContent->isError())
            throw Shared::Diagnostics::InvalidOperationException(_rowContent->errorString());
        list->setProperty("rowContent", QVariant::fromValue<QQmlComponent*>(_rowContent.data()));
        list->setProperty("rowHost", QVariant::fromValue<QObject*>(_rows.get()));
    }
    Frame(_view->Item(), owner, [viewModel](std::optional<QUuid> docId) {
        // Not awaited, so the callback returns before the selection is complete. An empty id is
        // passed on as it is.
        if (auto locked = viewModel.lock())
            Shared::Types::Async::FireAndForget(locked->SetSelectedDoc(docId),
                                                QStringLiteral("The bookmarks could not follow the document"));
    });
}

BookmarksMenuView::~BookmarksMenuView()
{
    // The outline's list is the view's and may stay: it draws its own rows again.
    if (auto* list = _view->Item()) {
        // Cleared here because _rows, and the component it owns, are destroyed after this body;
        // the list would otherwise keep pointers to deleted objects.
        list->setProperty("rowHost", QVariant::fromValue<QObject*>(nullptr));
        list->setProperty("rowContent", QVariant::fromValue<QQmlComponent*>(nullptr));
    }
}

QUrl BookmarksMenuView::RowUrl()
{
    // Must match the path in the compiled resources; a mismatch shows up as the component error
    // thrown by the constructor.
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Menus/BookmarksMenuItem.qml"));
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
