/*
 * Keeps one process-wide table that links window records to functions supplying their canvas
 * models. A window's source is registered first; CanvasModelOf then finds and calls it, and
 * ApplySettingOnAllWindows does so for each window in a list. The mutex guards the table only,
 * never a source or an action.
 */
#include "Kv.App/Extensions/WindowCanvasModels.h"

#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrova {

namespace {

struct WindowCanvasEntry
{
    // Weak, so the table does not keep a closed window alive.
    std::weak_ptr<AppData::Window::AppModelWindow> Window;
    WindowCanvasModels::CanvasModelSource Source;
};

struct WindowCanvasTable
{
    std::mutex Lock;
    std::vector<WindowCanvasEntry> Entries;
};

WindowCanvasTable& CanvasTable()
{
    static WindowCanvasTable table;
    return table;
}

} // namespace

void WindowCanvasModels::SetCanvasModelSource(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                                              CanvasModelSource source)
{
    if (!window)
        return;
    auto& table = CanvasTable();
    std::lock_guard lock(table.Lock);
    // Drops expired windows and this window's earlier entry, so a window has at most one. An empty
    // source therefore just unregisters it.
    std::erase_if(table.Entries, [&](const WindowCanvasEntry& entry) {
        const auto known = entry.Window.lock();
        return !known || known == window;
    });
    if (source)
        table.Entries.push_back({window, std::move(source)});
}

std::shared_ptr<WindowCanvasModels::CanvasModel> WindowCanvasModels::CanvasModelOf(
    const AppData::Window::AppModelWindow& window)
{
    // Copied out under the lock, so the call below does not depend on the table's entry.
    CanvasModelSource source;
    {
        auto& table = CanvasTable();
        std::lock_guard lock(table.Lock);
        for (const auto& entry : table.Entries)
            if (const auto known = entry.Window.lock(); known.get() == &window)
                source = entry.Source;
    }
    // Asked outside the lock: the source may make the model.
    return source ? source() : nullptr;
}

void WindowCanvasModels::ApplySettingOnAllWindows(const AppData::Window::AppModelWindows& windows,
                                                  const std::function<void(CanvasModel&)>& action)
{
    // A copy: the action may open or close a window.
    const auto list = windows.Windows();
    for (const auto& window : list) {
        if (!window)
            continue;
        if (const auto canvas = CanvasModelOf(*window))
            action(*canvas);
    }
}

} // namespace Kestrova
