/*
 * Remembers which dependency scope belongs to which window and passes activation requests to the
 * services of that scope. Add stores the pair as weak references, so the list keeps neither alive.
 * The other methods look the scope up through ScopeOf; when it is unknown or gone they do nothing
 * or return null. The lock covers only the list and is released before any service is resolved or
 * called.
 */
#include "Kv.App/Services/AppLaunch/ActivationWindows.h"

#include "Kv.App/Services/AppLaunch/IAppActivationWindowedService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowPortableFacade.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"

#include "Kv.Shared.Services/DependencyInjection/Scope.h"

#include <algorithm>

namespace Kestrova::Services::AppLaunch {

using Shared::Types::Async::SharedTask;

void ActivationWindows::Add(const std::shared_ptr<AppData::Window::AppModelWindow>& window,
                            const std::shared_ptr<Scope>& scope)
{
    std::lock_guard guard(_lock);
    // Clearing dead pairs on each addition keeps the list from growing as windows come and go.
    std::erase_if(_entries, [](const Entry& entry) { return entry.Window.expired() || entry.WindowScope.expired(); });
    _entries.push_back({window, scope});
}

std::shared_ptr<ActivationWindows::Scope> ActivationWindows::ScopeOf(const AppData::Window::AppModelWindow& window) const
{
    std::lock_guard guard(_lock);
    // Comparing the locked pointer, not a stored address, keeps a dead entry from matching a new
    // window at the same address. The earliest live entry for a window decides.
    for (const auto& entry : _entries)
        if (const auto known = entry.Window.lock(); known.get() == &window)
            return entry.WindowScope.lock();
    return nullptr;
}

std::shared_ptr<IAppActivationWindowedService>
ActivationWindows::ActivationServiceOf(const AppData::Window::AppModelWindow& window) const
{
    const auto scope = ScopeOf(window);
    return scope ? scope->Resolve<IAppActivationWindowedService>() : nullptr;
}

SharedTask<void> ActivationWindows::Show(const AppData::Window::AppModelWindow& window)
{
    // The local pointer stays in the coroutine's frame and so keeps the scope alive until the
    // window has been shown.
    const auto scope = ScopeOf(window);
    if (!scope)
        co_return;
    const auto facade = scope->Resolve<WindowManagement::IApplicationWindowPortableFacade>();
    if (!facade)
        co_return;
    auto showing = facade->Show();
    co_await std::move(showing);
}

void ActivationWindows::Display(const AppData::Window::AppModelWindow& window, std::shared_ptr<IDocumentHost> host)
{
    if (const auto scope = ScopeOf(window))
        scope->Resolve<AppData::UI::DocumentHostDisplay>()->SetDocumentHost(std::move(host));
}

void ActivationWindows::DisplayById(const AppData::Window::AppModelWindow& window, QUuid docId)
{
    if (const auto scope = ScopeOf(window))
        scope->Resolve<IWorkspaceService>()->SetDocumentHostById(docId);
}

SharedTask<void> ActivationWindows::ShowDocBuilder(const AppData::Window::AppModelWindow& window)
{
    const auto scope = ScopeOf(window);
    if (!scope)
        co_return;
    // As in Show, the scope is held until the awaited work is done.
    auto showing = scope->Resolve<IWorkspaceService>()->ShowDocBuilder();
    co_await std::move(showing);
}

} // namespace Kestrova::Services::AppLaunch
