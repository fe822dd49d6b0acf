/*
 * Connects the icon's QML item with its view model, registers it for theming and keeps keyboard
 * focus from staying on the dashboard button. Each dashboard change announced by the workspace
 * service leads to a focus check, which acts only if the button holds the focus. The object is a
 * child of the item and is deleted with it.
 */
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconView.h"

#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/IThemeApplicatorService.h"
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconViewModel.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Views::Workspace::Chrome {

using Shared::Diagnostics::Guard;

// The URL is built on the first call and shared from then on, so the reference stays valid.
const QUrl& SystemAppIconView::ViewUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/SystemAppIconView.qml"));
    return url;
}

SystemAppIconView::SystemAppIconView(
    QQuickItem& view, std::shared_ptr<Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService> themeApplicator,
    std::shared_ptr<Services::IWorkspaceService> workspaceService,
    std::shared_ptr<Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
    std::shared_ptr<SystemAppIconViewModel> viewModel)
    : QObject(&view), _view(&view), _viewModel(std::move(viewModel))
{
    // A view model is optional; without one the property is left unset. The bridge is a child of
    // this object and so goes away with it.
    if (_viewModel)
        view.setProperty("viewModel", QVariant::fromValue<QObject*>(
                                          new Shared::Foundation::Qml::ViewModelBridge(_viewModel, this)));
    Guard::IsNotNull(themeApplicator, "themeApplicator");
    themeApplicator->Register(&view, Themes::Rebrand::ThemeSystem::Services::UI::ThemeSystemElementThemePalette::Light);
    Guard::IsNotNull(workspaceService, "workspaceService");
    Guard::IsNotNull(applicationWindowFacade, "applicationWindowFacade");
    _workspaceService = std::move(workspaceService);
    _windowFacade = std::move(applicationWindowFacade);
    _workspaceConnection = _workspaceService->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsDashboardActive")
            MoveFocusOffTheButton();
    });
    // Covers a button that already holds the focus now, before any dashboard change is announced.
    MoveFocusOffTheButton();
}

SystemAppIconView::~SystemAppIconView()
{
    // The handler captures this object, so the subscription ends before the members go.
    _workspaceConnection.Disconnect();
}

void SystemAppIconView::MoveFocusOffTheButton()
{
    // The guarded pointer turns null once the item is being destroyed, and there is no button left
    // to look for.
    if (!_view)
        return;
    auto* button = _view->findChild<QQuickItem*>(QStringLiteral("tbnDashboard"));
    // Focus held by any other control is left alone.
    if (!button || !button->hasActiveFocus())
        return;
    // The window's content takes the focus if there is one; otherwise the button merely gives it
    // up.
    if (auto* content = _windowFacade->Content())
        content->forceActiveFocus(Qt::OtherFocusReason);
    else
        button->setFocus(false);
}

} // namespace Kestrova::Views::Workspace::Chrome
