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
class DashboardViewModel;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// Puts the window's home screen in the workspace's "DashboardRegion": its
// view model, made once per window and held by the workspace as DashboardVM,
// and its view over it, made once when the region first shows.
class WorkspaceDashboardPresenter final
{
public:
    // root: the workspace view's root, which holds "DashboardRegion"; engine
    // outlives the presenter.
    WorkspaceDashboardPresenter(QQuickItem& root, QQmlEngine& engine,
                                const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope,
                                const std::shared_ptr<WorkspaceViewModel>& workspace);
    ~WorkspaceDashboardPresenter();
    WorkspaceDashboardPresenter(const WorkspaceDashboardPresenter&) = delete;
    WorkspaceDashboardPresenter& operator=(const WorkspaceDashboardPresenter&) = delete;

    // Null until the home screen first shows.
    Dashboard::v2::DashboardView* View() const { return _view.get(); }

private:
    void MakeView();

    QPointer<QQuickItem> _region;
    QQmlEngine& _engine;
    std::shared_ptr<Dashboard::v2::DashboardViewModel> _viewModel;
    std::unique_ptr<Dashboard::v2::DashboardView> _view;
    QMetaObject::Connection _shown;
};

} // namespace Kestrova::Views::Workspace
