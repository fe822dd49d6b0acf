/*
 * Times the launch container's window scope: what it costs to open one and what a repeated lookup
 * costs once it is open. The first benchmark opens, fills and disposes a scope inside the timed
 * loop, so every pass starts with an empty one; the second keeps a single scope for the whole run.
 * Both switch Qt to its test paths before they build the container, and building it is not timed.
 */
#include "Kv.App/Services/AppLaunch/AppContainer.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDiagnosticService.h"
#include "Kv.App/Services/IIocInstanceRegistrationService.h"
#include "Kv.App/Services/IToolbarOperationService.h"

#include "Kv.Shared.Diagnostics/Logging/ILogger.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace container_benchmark {

namespace {

using namespace Kestrova::Services;
using namespace Kestrova::Shared::Services::DependencyInjection;

// A window opens: its scope, then the window-scope services of the launch.
void ResolveWindowScopeServices(benchmark::State& state)
{
    // Test mode points the standard locations away from the user's own folders, and has to be on
    // before a service asks for one.
    QStandardPaths::setTestModeEnabled(true);
    const AppLaunch::AppContainer app;
    for (auto _ : state) {
        const auto window = app.Container()->OpenScope(ContainerScope::Window);
        benchmark::DoNotOptimize(window->Resolve<IIocInstanceRegistrationService>());
        benchmark::DoNotOptimize(window->Resolve<IDiagnosticService>());
        benchmark::DoNotOptimize(window->Resolve<IToolbarOperationService>());
        benchmark::DoNotOptimize(window->Resolve<IAppContext>());
        benchmark::DoNotOptimize(window->Resolve<Kestrova::Shared::Diagnostics::Logging::ILogger>());
        // This one is looked up by key as well as by type.
        benchmark::DoNotOptimize(
            window->Resolve<Kestrova::Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>>(
                ServiceKeys::DocumentHosts));
        // Disposing is part of the measured pass.
        window->Dispose();
    }
}
BENCHMARK(ResolveWindowScopeServices);

// Resolving what a window holds already: the per-call cost of a lookup.
void ResolveWindowServiceAgain(benchmark::State& state)
{
    QStandardPaths::setTestModeEnabled(true);
    const AppLaunch::AppContainer app;
    const auto window = app.Container()->OpenScope(ContainerScope::Window);
    for (auto _ : state)
        benchmark::DoNotOptimize(window->Resolve<IAppContext>());
}
BENCHMARK(ResolveWindowServiceAgain);

} // namespace

} // namespace container_benchmark
