/*
 * Puts the markup history view into a side menu panel and passes each document id the frame
 * reports on to the history view model.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/MarkupMenuView.h"

#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryView.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome::Menus {

MarkupMenuView::MarkupMenuView(std::shared_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryView> view,
                               std::shared_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel> viewModel,
                               std::shared_ptr<Parts::MainMenu::WindowNavigationOwner> owner)
    : SideMenuPanel(QStringLiteral("markupMenu"), MinimumWidth, DefaultWidth)
{
    // Checked before _view->Item() is called, which would otherwise dereference null.
    Shared::Diagnostics::Guard::IsNotNull(view, "view");
    Shared::Diagnostics::Guard::IsNotNull(viewModel, "viewModel");
    _view = std::move(view);
    // The callback holds the view model weakly, so the panel does not keep it alive, and an id
    // that arrives after it is gone is ignored.
    std::weak_ptr<Parts::MainMenu::MarkupHistory::MarkupHistoryViewModel> weakViewModel = viewModel;
    Frame(_view->Item(), owner, [weakViewModel](std::optional<QUuid> docId) {
        if (auto locked = weakViewModel.lock())
            locked->SetSelectedDoc(docId);
    });
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus
