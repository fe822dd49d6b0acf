/*
 * Keeps the application's state root in one atomic shared pointer, which Initialise fills and
 * Instance hands out, and makes sure a root is built with all four of its parts.
 */
#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <atomic>

namespace Kestrova::AppData {

using Shared::Diagnostics::ArgumentNullException;

namespace {

// Read from any thread, written once at launch.
std::atomic<std::shared_ptr<AppModelInstance>>& Root()
{
    // A local static is built on first use, so no start-up order between source files matters.
    static std::atomic<std::shared_ptr<AppModelInstance>> root;
    return root;
}

} // namespace

AppModelInstance::AppModelInstance(std::shared_ptr<IAppModelApp> appModelApp, std::shared_ptr<IToolsState> tools,
                                   std::shared_ptr<User::AppUserState> userState,
                                   std::shared_ptr<Window::AppModelWindows> windows)
    : _app(std::move(appModelApp)), _tools(std::move(tools)), _user(std::move(userState)), _windows(std::move(windows))
{
    // The members are tested because the parameters have already been moved from.
    if (!_app)
        throw ArgumentNullException(QStringLiteral("appModelApp"));
    if (!_tools)
        throw ArgumentNullException(QStringLiteral("tools"));
    if (!_user)
        throw ArgumentNullException(QStringLiteral("userState"));
    if (!_windows)
        throw ArgumentNullException(QStringLiteral("windows"));
}

void AppModel::Initialise(std::shared_ptr<AppModelInstance> appModelInstance)
{
    if (!appModelInstance)
        throw ArgumentNullException(QStringLiteral("appModelInstance"));
    // A later call swaps the root; callers still holding the earlier one keep it alive.
    Root().store(std::move(appModelInstance));
}

std::shared_ptr<AppModelInstance> AppModel::Instance()
{
    return Root().load();
}

} // namespace Kestrova::AppData
