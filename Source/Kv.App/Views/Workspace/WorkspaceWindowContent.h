#pragma once

#include "Kv.App/Services/WindowManagement/INewWindowContent.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Views::Workspace {

class WorkspaceWindowView;
}
namespace Kestrova::Views::Screens::Walkthrough {
class Splash;
}

namespace Kestrova::Views::Workspace {

// What a new window shows: its own workspace over the window's scope, with
// the tabs moved to it (each once, the last one shown), or the file given.
class WorkspaceWindowContent final : public Services::WindowManagement::INewWindowContent
{
public:
    using Scope = Shared::Services::DependencyInjection::Scope;

    // The window's scope holds this content: it is kept weakly.
    WorkspaceWindowContent(std::weak_ptr<Scope> windowScope, QQmlEngine& engine);
    ~WorkspaceWindowContent() override;

    // The splash, made as the main window's is but without the
    // getting-started pages; the workspace replaces it.
    void ShowLoading(Services::WindowManagement::IApplicationWindowFacade& facade) override;
    Shared::Types::Async::SharedTask<void> BuildAsync(
        Services::WindowManagement::IApplicationWindowFacade& facade,
        QList<std::shared_ptr<Services::IDocumentHost>> documentHosts, std::shared_ptr<Services::UserFile> userFile,
        std::optional<Services::DocumentMetaDataDto> cloudDocument) override;

private:
    std::weak_ptr<Scope> _windowScope;
    QQmlEngine& _engine;
    QPointer<QQuickItem> _dialogLayer;
    std::shared_ptr<WorkspaceWindowView> _view;
    std::unique_ptr<Screens::Walkthrough::Splash> _splash;
};

// Every later window gets its workspace (the main window's is made at start-up).
void RegisterWorkspaceWindows(Shared::Services::DependencyInjection::Container& container, QQmlEngine& engine);

} // namespace Kestrova::Views::Workspace
