/*
 * Resolves the dashboard's view model at once and hands it to the workspace, but builds the view
 * only when the home region is visible. A region visible at construction gets its view there;
 * otherwise a one-time visibility connection waits and calls the same builder. Without a region,
 * no view is made.
 */
#include "Kv.App/Views/Workspace/WorkspaceDashboardPresenter.h"

#include "Kv.App/Views/Dashboard/v2/DashboardView.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <QQmlProperty>

namespace Kestrova::Views::Workspace {

WorkspaceDashboardPresenter::WorkspaceDashboardPresenter(
    QQuickItem& root, QQmlEngine& engine, const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope,
    const std::shared_ptr<WorkspaceViewModel>& workspace)
    : _region(root.findChild<QQuickItem*>(QStringLiteral("DashboardRegion"))), _engine(engine),
      _viewModel(windowScope->Resolve<Dashboard::v2::DashboardViewModel>())
{
    workspace->SetDashboardVM(_viewModel);
    if (!_region)
        return;
    // The view is made when the home screen first shows: a start that opens
    // a file does not wait for it.
    if (_region->isVisible()) {
        MakeView();
        return;
    }
    // The region is the context object, so Qt drops the connection with it. The lambda also uses
    // this, which is why the destructor disconnects as well.
    _shown = QObject::connect(_region, &QQuickItem::visibleChanged, _region, [this] {
        if (!_region->isVisible())
            return;
        // Disconnecting first keeps later hides and shows from building the view again.
        QObject::disconnect(_shown);
        MakeView();
    });
}

WorkspaceDashboardPresenter::~WorkspaceDashboardPresenter() { QObject::disconnect(_shown); }

void WorkspaceDashboardPresenter::MakeView()
{
    _view = std::make_unique<Dashboard::v2::DashboardView>(_engine, _viewModel, _region);
    if (auto* face = _view->Item())
        QQmlProperty(face, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(_region));
}

} // namespace Kestrova::Views::Workspace
