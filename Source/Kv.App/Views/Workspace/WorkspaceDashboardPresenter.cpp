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
    : _region(root.findChild<QQuickItem*>(QStringLiteral("DashboardRegion")))
{
    auto viewModel = windowScope->Resolve<Dashboard::v2::DashboardViewModel>();
    workspace->SetDashboardVM(viewModel);
    if (!_region)
        return;
    _view = std::make_unique<Dashboard::v2::DashboardView>(engine, viewModel, _region);
    if (auto* face = _view->Item())
        QQmlProperty(face, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem*>(_region));
}

WorkspaceDashboardPresenter::~WorkspaceDashboardPresenter() = default;

} // namespace Kestrova::Views::Workspace
