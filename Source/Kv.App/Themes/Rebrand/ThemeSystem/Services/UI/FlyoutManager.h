#pragma once

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IManagedLightDismissService.h"

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

// What the flyout manager reads and holds of the window's chrome.
class IFlyoutChromeState
{
public:
    virtual ~IFlyoutChromeState() = default;
    virtual Enumerations::ChromeRevealStrategy ChromeRevealStrategy() const = 0;
    virtual bool IsPointerOverLeftSideBarOrMenu() const = 0;
    virtual Enumerations::ChromeItemVisualState LeftSideBarState() const = 0;
    virtual void SetIsUIElementHoldLeftSideBar(bool value) = 0;
    virtual void SetIsUIElementHoldTitleBar(bool value) = 0;

    // Over the window's chrome state.
    static std::shared_ptr<IFlyoutChromeState> Over(std::shared_ptr<AppData::Chrome::AppChromeState> chrome);
};

// The open flyouts of one window: keeps the chrome shown while one of its
// flyouts is open, closes them all on request and light-dismisses the chrome
// when a left-side-menu flyout closes away from the pointer. The registry
// holds weak references, pruned on each pass, walked newest first.
class FlyoutManager final : public Kestrova::Services::IFlyoutManager
{
public:
    enum class ScanFlyoutRegistryActions
    {
        Get = 0,
        Delete = 1,
    };

    // Throw ArgumentNullException ("managedLightDismissService", "appModelChrome").
    FlyoutManager(std::shared_ptr<Kestrova::Services::IManagedLightDismissService> managedLightDismissService,
                  std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome);
    FlyoutManager(std::shared_ptr<Kestrova::Services::IManagedLightDismissService> managedLightDismissService,
                  std::shared_ptr<IFlyoutChromeState> appModelChrome);

    bool IsManagedFlyoutOpen() const override { return _isManagedFlyoutOpen; }
    void DoFlyoutOpenClose(QObject* flyout, bool isOpen, Kestrova::Services::FlyoutLocation location,
                           bool forceNoDismiss) override;
    void CloseOpenFlyouts() override;

    void RegisterOpenFlyout(QObject* flyout);
    void DeregisterOpenFlyout(QObject* flyout) { ScanFlyoutRegistry(flyout, ScanFlyoutRegistryActions::Delete); }
    QObject* GetExistingFlyout(QObject* flyout) { return ScanFlyoutRegistry(flyout, ScanFlyoutRegistryActions::Get); }
    QObject* ScanFlyoutRegistry(QObject* flyout, ScanFlyoutRegistryActions action);
    std::size_t RegisteredCount() const { return _openFlyoutRegistry.size(); }

private:
    std::shared_ptr<Kestrova::Services::IManagedLightDismissService> _managedLightDismissService;
    std::shared_ptr<IFlyoutChromeState> _appModelChrome;
    std::vector<QPointer<QObject>> _openFlyoutRegistry;
    bool _isManagedFlyoutOpen = false;
};

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
