#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}
namespace Kestrova::Views::Dashboard::v2 {
class DashboardView;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// Puts the window's home screen in the workspace's "DashboardRegion": its
// view model, made once per window and held by the workspace as DashboardVM,
// and its view over it.
class WorkspaceDashboardPresenter final
{
public:
    // root: the workspace view's root, which holds "DashboardRegion".
    WorkspaceDashboardPresenter(QQuickItem& root, QQmlEngine& engine,
                                const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope,
                                const std::shared_ptr<WorkspaceViewModel>& workspace);
    ~WorkspaceDashboardPresenter();
    WorkspaceDashboardPresenter(const WorkspaceDashboardPresenter&) = delete;
    WorkspaceDashboardPresenter& operator=(const WorkspaceDashboardPresenter&) = delete;

    Dashboard::v2::DashboardView* View() const { return _view.get(); }

private:
    QPointer<QQuickItem> _region;
    std::unique_ptr<Dashboard::v2::DashboardView> _view;
};

} // namespace Kestrova::Views::Workspace
