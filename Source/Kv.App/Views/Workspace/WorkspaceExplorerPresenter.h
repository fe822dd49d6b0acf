#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Screens::Explorer {
class ExplorerView;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// Shows the file explorer in the workspace's overlay region while the
// workspace's overlay is the explorer; a new view each time it is shown.
class WorkspaceExplorerPresenter final
{
public:
    // root: the workspace view's root, which holds "OverlayRegion".
    WorkspaceExplorerPresenter(QQuickItem& root, std::shared_ptr<WorkspaceViewModel> workspace);
    ~WorkspaceExplorerPresenter();
    WorkspaceExplorerPresenter(const WorkspaceExplorerPresenter&) = delete;
    WorkspaceExplorerPresenter& operator=(const WorkspaceExplorerPresenter&) = delete;

    Screens::Explorer::ExplorerView* View() const { return _view.get(); }

private:
    void Synchronise();

    std::shared_ptr<WorkspaceViewModel> _workspace;
    QPointer<QQuickItem> _region;
    std::unique_ptr<Screens::Explorer::ExplorerView> _view;
    Shared::Types::Framework::EventConnection _workspaceChanged;
};

} // namespace Kestrova::Views::Workspace
