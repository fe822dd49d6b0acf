/*
 * Tells the container how to make the document builder's view model and view, both with a
 * window-scoped lifetime. Registering only hands over two lambdas; the construction itself is in
 * them. The first gathers the view model's dependencies in one struct and adds a callable that
 * makes a pages grid for whatever build it is given. The second asks its resolver for that view
 * model, so resolving the view brings the view model with it.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderRegistrations.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IPdfFileService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Contracts/IDocBuilderService.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Serialization/IDocBuilderSerializationService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder {

using namespace Shared::Services::DependencyInjection;
using DocumentBuilder::Views::PagesViewBuild;

void RegisterDocBuilderScreen(Container& container)
{
    const Lifetime window = Lifetime::Scoped(ContainerScope::Window);
    container.Register<DocBuilderMainViewModel>(window, [](const Resolver& r) {
        DocBuilderMainViewModel::Services services;
        services.FileController = r.Resolve<Services::IFiles>();
        services.FileSystem = r.Resolve<Services::IFileSystemService>();
        services.AppSettings = r.Resolve<AppData::Settings::AppSettings>();
        services.PdfFiles = r.Resolve<Services::IPdfFileService>();
        services.UIThread = r.Resolve<Services::IUIThreadService>();
        services.LegacyModals = r.Resolve<Services::ILegacyModalService>();
        services.Modals = r.Resolve<Services::Modal::IModalService>();
        services.Dialogs = r.Resolve<Services::IDialogService>();
        services.Workspace = r.Resolve<Services::IWorkspaceService>();
        services.DocBuilder = r.Resolve<Contracts::IDocBuilderService>();
        services.WindowRegistrar = r.Resolve<AppData::Window::IAppModelWindowRegistrar>();
        services.Serialization = r.Resolve<DocumentBuilder::Serialization::IDocBuilderSerializationService>();
        services.Shortcuts = r.Resolve<Services::KeyboardShortcutManager>();
        services.UseCounts = r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
        // Separate copies for the callable below, taken while the struct still holds them. The
        // struct is moved into Create at the end, so its fields must not be read after that.
        auto files = services.FileSystem;
        auto pdf = services.PdfFiles;
        auto settings = services.AppSettings;
        // The grid's own dialogs (inserting pages) go to the window's modals.
        std::weak_ptr<Services::Modal::IModalService> modals = services.Modals;
        // A grid belongs to one build, which is known only when the callable runs, so the other
        // dependencies travel in the capture. The modal service is captured weakly, so the
        // callable does not prolong its life.
        auto makePages = [files, pdf, settings, modals](std::shared_ptr<DocumentBuilder::Data::DocBuilderBuildModel> build) {
            // Locked on each call, not at registration. If the modal service has gone by then,
            // lock gives null and the grid's constructor receives a null pointer in that place.
            return std::make_shared<PagesViewBuild>(files, pdf, modals.lock(), settings, std::move(build));
        };
        return DocBuilderMainViewModel::Create(std::move(services), std::move(makePages));
    });
    container.Register<DocBuilderMain>(window, [](const Resolver& r) {
        return std::make_shared<DocBuilderMain>(r.Resolve<Services::IFileSystemService>(),
                                                r.Resolve<Services::IWorkspaceService>(),
                                                r.Resolve<Services::WindowManagement::IApplicationWindowFacade>(),
                                                r.Resolve<DocBuilderMainViewModel>());
    });
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
