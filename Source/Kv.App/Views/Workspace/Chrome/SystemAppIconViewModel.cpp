/*
 * Drives the switch between dashboard and documents. The workspace service owns the real state:
 * the command only asks it to show or hide the dashboard, and the cached flag follows when the
 * service reports the change. Changes to the window's document hosts are handled through the UI
 * thread service, where the permission to switch off is worked out again and an empty window
 * brings up the dashboard. Queued work reaches the view model through a weak token, which Dispose
 * invalidates.
 */
#include "Kv.App/Views/Workspace/Chrome/SystemAppIconViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"

#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Workspace::Chrome {

using Shared::Diagnostics::Guard;

// The token holds this object's address without owning the object; its only strong reference is
// the member, so it expires with Dispose.
SystemAppIconViewModel::SystemAppIconViewModel(std::shared_ptr<Services::IWorkspaceService> workspaceService,
                                               std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                               std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow)
    : _alive(std::make_shared<SystemAppIconViewModel*>(this))
{
    // All three are checked before the first is used, and the first missing one is named.
    Guard::IsNotNull(workspaceService, "workspaceService");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(appModelWindow, "appModelWindow");
    _workspaceService = std::move(workspaceService);
    _uiThreadService = std::move(uiThreadService);
    _appModelWindow = std::move(appModelWindow);
    _toggleDashboardCommand = std::make_unique<Command>([this] { DoToggleDashboard(); });

    // Work handed to the UI thread service may run after this object is gone. It therefore
    // captures the weak token and not the object itself.
    const std::weak_ptr<SystemAppIconViewModel*> alive = _alive;
    _workspaceConnection = _workspaceService->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsDashboardActive")
            SynchroniseIsDashboardActive();
        else if (name == u"IsDocBuilderActive")
            SynchroniseIsAllowedToggleOff();
    });
    // A window without a host collection gets no subscription here and counts as having no
    // documents.
    if (const auto& hosts = _appModelWindow->DocumentHosts()) {
        _hostsConnection = hosts->CollectionChanged.Subscribe([this, alive](const auto&) {
            _uiThreadService->Invoke(
                [alive] {
                    // A failed lock means the view model was disposed before the work ran, so
                    // there is nothing left to update.
                    const auto self = alive.lock();
                    if (!self)
                        return;
                    (*self)->SynchroniseIsAllowedToggleOff();
                    // Counted when the work runs, not when the change was raised: a host closed
                    // and another opened in between leaves one, and the dashboard is not forced
                    // up.
                    if (!(*self)->HasDocumentHosts())
                        (*self)->_workspaceService->ShowDashboard();
                },
                false);
        });
    }
    // Follows this object's own flag, so the command is refreshed after the new value has been
    // stored.
    _ownConnection = PropertyChanged.Subscribe([this, alive](const QString& name) {
        if (name != u"IsDashboardActive")
            return;
        _uiThreadService->Invoke(
            [alive] {
                if (const auto self = alive.lock())
                    (*self)->_toggleDashboardCommand->Refresh();
            },
            false);
    });
    // Read after subscribing, so a change cannot slip in between the first reading and the
    // subscription.
    SynchroniseIsAllowedToggleOff();
    SynchroniseIsDashboardActive();
}

SystemAppIconViewModel::~SystemAppIconViewModel()
{
    // May follow an explicit Dispose, so disposing has to remain repeatable.
    Dispose();
}

const Shared::Foundation::Qml::BindingTable<SystemAppIconViewModel>& SystemAppIconViewModel::Bindings()
{
    using M = SystemAppIconViewModel;
    // One table serves all instances, since it stores member pointers and no object.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsDashboardActive", &M::IsDashboardActive)
                                  .Property("IsAllowedToggleOff", &M::IsAllowedToggleOff)
                                  .Command("ToggleDashboardCommand", &M::ToggleDashboardCommand);
    return table;
}

// Ends the updates and cancels queued work through the token. The services and the command are
// kept, so the command's reference stays valid.
void SystemAppIconViewModel::Dispose()
{
    _workspaceConnection.Disconnect();
    _hostsConnection.Disconnect();
    _ownConnection.Disconnect();
    _alive.reset();
}

bool SystemAppIconViewModel::HasDocumentHosts() const
{
    const auto& hosts = _appModelWindow->DocumentHosts();
    return hosts && hosts->Count() > 0;
}

void SystemAppIconViewModel::DoToggleDashboard()
{
    // Nothing else to show: the dashboard stays.
    if (_isDashboardActive && !HasDocumentHosts())
        return;
    // Does not set the flag itself; that waits for the service's IsDashboardActive notification.
    if (_isDashboardActive)
        _workspaceService->HideDashboard();
    else
        _workspaceService->ShowDashboard();
}

// Either reason is enough: no hosts with the document builder active gives false || true, hence
// true.
void SystemAppIconViewModel::SynchroniseIsAllowedToggleOff()
{
    SetValue(_isAllowedToggleOff, HasDocumentHosts() || _workspaceService->IsDocBuilderActive(), "IsAllowedToggleOff");
}

void SystemAppIconViewModel::SynchroniseIsDashboardActive()
{
    SetValue(_isDashboardActive, _workspaceService->IsDashboardActive(), "IsDashboardActive");
}

} // namespace Kestrova::Views::Workspace::Chrome
