#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <algorithm>

namespace Kestrova::AppData::Window {

using Shared::Diagnostics::Logging::Logger;

std::shared_ptr<AppModelWindow> AppModelWindow::Create(const std::shared_ptr<AppModelWindows>& windows)
{
    Shared::Diagnostics::Guard::IsNotNull(windows, "windows");
    auto window = std::make_shared<AppModelWindow>(windows);
    windows->AddWindow(window);
    return window;
}

std::shared_ptr<AppModelWindow> AppModelWindow::Create(
    const std::shared_ptr<AppModelWindows>& windows,
    const std::shared_ptr<Shared::Diagnostics::Logging::ILoggerWindowContext>& loggerWindowContext)
{
    Shared::Diagnostics::Guard::IsNotNull(windows, "windows");
    Shared::Diagnostics::Guard::IsNotNull(loggerWindowContext, "loggerWindowContext");
    auto window = std::make_shared<AppModelWindow>(windows);
    loggerWindowContext->SetWindowContext(window->Id());
    windows->AddWindow(window);
    return window;
}

AppModelWindow::AppModelWindow(std::shared_ptr<AppModelWindows> windows) : _id(NextWindowId++), _windows(windows) {}

void AppModelWindow::SetDocumentHosts(std::shared_ptr<DocumentHostCollection> documentHosts)
{
    Shared::Diagnostics::Guard::IsNotNull(documentHosts, "documentHosts");
    _documentHosts = std::move(documentHosts);
}

void AppModelWindow::Dispose()
{
    if (const auto windows = _windows.lock())
        windows->RemoveWindow(shared_from_this());
}

void AppModelWindows::AddWindow(const std::shared_ptr<AppModelWindow>& window)
{
    Shared::Diagnostics::Guard::IsNotNull(window, "window");
    Logger::AsVerbose(QStringLiteral("Add window")).WithProperty(QStringLiteral("Id"), window->Id()).Write();
    _windows.push_back(window);
}

void AppModelWindows::RemoveWindow(const std::shared_ptr<AppModelWindow>& window)
{
    Logger::AsVerbose(QStringLiteral("Remove window"))
        .WithProperty(QStringLiteral("Id"), window ? window->Id() : -1)
        .Write();
    std::erase(_windows, window);
}

void AppModelWindows::OnWindowActivated(const std::shared_ptr<AppModelWindow>& window)
{
    if (std::find(_windows.begin(), _windows.end(), window) != _windows.end())
        _lastActive = window;
    WindowActivated.Raise();
}

void AppModelWindows::OnWindowUnhandledException(const std::exception_ptr& failure)
{
    UnhandledException.Raise(failure);
}

std::shared_ptr<AppModelWindow> MostRecentlyUsedWindow(const std::vector<std::shared_ptr<AppModelWindow>>& windows,
                                                       const AppModelWindows& appModelWindows)
{
    const auto last = appModelWindows.LastActiveWindow();
    if (last && std::find(windows.begin(), windows.end(), last) != windows.end())
        return last;
    return windows.empty() ? nullptr : windows.front();
}

} // namespace Kestrova::AppData::Window
