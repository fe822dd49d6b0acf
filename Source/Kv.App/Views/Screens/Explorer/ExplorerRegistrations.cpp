/*
 * Tells the container how to build the explorer's view model and its pinned folders part.
 * Registering only stores two factories; the services are resolved when a view model is requested.
 * The two are linked by a callback: the explorer gets a function that asks the window's scope for
 * the folders part later on. The folders part in turn gets a function that makes one entry per
 * directory from a shared bundle of services.
 */
#include "Kv.App/Views/Screens/Explorer/ExplorerRegistrations.h"

#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/INavigationService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/Keyboard/KeyboardShortcutManager.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderServices.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderViewItem.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFoldersViewModel.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/FileExplorerFutureAccessOperations.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"

namespace Kestrova::Views::Screens::Explorer {

using namespace ::Kestrova::Shared::Services::DependencyInjection;

void RegisterExplorer(Container& container)
{
    container.Register<PinnedFoldersViewModel>(Lifetime::PerRequestDisposable(), [](const Resolver& r) {
        PinnedFolders::PinnedFolderServices services;
        services.fileController = r.Resolve<Services::IFiles>();
        services.dialogService = r.Resolve<Services::IDialogService>();
        services.uiThreadService = r.Resolve<Services::IUIThreadService>();
        // Made here around the resolved wrapper, so each folders view model has its own, shared
        // with its entries.
        services.fileExplorerFutureAccessOperations = std::make_shared<Services::FileExplorerFutureAccessOperations>(
            r.Resolve<Services::IFutureAccessListWrapper>());
        services.tileOperations = r.Resolve<Services::IStartMenuTileOperations>();
        // If either name is blank, both are compared by plain character order: " " against "a"
        // gives a negative result, so the blank one sorts first.
        services.folderItemNameComparer = [](const QString& a, const QString& b) {
            // Blank names cannot be listed: they compare as text.
            if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
                return QString::compare(a, b);
            return Comparers::NaturalLanguageComparer().Compare(a, b);
        };
        services.analytics = r.Resolve<Services::IAnalytics>();
        services.canvasSettings = r.Resolve<Shared::Canvas::Model::Services::Settings::ICanvasSettings>();
        services.thumbnails = r.Resolve<Services::IThumbnailDumpService>();
        // Separate copies to move from. Function arguments are evaluated in no fixed order, so
        // moving out of services itself could leave the lambda below with a bundle already
        // emptied.
        auto fileController = services.fileController;
        auto uiThread = services.uiThreadService;
        return std::make_shared<PinnedFoldersViewModel>(
            std::move(fileController), std::move(uiThread),
            [services](std::shared_ptr<PinnedFoldersViewModel::UserDirectory> directory, Workspace::IMain* main) {
                // The captured bundle is const and serves many entries, so each entry takes a copy
                // and puts its own main into it.
                auto own = services;
                own.main = main;
                return PinnedFoldersViewModel::Entry::Create(std::move(own), std::move(directory));
            });
    });
    container.Register<ExplorerViewModel>(Lifetime::PerRequestDisposable(), [](const Resolver& r) {
        // Held weakly because the explorer keeps this callback: a strong pointer would keep the
        // scope alive as long as the view model lives.
        const std::weak_ptr<Scope> scope = r.CurrentScope().weak_from_this();
        return std::make_shared<ExplorerViewModel>(
            r.Resolve<Services::IFiles>(), r.Resolve<Services::KeyboardShortcutManager>(),
            r.Resolve<Services::INavigationService>(), r.Resolve<Services::IWorkspaceService>(),
            [scope]() -> std::shared_ptr<PinnedFoldersViewModel> {
                // The callback runs after this factory has returned, so it goes through the scope
                // and not through r. Once the scope is gone it answers null, which the explorer
                // takes as having no folders part.
                const auto window = scope.lock();
                return window ? window->Resolve<PinnedFoldersViewModel>() : nullptr;
            },
            r.Resolve<Services::IAnalytics>());
    });
}

} // namespace Kestrova::Views::Screens::Explorer
