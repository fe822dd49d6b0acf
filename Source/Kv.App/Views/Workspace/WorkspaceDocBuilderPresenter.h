#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Services {
class IWorkspaceService;
}
namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}
namespace Kestrova::Views::Screens::NewDocumentBuilder {
class DocBuilderMain;
}

namespace Kestrova::Views::Workspace {

// Puts the window's document builder screen in the workspace's
// "DocBuilderRegion": made when the builder is first shown, or first sent
// something (the registrar's prerequisite), and kept for the window's life.
class WorkspaceDocBuilderPresenter final
{
public:
    // root: the workspace view's root, which holds "DocBuilderRegion".
    WorkspaceDocBuilderPresenter(QQuickItem& root, std::shared_ptr<Shared::Services::DependencyInjection::Scope> windowScope);
    ~WorkspaceDocBuilderPresenter();
    WorkspaceDocBuilderPresenter(const WorkspaceDocBuilderPresenter&) = delete;
    WorkspaceDocBuilderPresenter& operator=(const WorkspaceDocBuilderPresenter&) = delete;

    // Makes the screen once; later calls do nothing.
    void EnsureView();
    Screens::NewDocumentBuilder::DocBuilderMain* View() const { return _view.get(); }

private:
    std::weak_ptr<Shared::Services::DependencyInjection::Scope> _windowScope;
    std::shared_ptr<Kestrova::Services::IWorkspaceService> _workspace;
    QPointer<QQuickItem> _region;
    std::shared_ptr<Screens::NewDocumentBuilder::DocBuilderMain> _view;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Shared::Types::Framework::EventConnection _workspaceChanged;
};

} // namespace Kestrova::Views::Workspace
