#pragma once

class QObject;

namespace Kestrova::Services {

// Where a managed flyout belongs in the chrome.
enum class FlyoutLocation : int
{
    LeftSideBar = 0,
    LeftSideMenu = 1,
    TitleBar = 2,
    Other = 3,
};

// The flyouts a window has open.
class IFlyoutManager
{
public:
    virtual ~IFlyoutManager() = default;

    virtual bool IsManagedFlyoutOpen() const { return false; }
    // Called by every owner of a managed flyout when it opens or closes; the
    // flyout is a popup or item with a `visible` property (null: none).
    virtual void DoFlyoutOpenClose(QObject* /*flyout*/, bool /*isOpen*/, FlyoutLocation /*location*/,
                                   bool /*forceNoDismiss*/)
    {
    }
    // Hides every open flyout, newest first.
    virtual void CloseOpenFlyouts() = 0;
};

} // namespace Kestrova::Services
