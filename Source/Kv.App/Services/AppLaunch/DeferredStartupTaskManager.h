#pragma once

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>

#include <memory>
#include <typeindex>
#include <vector>

namespace Kestrova::Services::AppLaunch {

// Work the application needs soon after start, but not before the first
// window shows its workspace.
class IDeferredStartupTask
{
public:
    virtual ~IDeferredStartupTask() = default;
    virtual Shared::Types::Async::SharedTask<void> Run() = 0;
};

class IDeferredStartupTaskManager
{
public:
    virtual ~IDeferredStartupTaskManager() = default;

    // After each task that completed; names the task's class.
    Shared::Types::Framework::Event<std::type_index> FinishedProcessingTask;
    // Once a run has ended, whatever its tasks did.
    Shared::Types::Framework::Event<> FinishedProcessingAllTasks;

    virtual void RegisterDeferredTask(std::shared_ptr<IDeferredStartupTask> backgroundTask) = 0;
};

// Runs the registered tasks one after another on the thread pool, 1.0 s
// after the application reports that start-up is complete. A failing task is
// logged and skipped; a task that never completes holds up the rest.
class DeferredStartupTaskManager final : public IDeferredStartupTaskManager,
                                         public std::enable_shared_from_this<DeferredStartupTaskManager>
{
public:
    // Throws ArgumentNullException naming "appModelApp".
    explicit DeferredStartupTaskManager(std::shared_ptr<AppData::IAppModelApp> appModelApp, bool isDelayForUI = true);

    void RegisterDeferredTask(std::shared_ptr<IDeferredStartupTask> backgroundTask) override;

    // The latest run, or an invalid task before the first.
    Shared::Types::Async::SharedTask<void> LastRun() const { return _lastRun; }

    // A task's class name without its namespace, as the log shows it.
    static QString ClassName(const std::type_index& type);

private:
    Shared::Types::Async::SharedTask<void> DoProcessDeferredTasks();

    std::shared_ptr<AppData::IAppModelApp> _appModelApp;
    std::vector<std::shared_ptr<IDeferredStartupTask>> _deferredTasks;
    bool _isDelayForUI;
    Shared::Types::Async::SharedTask<void> _lastRun;
    Shared::Types::Framework::EventConnection _propertyChanged;
};

// The deferred start-up tasks, in the order they run.
enum class DeferredStartupTaskRow {
    InitialiseLocalFirstDocument,
    SettingsUpgradeAuthorSettingToFirstAndLastName,
    LoginCloudServices,
    InitialiseCloudFirstDocument,
    InitialiseAllDocumentHosts,
    ShowDocBuilder,
    GetCloudConfig,
    CleanUpFiles,
    GetLatestTermsAndConditions,
    RegisterForPushNotifications,
    ConfigureApplicationMetricsFeatureFlag,
    ConfigureCampaignFeatureFlags,
    GetLatestWhatsNew,
    TriggerStartupPopupService,
    CheckForMandatoryUpdates,
    CheckForPreviousCrash,
};

// What decides which of them a start registers.
struct DeferredStartupConditions
{
    // The tab shown last is still there (never with the document builder).
    bool HasFirstDocument = false;
    bool IsFirstDocumentCloud = false;
    bool IsStoreAndShareAvailable = false;
    bool ShowDocBuilder = false;
    Enumerations::DistributionChannelType DistributionChannel = Enumerations::DistributionChannelType::Store;
    bool IsWindowsStoreAvailable = false;
};

// The rows a start registers, in order: a local first document before
// anything else, a cloud one after the sign-in; the store's and the release
// notes' rows outside the enterprise channel only.
std::vector<DeferredStartupTaskRow> DeferredStartupTaskRows(const DeferredStartupConditions& conditions);

// Work that must run when the application is put away.
class IAppSuspendingTask
{
public:
    virtual ~IAppSuspendingTask() = default;
    virtual Shared::Types::Async::SharedTask<void> Run() = 0;
};

class IAppSuspendingTasksManager
{
public:
    virtual ~IAppSuspendingTasksManager() = default;
    virtual void RegisterTask(std::shared_ptr<IAppSuspendingTask> suspendingTask) = 0;
    // Never fails: any failure is logged once.
    virtual Shared::Types::Async::SharedTask<void> RunSuspendingTasks() = 0;
};

class AppSuspendingTasksManager final : public IAppSuspendingTasksManager
{
public:
    // Throws ArgumentNullException naming "suspendingTask".
    void RegisterTask(std::shared_ptr<IAppSuspendingTask> suspendingTask) override;
    Shared::Types::Async::SharedTask<void> RunSuspendingTasks() override;

private:
    std::vector<std::shared_ptr<IAppSuspendingTask>> _suspendingTasks;
};

} // namespace Kestrova::Services::AppLaunch
