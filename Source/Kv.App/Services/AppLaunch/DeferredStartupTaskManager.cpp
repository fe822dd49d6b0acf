/*
 * Runs work held back until start-up is complete, and work due at a suspend. Deferred tasks are
 * registered first and run one after another on the thread pool once the app model announces
 * "IsStartupComplete"; listeners hear of each task that completes and then of the end of the run.
 * Suspending tasks are instead started together and awaited as a group. In both cases a failing
 * task is logged and does not reach the caller. A separate function turns the start-up conditions
 * into an ordered list of rows.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/WhenAll.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>

namespace Kestrova::Services::AppLaunch {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::Delay;
using Shared::Types::Async::ResumeOnThreadPool;
using Shared::Types::Async::SharedTask;

constexpr std::chrono::milliseconds UIDelay{1000};

// Takes the pointer by value so that the coroutine frame owns the task while it is suspended.
SharedTask<void> RunOnThreadPool(std::shared_ptr<IAppSuspendingTask> task)
{
    co_await ResumeOnThreadPool();
    co_await task->Run();
}

} // namespace

DeferredStartupTaskManager::DeferredStartupTaskManager(std::shared_ptr<AppData::IAppModelApp> appModelApp,
    bool isDelayForUI)
    : _appModelApp(std::move(appModelApp))
    , _isDelayForUI(isDelayForUI)
{
    // The parameter has been moved from by now, so the member is tested.
    if (!_appModelApp)
        throw ArgumentNullException(QStringLiteral("appModelApp"));
    // The handler captures a bare this, so the subscription must not outlive the manager. It looks
    // at the property's name, not its value.
    _propertyChanged = _appModelApp->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("IsStartupComplete"))
            _lastRun = DoProcessDeferredTasks();
    });
}

// Registration order is run order. A null is accepted here and becomes a logged failure during the
// run. Do not register while a run is going through the list: growing the vector can invalidate
// its iteration.
void DeferredStartupTaskManager::RegisterDeferredTask(std::shared_ptr<IDeferredStartupTask> backgroundTask)
{
    _deferredTasks.push_back(std::move(backgroundTask));
}

// Cuts the readable type name after its last "::", so "Kestrova::Services::Foo" gives "Foo". If
// demangling fails, the raw name is used.
QString DeferredStartupTaskManager::ClassName(const std::type_index& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : type.name());
    // The demangler allocates the buffer with malloc; the QString already holds its own copy, and
    // freeing null does nothing.
    std::free(demangled);
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

SharedTask<void> DeferredStartupTaskManager::DoProcessDeferredTasks()
{
    // With nothing registered the run ends here, without raising an event or setting the completed
    // state.
    if (_deferredTasks.empty())
        co_return;
    // The run keeps the manager alive even after the container lets go of it.
    const std::shared_ptr<DeferredStartupTaskManager> self = weak_from_this().lock();
    // The delay starts with the notification, not when the pool gets to it.
    const SharedTask<void> delay = _isDelayForUI ? Delay(UIDelay) : SharedTask<void>();
    co_await ResumeOnThreadPool();

    try {
        if (delay.IsValid())
            co_await delay;
        for (const std::shared_ptr<IDeferredStartupTask>& task : _deferredTasks) {
            // Taken before the run because both the log entry and the event need it. The null test
            // comes first, since typeid(*task) would dereference the pointer.
            const std::type_index type = task ? std::type_index(typeid(*task)) : std::type_index(typeid(nullptr));
            bool completed = false;
            try {
                if (!task)
                    throw ArgumentNullException(QStringLiteral("backgroundTask"));
                // The run goes on where the last task ended, which may be
                // the UI thread: each task starts on the pool.
                co_await ResumeOnThreadPool();
                co_await task->Run();
                completed = true;
            } catch (...) {
                Logger::Write(std::current_exception(), true,
                    QStringLiteral("Deferred Task '%1' failed").arg(ClassName(type)));
            }
            // Raised outside the inner try, so an exception escaping from a listener is not logged
            // as this task's failure; it would end the loop through the outer catch.
            if (completed)
                FinishedProcessingTask.Raise(type);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Deferred tasks failed"));
    }
    // Reached after failures too, so waiting code is released either way.
    FinishedProcessingAllTasks.Raise();
    _appModelApp->SetStartupDeferredTasksCompleted();
}

void AppSuspendingTasksManager::RegisterTask(std::shared_ptr<IAppSuspendingTask> suspendingTask)
{
    // Rejecting null here lets RunOnThreadPool dereference the task unchecked.
    if (!suspendingTask)
        throw ArgumentNullException(QStringLiteral("suspendingTask"));
    _suspendingTasks.push_back(std::move(suspendingTask));
}

SharedTask<void> AppSuspendingTasksManager::RunSuspendingTasks()
{
    std::vector<SharedTask<void>> running;
    running.reserve(_suspendingTasks.size());
    for (const std::shared_ptr<IAppSuspendingTask>& task : _suspendingTasks)
        running.push_back(RunOnThreadPool(task));
    try {
        co_await Shared::Types::Async::WhenAll(std::move(running));
    } catch (...) {
        Logger::AsError(QStringLiteral("Failed to wait for suspending tasks")).WithException(std::current_exception()).Write();
    }
}

// The order of the pushes is the order of the result. With every condition false and the
// Enterprise channel, four rows remain: the author setting upgrade, all document hosts, the file
// clean-up and the crash check.
std::vector<DeferredStartupTaskRow> DeferredStartupTaskRows(const DeferredStartupConditions& conditions)
{
    using Row = DeferredStartupTaskRow;
    std::vector<Row> rows;
    // The doc builder takes precedence: when it is shown, neither first-document row is added.
    const bool firstDocument = conditions.HasFirstDocument && !conditions.ShowDocBuilder;
    if (firstDocument && !conditions.IsFirstDocumentCloud)
        rows.push_back(Row::InitialiseLocalFirstDocument);
    rows.push_back(Row::SettingsUpgradeAuthorSettingToFirstAndLastName);
    if (conditions.IsStoreAndShareAvailable)
        rows.push_back(Row::LoginCloudServices);
    // A cloud document comes after the login row, when there is one, whereas a local one leads the
    // list.
    if (firstDocument && conditions.IsFirstDocumentCloud)
        rows.push_back(Row::InitialiseCloudFirstDocument);
    rows.push_back(Row::InitialiseAllDocumentHosts);
    if (conditions.ShowDocBuilder)
        rows.push_back(Row::ShowDocBuilder);
    if (conditions.IsStoreAndShareAvailable)
        rows.push_back(Row::GetCloudConfig);
    rows.push_back(Row::CleanUpFiles);
    if (conditions.DistributionChannel != Enumerations::DistributionChannelType::Enterprise) {
        for (Row row : {Row::GetLatestTermsAndConditions, Row::RegisterForPushNotifications,
                        Row::ConfigureApplicationMetricsFeatureFlag, Row::ConfigureCampaignFeatureFlags,
                        Row::GetLatestWhatsNew, Row::TriggerStartupPopupService})
            rows.push_back(row);
    }
    if (conditions.IsWindowsStoreAvailable)
        rows.push_back(Row::CheckForMandatoryUpdates);
    rows.push_back(Row::CheckForPreviousCrash);
    return rows;
}

} // namespace Kestrova::Services::AppLaunch
