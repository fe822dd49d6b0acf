#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <memory>

namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class IUIThreadService;
class IWorkspaceService;
}

namespace Kestrova::Views::Workspace::Chrome {

// The app icon's toggle between the dashboard and the window's documents.
// The dashboard may be switched off only while the window holds a document
// (or shows the document builder); the last tab closed brings it up.
class SystemAppIconViewModel final : public Shared::Foundation::NotifyBase2, public Shared::Types::IDisposable
{
public:
    using Command = Shared::Foundation::RelayCommand<>;

    // Throws ArgumentNullException naming the first missing one.
    SystemAppIconViewModel(std::shared_ptr<Services::IWorkspaceService> workspaceService,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                           std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow);
    ~SystemAppIconViewModel() override;

    static const Shared::Foundation::Qml::BindingTable<SystemAppIconViewModel>& Bindings();

    bool IsDashboardActive() const { return _isDashboardActive; }
    bool IsAllowedToggleOff() const { return _isAllowedToggleOff; }
    Command& ToggleDashboardCommand() { return *_toggleDashboardCommand; }

    void Dispose() override;

private:
    bool HasDocumentHosts() const;
    void DoToggleDashboard();
    void SynchroniseIsAllowedToggleOff();
    void SynchroniseIsDashboardActive();

    std::shared_ptr<Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::Window::AppModelWindow> _appModelWindow;
    std::unique_ptr<Command> _toggleDashboardCommand;
    bool _isDashboardActive = false;
    bool _isAllowedToggleOff = false;
    Shared::Types::Framework::EventConnection _workspaceConnection;
    Shared::Types::Framework::EventConnection _hostsConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    std::shared_ptr<SystemAppIconViewModel*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome
