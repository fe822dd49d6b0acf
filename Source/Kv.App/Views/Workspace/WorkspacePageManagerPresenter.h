#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Parts::Menus::Pages {
class PageManager;
}

namespace Kestrova::Views::Workspace {

class WorkspaceViewModel;

// Shows the page manager in the workspace's overlay region while the
// workspace's overlay is the page manager; a new view each time it is shown.
class WorkspacePageManagerPresenter final
{
public:
    // root: the workspace view's root, which holds "OverlayRegion".
    WorkspacePageManagerPresenter(QQuickItem& root, QQmlEngine& engine, std::shared_ptr<WorkspaceViewModel> workspace);
    ~WorkspacePageManagerPresenter();
    WorkspacePageManagerPresenter(const WorkspacePageManagerPresenter&) = delete;
    WorkspacePageManagerPresenter& operator=(const WorkspacePageManagerPresenter&) = delete;

    Parts::Menus::Pages::PageManager* View() const { return _view.get(); }

private:
    void Synchronise();

    QQmlEngine& _engine;
    std::shared_ptr<WorkspaceViewModel> _workspace;
    QPointer<QQuickItem> _region;
    std::unique_ptr<Parts::Menus::Pages::PageManager> _view;
    Shared::Types::Framework::EventConnection _workspaceChanged;
};

} // namespace Kestrova::Views::Workspace
