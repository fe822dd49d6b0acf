/*
 * Builds the title bar and the app icon of one window and connects them to that window's services.
 * For each part, RegionItem registers the markup with the workspace view and fetches the loaded
 * item, and a view object is then created on it with services resolved from the window's scope.
 * The two parts are built one after the other, each under its own exception handler.
 */
#include "Kv.App/Views/Workspace/Chrome/TitleBarComposition.h"

#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Services/WindowManagement/IWindowTitleBarFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconView.h"
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconViewModel.h"
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarView.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <QQuickItem>

namespace Kestrova::Views::Workspace::Chrome {

using Shared::Diagnostics::Logging::Logger;

namespace {

// Registering comes first, because the item is read from the container straight afterwards and has
// to be loaded by then. The result is null when no object has the container's name, when the
// loader holds no item, or when the item is not a QQuickItem.
QQuickItem* RegionItem(WorkspaceView& view, const QString& region, const QUrl& url, const QString& container)
{
    view.Regions().Register(region, url);
    auto* loader = view.Root()->findChild<QObject*>(container);
    return loader ? qobject_cast<QQuickItem*>(loader->property("item").value<QObject*>()) : nullptr;
}

} // namespace

void ComposeTitleBar(WorkspaceView& view, Shared::Services::DependencyInjection::Scope& windowScope)
{
    using Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;
    // Each part has its own try block, so a title bar that fails does not keep the app icon from
    // being made.
    try {
        auto* item = RegionItem(view, QStringLiteral("TitleBar"), TitleBarView::ViewUrl(), QStringLiteral("titleBarContainer"));
        if (!item)
            throw std::runtime_error("the title bar's markup did not load");
        // The view takes the item by reference, hence the null check before it. TabMoveDetails is
        // passed as a factory, since a record needs the dragged document, which is known only once
        // a drag starts.
        new TitleBarView(*item, windowScope.Resolve<Services::WindowManagement::IApplicationWindowFacade>(),
                         windowScope.Resolve<Services::WindowManagement::IWindowTitleBarFacade>(),
                         windowScope.Resolve<Kestrova::Services::IDocumentHostService>(),
                         windowScope.Resolve<Kestrova::Services::IUIThreadService>(),
                         windowScope.Resolve<AppData::UI::DocumentHostDisplay>(),
                         windowScope.ResolveFactory<TabMoveDetails, std::shared_ptr<Kestrova::Services::IDocumentHost>>(),
                         windowScope.Resolve<IThemeApplicatorService>(), windowScope.Resolve<AppData::Chrome::AppChromeState>(),
                         windowScope.Resolve<AppData::Settings::AppSettings>(), windowScope.Resolve<TitleBarViewModel>());
        // The read-only notice offers the workspace's own Save as.
        windowScope.Resolve<TitleBarViewModel>()->DoSaveActiveDocumentAs =
            [workspace = std::weak_ptr<WorkspaceViewModel>(windowScope.Resolve<WorkspaceViewModel>())] {
                // The workspace is held weakly, so this callback does not keep its view model
                // alive. Once that is gone, or while the command cannot run, the call does
                // nothing.
                if (const auto viewModel = workspace.lock(); viewModel && viewModel->CommandSaveAs.CanExecute(QVariant()))
                    viewModel->CommandSaveAs.Execute(QVariant());
            };
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The title bar could not be shown"));
    }
    try {
        auto* item = RegionItem(view, QStringLiteral("SystemAppIcon"), SystemAppIconView::ViewUrl(),
                                QStringLiteral("systemAppIconContainer"));
        // A null item is turned into an exception so that missing markup ends in the same log
        // entry as a failing service or constructor.
        if (!item)
            throw std::runtime_error("the app icon's markup did not load");
        new SystemAppIconView(*item, windowScope.Resolve<IThemeApplicatorService>(),
                              windowScope.Resolve<Kestrova::Services::IWorkspaceService>(),
                              windowScope.Resolve<Services::WindowManagement::IApplicationWindowFacade>(),
                              windowScope.Resolve<SystemAppIconViewModel>());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("The app icon could not be shown"));
    }
}

} // namespace Kestrova::Views::Workspace::Chrome
