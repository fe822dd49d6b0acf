/*
 * Keeps two process-wide tables: one from a window model to its UI thread service, one from a
 * window model to the platform window that shows it. The setters register or replace an entry and
 * clear out dead ones, while the getters look an entry up under the table's mutex. Both tables
 * hold weak references, so registering a window or service does not keep it alive, and a lookup
 * can come back null.
 */
#include "Kv.App/Extensions/FrameworkElementExtensions.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrova {

namespace {

struct WindowUIThread
{
    std::weak_ptr<AppData::Window::AppModelWindow> Window;
    std::weak_ptr<Services::IUIThreadService> UIThread;
};

// Callers may ask from any thread; windows are added on UI threads.
struct WindowUIThreadTable
{
    std::mutex Lock;
    std::vector<WindowUIThread> Entries;
};

WindowUIThreadTable& WindowUIThreads()
{
    // Built on the first call, which the language makes thread-safe, and shared by later ones.
    static WindowUIThreadTable table;
    return table;
}

struct HostWindow
{
    std::weak_ptr<AppData::Window::AppModelWindow> Window;
    // Becomes null by itself when the platform window is destroyed, which SetHostWindow uses to
    // spot stale entries.
    QPointer<QQuickWindow> PlatformWindow;
};

struct HostWindowTable
{
    std::mutex Lock;
    std::vector<HostWindow> Entries;
};

HostWindowTable& HostWindows()
{
    static HostWindowTable table;
    return table;
}

} // namespace

// The element plays no part: the answer depends on the calling thread and on the windows of the
// application model.
std::shared_ptr<Services::IUIThreadService> FrameworkElementExtensions::GetUIThreadService(const QQuickItem*)
{
    const auto model = AppData::AppModel::Instance();
    if (!model || !model->Windows())
        return nullptr;
    return GetUIThreadService(*model->Windows());
}

std::shared_ptr<Services::IUIThreadService>
FrameworkElementExtensions::GetUIThreadService(const AppData::Window::AppModelWindows& windows)
{
    for (const auto& window : windows.Windows()) {
        if (!window)
            continue;
        // Finds the service whose UI thread is the calling one, so a call from a background thread
        // gets null. The table's lock is free again before IsUIThread runs, as UIThreadServiceOf
        // holds it just for its own search.
        if (auto service = UIThreadServiceOf(*window); service && service->IsUIThread())
            return service;
    }
    return nullptr;
}

void FrameworkElementExtensions::SetUIThreadService(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                                                    const std::shared_ptr<Services::IUIThreadService>& uiThreadService)
{
    if (!window)
        return;
    auto& table = WindowUIThreads();
    std::lock_guard lock(table.Lock);
    // Removing the window's earlier entry first leaves at most one per window. A null service thus
    // acts as removal, since nothing is added afterwards.
    std::erase_if(table.Entries, [&](const WindowUIThread& entry) {
        const auto known = entry.Window.lock();
        return !known || known == window;
    });
    if (uiThreadService)
        table.Entries.push_back({window, uiThreadService});
}

std::shared_ptr<Services::IUIThreadService> FrameworkElementExtensions::UIThreadServiceOf(const AppData::Window::AppModelWindow& window)
{
    auto& table = WindowUIThreads();
    std::lock_guard lock(table.Lock);
    for (const WindowUIThread& entry : table.Entries)
        if (const auto known = entry.Window.lock(); known.get() == &window)
            return entry.UIThread.lock();
    return nullptr;
}

std::shared_ptr<AppData::Window::AppModelWindow> FrameworkElementExtensions::GetHostWindow(const QQuickItem* element)
{
    // An element that is null or not yet placed in a window has no host.
    const QQuickWindow* shown = element ? element->window() : nullptr;
    if (!shown)
        return nullptr;
    auto& table = HostWindows();
    std::lock_guard lock(table.Lock);
    for (const HostWindow& entry : table.Entries)
        if (entry.PlatformWindow == shown)
            return entry.Window.lock();
    return nullptr;
}

void FrameworkElementExtensions::SetHostWindow(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                                               QQuickWindow* platformWindow)
{
    if (!window)
        return;
    auto& table = HostWindows();
    std::lock_guard lock(table.Lock);
    // A closed window's entry goes, and so does the window's earlier one.
    std::erase_if(table.Entries, [&](const HostWindow& entry) {
        const auto known = entry.Window.lock();
        // Clearing both sides keeps the pairing one to one: if window A moves from platform window
        // P to Q, its entry for P goes, and so does another model's entry for Q.
        return !known || known == window || !entry.PlatformWindow || entry.PlatformWindow == platformWindow;
    });
    // A null platform window ends the registration: the old entry is gone and no new one follows.
    if (platformWindow)
        table.Entries.push_back({window, platformWindow});
}

} // namespace Kestrova
