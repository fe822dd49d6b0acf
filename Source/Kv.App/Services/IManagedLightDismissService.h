#pragma once

namespace Kestrova::Services {

// The window's light-dismiss menus and flyouts. Only what its callers use so
// far is declared here; its owner declares the rest.
class IManagedLightDismissService
{
public:
    virtual ~IManagedLightDismissService() = default;

    // Closes every open light-dismiss menu and flyout of the window.
    virtual void DoLightDismiss() = 0;
};

} // namespace Kestrova::Services
