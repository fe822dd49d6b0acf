#pragma once

#include "Kv.App/Services/DiagnosticService.h"
#include "Kv.App/Views/Diagnostics/DiagnosticShell.h"

#include <QQmlEngine>

#include <functional>
#include <memory>

namespace Kestrova::Views::Diagnostics {

// Opens the diagnostics shell in a window of its own. A developer build
// installs it at start; the window's scope ends when the window closes.
class DiagnosticWindowHost
{
public:
    // restart starts the application again with no arguments (the engine
    // switch of the settings page asks for it).
    static void Install(QQmlEngine& engine, std::function<void()> restart = {});
    static void Uninstall();

    // The shell's pages over the services of scope.
    static DiagnosticShellFactories PageFactories(
        QQmlEngine& engine, const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& scope,
        std::function<void()> restart = {});

    // The window over a new shell; what Install hands the service.
    static std::unique_ptr<Services::IDiagnosticWindow> CreateWindow(
        QQmlEngine& engine, const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& scope,
        std::function<void()> restart = {});
};

} // namespace Kestrova::Views::Diagnostics
