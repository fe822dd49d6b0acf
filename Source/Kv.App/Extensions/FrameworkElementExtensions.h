#pragma once

#include <memory>

class QQuickItem;
class QQuickWindow;

namespace Kestrova::AppData::Window {
class AppModelWindow;
class AppModelWindows;
} // namespace Kestrova::AppData::Window

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova {

// Finds the window whose UI thread the caller runs on, for elements that
// were made without the container.
class FrameworkElementExtensions
{
public:
    // The UI-thread service of the application model's first window whose
    // service reports the calling thread as its UI thread; none when there
    // is no model or no such window. The element itself is not consulted.
    static std::shared_ptr<Services::IUIThreadService> GetUIThreadService(const QQuickItem* element);
    // The same walk over the given windows.
    static std::shared_ptr<Services::IUIThreadService> GetUIThreadService(const AppData::Window::AppModelWindows& windows);

    // Records the window's UI-thread service; the window's scope calls it
    // when it makes the window's record. Neither is kept alive by it.
    static void SetUIThreadService(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                                   const std::shared_ptr<Services::IUIThreadService>& uiThreadService);
    // The service recorded for the window, or none.
    static std::shared_ptr<Services::IUIThreadService> UIThreadServiceOf(const AppData::Window::AppModelWindow& window);

    // The application window whose platform window shows the element; none
    // for an element outside every recorded window.
    static std::shared_ptr<AppData::Window::AppModelWindow> GetHostWindow(const QQuickItem* element);
    // Records which platform window shows the window's content; the window
    // management records every window it registers. Neither is kept alive.
    static void SetHostWindow(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                              QQuickWindow* platformWindow);
};

} // namespace Kestrova
