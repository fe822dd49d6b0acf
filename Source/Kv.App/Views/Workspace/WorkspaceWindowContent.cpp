/*
 * Fills a new window: ShowLoading puts up a splash, then BuildAsync wires the window scope's
 * services, moves the given tabs in, shows the workspace and opens a file or cloud document. Both
 * take their services from the window's scope, which is locked for each call, so an expired scope
 * ends in an exception. RegisterWorkspaceWindows ties the class to the container with a lifetime
 * scoped to the window.
 */
#include "Kv.App/Views/Workspace/WorkspaceWindowContent.h"

#include "Kv.App/Controllers/FilesController.h"
#include "Kv.App/Services/Contracts/UserFile.h"
#include "Kv.App/Services/DocumentOperations/IDocumentOperations.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/WindowManagement/ApplicationWindowFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Views/Screens/Walkthrough/Splash.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceWindow.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Controllers/IDocumentsController.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <QQuickItem>

namespace Kestrova::Views::Workspace {

using Shared::Services::DependencyInjection::ServiceKeys;
using Shared::Types::Async::SharedTask;
using DocumentHostCollection =
    Shared::Types::Collections::ObservableCollection<std::shared_ptr<Services::IDocumentHost>>;

WorkspaceWindowContent::WorkspaceWindowContent(std::weak_ptr<Scope> windowScope, QQmlEngine& engine)
    : _windowScope(std::move(windowScope)), _engine(engine)
{
}

WorkspaceWindowContent::~WorkspaceWindowContent()
{
    // The view goes before the splash and the dialog layer. The layer is tracked by a QPointer, so
    // if the item has already been destroyed elsewhere this deletes null, which does nothing.
    _view.reset();
    _splash.reset();
    delete _dialogLayer.data();
}

void WorkspaceWindowContent::ShowLoading(Services::WindowManagement::IApplicationWindowFacade& facade)
{
    auto scope = _windowScope.lock();
    if (!scope)
        throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("windowScope"));
    _splash = std::make_unique<Screens::Walkthrough::Splash>(
        scope->Resolve<Services::KeyboardShortcutManager>(),
        scope->Resolve<Themes::Rebrand::ThemeSystem::Services::UI::ThemeApplicatorService>());
    facade.SetContent(_splash->Item());
}

SharedTask<void> WorkspaceWindowContent::BuildAsync(Services::WindowManagement::IApplicationWindowFacade& facade,
                                                    QList<std::shared_ptr<Services::IDocumentHost>> documentHosts,
                                                    std::shared_ptr<Services::UserFile> userFile,
                                                    std::optional<Services::DocumentMetaDataDto> cloudDocument)
{
    // This local shared pointer lives in the coroutine frame, so the scope stays alive across the
    // waits below. The facade comes in by reference and is used after a wait, so it must outlive
    // the task.
    auto scope = _windowScope.lock();
    if (!scope)
        throw Shared::Diagnostics::ObjectDisposedException(QStringLiteral("windowScope"));
    // The window is read from ApplicationWindowFacade, so another kind of facade, or one without a
    // window, fails here before any service is resolved.
    auto* appFacade = dynamic_cast<Services::WindowManagement::ApplicationWindowFacade*>(&facade);
    QQuickWindow* window = appFacade ? appFacade->Window() : nullptr;
    if (!window)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The new window has no window to show in."));

    // The window's own files controller meets its documents controller here,
    // as the main window's does at start-up: without it no file opens in
    // this window.
    if (auto* files = dynamic_cast<Controllers::FilesController*>(scope->Resolve<Services::IFiles>().get())) {
        files->FinalizeConstruction(scope->Resolve<Services::IDocumentsController>());
        auto initialising = files->Initialize();
        co_await std::move(initialising);
    }

    // A second build reuses the layer while it exists; the QPointer turns null once the item is
    // destroyed, and then a new one is attached.
    if (!_dialogLayer)
        _dialogLayer = AttachDialogLayer(*window);
    scope->Resolve<Services::IManagedDialogService>()->FinaliseConstruction(_dialogLayer);
    scope->Resolve<WorkspaceViewModel>()->FinalizeConstruction(MakeWindowDocumentViewModelFactory(scope));

    // The tabs moved here, each once, in order; the first one is shown.
    auto tabs = scope->Resolve<DocumentHostCollection>(ServiceKeys::DocumentHosts);
    // With the hosts null, A, B, A and an empty collection, the null is skipped, tabs gains A then
    // B, and A is shown. A host already in the collection is not added again but can still be the
    // one shown.
    std::shared_ptr<Services::IDocumentHost> shown;
    for (const auto& host : documentHosts) {
        if (!host)
            continue;
        if (!tabs->Contains(host))
            tabs->Add(host);
        if (!shown)
            shown = host;
    }
    if (shown)
        scope->Resolve<Services::IWorkspaceService>()->SetDocumentHost(shown);

    // The splash item stays the window's content until the view has replaced it, so the splash is
    // released only after this wait.
    auto showing = WorkspaceWindowView::Show(scope, facade, *window, _engine);
    _view = co_await std::move(showing);
    // The workspace is the window's content now.
    _splash.reset();

    // A file from disk opens in the new window's own workspace.
    if (userFile && userFile->File()) {
        auto opening = scope->Resolve<AppData::Window::IAppModelWindowRegistrar>()->OpenUserFile(userFile->File(), true);
        co_await std::move(opening);
    }
    // A cloud document opens in the new window's own workspace too.
    if (cloudDocument) {
        // Runs after the disk file has finished opening, so when both are given both are opened,
        // in that order.
        auto opening = scope->Resolve<DocumentManagement::IDocumentOperations>()->OpenCloudDocument(
            cloudDocument->Id, cloudDocument->Title);
        co_await std::move(opening);
    }
}

void RegisterWorkspaceWindows(Shared::Services::DependencyInjection::Container& container, QQmlEngine& engine)
{
    using Shared::Services::DependencyInjection::ContainerScope;
    using Shared::Services::DependencyInjection::Lifetime;
    // The factory captures the engine by reference, so the engine must outlive every use of this
    // registration.
    container.Register<Services::WindowManagement::INewWindowContent, WorkspaceWindowContent>(
        Lifetime::Scoped(ContainerScope::Window), [&engine](const auto& r) {
            return std::make_shared<WorkspaceWindowContent>(r.CurrentScope().weak_from_this(), engine);
        });
}

} // namespace Kestrova::Views::Workspace
