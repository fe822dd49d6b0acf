#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QUuid>

#include <memory>

namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class IDocumentHost;
}

namespace Kestrova::Services::AppLaunch {

class IAppActivationWindowedService;

// What an activation needs of a window it picked: its own activation
// service, bringing it forward, showing one of its tabs and its document
// builder.
class IActivationWindows
{
public:
    virtual ~IActivationWindows() = default;

    // None for a window whose scope is gone.
    virtual std::shared_ptr<IAppActivationWindowedService>
    ActivationServiceOf(const AppData::Window::AppModelWindow& window) const = 0;
    virtual Shared::Types::Async::SharedTask<void> Show(const AppData::Window::AppModelWindow& window) = 0;
    virtual void Display(const AppData::Window::AppModelWindow& window, std::shared_ptr<IDocumentHost> host) = 0;
    virtual void DisplayById(const AppData::Window::AppModelWindow& window, QUuid docId) = 0;
    virtual Shared::Types::Async::SharedTask<void> ShowDocBuilder(const AppData::Window::AppModelWindow& window) = 0;
};

} // namespace Kestrova::Services::AppLaunch
