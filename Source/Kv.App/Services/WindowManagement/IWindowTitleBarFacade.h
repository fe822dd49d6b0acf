#pragma once

namespace Kestrova::Services::WindowManagement {

// A window's title bar. The window manager draws the decorations, so the
// facades have nothing to do; a drawn title bar brings its members.
class IWindowTitleBarFacade
{
public:
    virtual ~IWindowTitleBarFacade() = default;
};

// The main window's title bar.
class WindowTitleBarFacade final : public IWindowTitleBarFacade
{
};

// The title bar of a further window.
class AppWindowTitleBarFacade final : public IWindowTitleBarFacade
{
};

} // namespace Kestrova::Services::WindowManagement
