/*
 * Creates and retires the page manager's view so that it matches the workspace's OverlayVM. The
 * constructor and each OverlayVM change lead to Synchronise, which compares the wanted view model
 * with the one on show and swaps the view when they differ. An outgoing view is deleted later, as
 * the call may come from inside it.
 */
#include "Kv.App/Views/Workspace/WorkspacePageManagerPresenter.h"

#include "Kv.App/Views/Parts/MainMenu/Pages/PageManager.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlProperty>

namespace Kestrova::Views::Workspace {

WorkspacePageManagerPresenter::WorkspacePageManagerPresenter(QQuickItem& root, QQmlEngine& engine,
                                                             std::shared_ptr<WorkspaceViewModel> workspace)
    : _engine(engine), _workspace(std::move(workspace)), _region(root.findChild<QQuickItem*>(QStringLiteral("OverlayRegion")))
{
    Shared::Diagnostics::Guard::IsNotNull(_workspace, "workspace");
    _workspaceChanged = _workspace->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"OverlayVM")
            Synchronise();
    });
    // The overlay may have been set before the subscription, which reports only later changes.
    Synchronise();
}

WorkspacePageManagerPresenter::~WorkspacePageManagerPresenter()
{
    // The handler captures this, so it is cut before the view goes.
    _workspaceChanged.Disconnect();
    _view.reset();
}

void WorkspacePageManagerPresenter::Synchronise()
{
    auto pageManager = std::dynamic_pointer_cast<Parts::Menus::Pages::PageManagerViewModel>(_workspace->OverlayVM());
    // A repeated notice for the same view model keeps the view and its state.
    if (_view && _view->VM() == pageManager)
        return;
    // The view's own Close may be what got here: its face leaves the window
    // now, the view once that click is over.
    if (auto* left = _view.release()) {
        Shared::Services::Controls::RetireItem(left->Item());
        left->deleteLater();
    }
    if (!pageManager || !_region)
        return;
    try {
        _view = std::make_unique<Parts::Menus::Pages::PageManager>(_engine, std::move(pageManager));
    } catch (...) {
        // The exception stops here because this runs inside a property-change handler; the region
        // is then left without a page manager view.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                     QStringLiteral("The page manager could not be shown"));
        return;
    }
    if (auto* face = _view->Item()) {
        face->setParentItem(_region);
        // Anchors are set through the QML property system, as QQuickItem has no public C++ setter
        // for them.
        QQmlProperty(face, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(_region));
        // Places the face above siblings left at the default z of 0.
        face->setZ(1);
    }
}

} // namespace Kestrova::Views::Workspace
