#pragma once

#include <memory>

namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::AppData::Window {
class AppModelWindows;
}

namespace Kestrova::AppData {

class IAppModelApp;

// The tools part of the state model; its owner declares its members.
class IToolsState
{
public:
    virtual ~IToolsState() = default;
};

// The root of the application state model.
class AppModelInstance
{
public:
    // Throws ArgumentNullException naming "appModelApp", "tools",
    // "userState" or "windows".
    AppModelInstance(std::shared_ptr<IAppModelApp> appModelApp, std::shared_ptr<IToolsState> tools,
                     std::shared_ptr<User::AppUserState> userState, std::shared_ptr<Window::AppModelWindows> windows);

    const std::shared_ptr<IAppModelApp>& App() const { return _app; }
    const std::shared_ptr<IToolsState>& Tools() const { return _tools; }
    const std::shared_ptr<User::AppUserState>& User() const { return _user; }
    const std::shared_ptr<Window::AppModelWindows>& Windows() const { return _windows; }

private:
    std::shared_ptr<IAppModelApp> _app;
    std::shared_ptr<IToolsState> _tools;
    std::shared_ptr<User::AppUserState> _user;
    std::shared_ptr<Window::AppModelWindows> _windows;
};

// The root for code without the container; set once at launch.
class AppModel
{
public:
    // Throws ArgumentNullException ("appModelInstance").
    static void Initialise(std::shared_ptr<AppModelInstance> appModelInstance);
    // None before Initialise.
    static std::shared_ptr<AppModelInstance> Instance();
};

} // namespace Kestrova::AppData
