/*
 * Keeps the overlay region in step with the workspace's OverlayVM: an explorer view model gets a
 * view, and another kind of overlay, or none, takes it away. Construction and each change notice
 * run the same step.
 */
#include "Kv.App/Views/Workspace/WorkspaceExplorerPresenter.h"

#include "Kv.App/Views/Screens/Explorer/ExplorerView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QQmlProperty>

namespace Kestrova::Views::Workspace {

WorkspaceExplorerPresenter::WorkspaceExplorerPresenter(QQuickItem& root, std::shared_ptr<WorkspaceViewModel> workspace)
    : _workspace(std::move(workspace)), _region(root.findChild<QQuickItem*>(QStringLiteral("OverlayRegion")))
{
    Shared::Diagnostics::Guard::IsNotNull(_workspace, "workspace");
    _workspaceChanged = _workspace->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"OverlayVM")
            Synchronise();
    });
    Synchronise();
}

WorkspaceExplorerPresenter::~WorkspaceExplorerPresenter()
{
    _workspaceChanged.Disconnect();
    _view.reset();
}

void WorkspaceExplorerPresenter::Synchronise()
{
    auto explorer = std::dynamic_pointer_cast<Screens::Explorer::ExplorerViewModel>(_workspace->OverlayVM());
    // A repeated notice for the same view model keeps the existing view, and with it whatever
    // state the view holds.
    if (_view && _view->ViewModel() == explorer)
        return;
    // The old view goes before a new one is made, so two never share the region.
    _view.reset();
    if (!_region)
        return;
    // A screen opened from the home screen covers it, as it covers a document.
    _region->setZ(explorer ? 1 : 0);
    if (!explorer)
        return;
    _view = std::make_unique<Screens::Explorer::ExplorerView>(std::move(explorer));
    if (auto* face = _view->Item()) {
        face->setParentItem(_region);
        QQmlProperty(face, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(_region));
        // Raises the view above siblings in the region that keep the default z of 0.
        face->setZ(1);
    }
}

} // namespace Kestrova::Views::Workspace
