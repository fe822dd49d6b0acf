#pragma once

#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <exception>
#include <memory>
#include <vector>

namespace Kestrova::AppData::Window {

// The process-wide list of windows and the one activated last.
class AppModelWindows
{
public:
    const std::vector<std::shared_ptr<AppModelWindow>>& Windows() const { return _windows; }
    std::shared_ptr<AppModelWindow> LastActiveWindow() const { return _lastActive.lock(); }

    void AddWindow(const std::shared_ptr<AppModelWindow>& window);
    void RemoveWindow(const std::shared_ptr<AppModelWindow>& window);
    // Called when a window's platform window was activated.
    void OnWindowActivated(const std::shared_ptr<AppModelWindow>& window);
    // Called with a failure no awaiter took on a window's UI thread.
    void OnWindowUnhandledException(const std::exception_ptr& failure);

    Shared::Types::Framework::Event<> WindowActivated;
    // Every window's unhandled failures, for the application's handler.
    Shared::Types::Framework::Event<std::exception_ptr> UnhandledException;

private:
    std::vector<std::shared_ptr<AppModelWindow>> _windows;
    std::weak_ptr<AppModelWindow> _lastActive;
};

// The last active window when the set holds it, else the set's first, else none.
std::shared_ptr<AppModelWindow> MostRecentlyUsedWindow(const std::vector<std::shared_ptr<AppModelWindow>>& windows,
                                                       const AppModelWindows& appModelWindows);

} // namespace Kestrova::AppData::Window
