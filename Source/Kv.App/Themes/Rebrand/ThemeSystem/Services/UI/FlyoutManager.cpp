/*
 * Tracks open flyouts and holds parts of the chrome on their behalf. Each open or close report
 * goes through DoFlyoutOpenClose, which may light-dismiss first, then updates the registry and
 * last sets the hold that fits the flyout's location. Closing them all only asks the flyouts to
 * hide; the registry and the holds follow when their owners report back. The chrome is reached
 * through a small interface, here backed by the app's chrome state.
 */
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/FlyoutManager.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/AppModelEnumExtensions.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QMetaObject>
#include <QVariant>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {

using Kestrova::Services::FlyoutLocation;
using Shared::Diagnostics::Guard;

namespace {

class AppChromeFlyoutState final : public IFlyoutChromeState
{
public:
    explicit AppChromeFlyoutState(std::shared_ptr<AppData::Chrome::AppChromeState> chrome) : _chrome(std::move(chrome)) {}
    Enumerations::ChromeRevealStrategy ChromeRevealStrategy() const override { return _chrome->ChromeRevealStrategy(); }
    bool IsPointerOverLeftSideBarOrMenu() const override { return _chrome->IsPointerOverLeftSideBarOrMenu(); }
    Enumerations::ChromeItemVisualState LeftSideBarState() const override { return _chrome->LeftSideBarState(); }
    void SetIsUIElementHoldLeftSideBar(bool value) override { _chrome->SetIsUIElementHoldLeftSideBar(value); }
    void SetIsUIElementHoldTitleBar(bool value) override { _chrome->SetIsUIElementHoldTitleBar(value); }

private:
    std::shared_ptr<AppData::Chrome::AppChromeState> _chrome;
};

// A popup closes through close(); an item or window hides.
void HideFlyout(QObject* flyout)
{
    // indexOfMethod matches the exact signature, so only a close() without parameters that the
    // meta-object system knows takes this path; otherwise the visible property is cleared.
    if (flyout->metaObject()->indexOfMethod("close()") >= 0)
        QMetaObject::invokeMethod(flyout, "close");
    else
        flyout->setProperty("visible", false);
}

} // namespace

std::shared_ptr<IFlyoutChromeState> IFlyoutChromeState::Over(std::shared_ptr<AppData::Chrome::AppChromeState> chrome)
{
    Guard::IsNotNull(chrome, "appModelChrome");
    return std::make_shared<AppChromeFlyoutState>(std::move(chrome));
}

// A null chrome is passed on as null instead of going to Over, so both constructors check in the
// same order: the dismiss service first, then the chrome.
FlyoutManager::FlyoutManager(std::shared_ptr<Kestrova::Services::IManagedLightDismissService> managedLightDismissService,
                             std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome)
    : FlyoutManager(std::move(managedLightDismissService),
                    appModelChrome ? IFlyoutChromeState::Over(std::move(appModelChrome)) : nullptr)
{
}

FlyoutManager::FlyoutManager(std::shared_ptr<Kestrova::Services::IManagedLightDismissService> managedLightDismissService,
                             std::shared_ptr<IFlyoutChromeState> appModelChrome)
    : _managedLightDismissService(std::move(managedLightDismissService)), _appModelChrome(std::move(appModelChrome))
{
    Guard::IsNotNull(_managedLightDismissService, "managedLightDismissService");
    Guard::IsNotNull(_appModelChrome, "appModelChrome");
}

void FlyoutManager::DoFlyoutOpenClose(QObject* flyout, bool isOpen, FlyoutLocation location, bool forceNoDismiss)
{
    // Set before the dismissal, so code that runs during it already sees the new state.
    _isManagedFlyoutOpen = isOpen;
    const bool isCompact = _appModelChrome->ChromeRevealStrategy() == Enumerations::ChromeRevealStrategy::Compact;

    // Only a left-side-menu flyout that closes outside Compact, with the pointer away from the bar
    // and menu, dismisses. forceNoDismiss suppresses it.
    if (!forceNoDismiss && !isCompact && location == FlyoutLocation::LeftSideMenu && !isOpen
        && !_appModelChrome->IsPointerOverLeftSideBarOrMenu())
        _managedLightDismissService->DoLightDismiss();

    // A null flyout skips only the registry; the chrome hold below still changes.
    if (flyout) {
        if (isOpen)
            RegisterOpenFlyout(flyout);
        else
            DeregisterOpenFlyout(flyout);
    }

    switch (location) {
    case FlyoutLocation::LeftSideBar:
        _appModelChrome->SetIsUIElementHoldLeftSideBar(isOpen);
        break;
    case FlyoutLocation::LeftSideMenu:
        if (isCompact) {
            // In Compact, opening takes the hold and a plain close releases it. A close with
            // forceNoDismiss makes no call, so the hold stays as it was.
            if (isOpen || !forceNoDismiss)
                _appModelChrome->SetIsUIElementHoldLeftSideBar(isOpen);
        } else if (AppData::AppModelEnumExtensions::IsChromeItemVisible(_appModelChrome->LeftSideBarState())) {
            // The bar's state is read after any dismissal above, so its effect counts. When the
            // bar is not visible, the hold is left alone.
            _appModelChrome->SetIsUIElementHoldLeftSideBar(isOpen);
        }
        break;
    case FlyoutLocation::TitleBar:
        _appModelChrome->SetIsUIElementHoldTitleBar(isOpen);
        break;
    // Such a flyout is registered and can be closed with the rest, but holds no chrome.
    case FlyoutLocation::Other:
        break;
    }
}

void FlyoutManager::RegisterOpenFlyout(QObject* flyout)
{
    // A second registration is ignored and keeps the flyout's first position, so an entry is
    // unique and the newest is at the back.
    if (!flyout || GetExistingFlyout(flyout))
        return;
    _openFlyoutRegistry.emplace_back(flyout);
}

QObject* FlyoutManager::ScanFlyoutRegistry(QObject* flyout, ScanFlyoutRegistryActions action)
{
    if (!flyout)
        return nullptr;
    // Walking backwards lets an erase leave the unvisited indexes unchanged. With A, a dead entry
    // and C, a search for A skips C at 2, erases index 1 and finds A at 0. The test comes before
    // the decrement, so an empty registry ends at once.
    for (auto i = _openFlyoutRegistry.size(); i-- > 0;) {
        QObject* entry = _openFlyoutRegistry[i].data();
        if (!entry) {
            _openFlyoutRegistry.erase(_openFlyoutRegistry.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (entry != flyout)
            continue;
        if (action == ScanFlyoutRegistryActions::Get)
            return entry;
        // Entries are unique, so the first match is enough. Delete returns null whether or not it
        // found one, and dead entries older than the match wait for a later pass.
        _openFlyoutRegistry.erase(_openFlyoutRegistry.begin() + static_cast<std::ptrdiff_t>(i));
        return nullptr;
    }
    return nullptr;
}

void FlyoutManager::CloseOpenFlyouts()
{
    std::erase_if(_openFlyoutRegistry, [](const QPointer<QObject>& entry) { return entry.isNull(); });
    // A snapshot: hiding a flyout makes its owner deregister it.
    const auto open = _openFlyoutRegistry;
    // Newest first, so a flyout opened from another one goes before it. Each entry is tested again
    // because hiding one may destroy another.
    for (auto i = open.size(); i-- > 0;) {
        if (open[i])
            HideFlyout(open[i].data());
    }
}

} // namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI
