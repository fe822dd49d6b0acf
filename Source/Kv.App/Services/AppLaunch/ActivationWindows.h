#pragma once

#include "Kv.App/Services/AppLaunch/IActivationWindows.h"

#include <mutex>
#include <vector>

namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}

namespace Kestrova::Services::AppLaunch {

// Finds a window's services in the scope that made its record; neither the
// record nor the scope is kept alive by the list.
class ActivationWindows final : public IActivationWindows
{
public:
    using Scope = Shared::Services::DependencyInjection::Scope;

    // Called by the window's scope when it makes the window's record.
    void Add(const std::shared_ptr<AppData::Window::AppModelWindow>& window, const std::shared_ptr<Scope>& scope);

    std::shared_ptr<IAppActivationWindowedService>
    ActivationServiceOf(const AppData::Window::AppModelWindow& window) const override;
    Shared::Types::Async::SharedTask<void> Show(const AppData::Window::AppModelWindow& window) override;
    void Display(const AppData::Window::AppModelWindow& window, std::shared_ptr<IDocumentHost> host) override;
    void DisplayById(const AppData::Window::AppModelWindow& window, QUuid docId) override;
    Shared::Types::Async::SharedTask<void> ShowDocBuilder(const AppData::Window::AppModelWindow& window) override;

private:
    std::shared_ptr<Scope> ScopeOf(const AppData::Window::AppModelWindow& window) const;

    struct Entry
    {
        std::weak_ptr<AppData::Window::AppModelWindow> Window;
        std::weak_ptr<Scope> WindowScope;
    };
    mutable std::mutex _lock;
    std::vector<Entry> _entries;
};

} // namespace Kestrova::Services::AppLaunch
