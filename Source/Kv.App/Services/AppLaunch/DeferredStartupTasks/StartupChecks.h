#pragma once

#include "Kv.App/Services/AppLaunch/DeferredStartupTaskManager.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::Services {
class IDialogService;
class IMetricsService;
class IOperatingSystemInfo;
class IPackageService;
class IUIThreadService;
class IWorkspaceService;
}

namespace Kestrova::Services::AppLaunch {

class IStoreServices;

// Moves the old single author setting into the first and last names.
class SettingsUpgradeAuthorSettingToFirstAndLastName final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("settingsController").
    explicit SettingsUpgradeAuthorSettingToFirstAndLastName(std::shared_ptr<AppData::Settings::AppSettings> settingsController);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _settingsController;
};

// Reports a previous run that never quit cleanly, then marks this run as
// not yet quit: the quit marks it clean again.
class CheckForPreviousCrash final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("settings", "metricsService").
    CheckForPreviousCrash(std::shared_ptr<AppData::Settings::AppSettings> settings,
                          std::shared_ptr<IMetricsService> metricsService);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<IMetricsService> _metricsService;
};

// Asks the store to send its notifications here; the answer is not read.
class RegisterForPushNotifications final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("storeServices").
    explicit RegisterForPushNotifications(std::shared_ptr<IStoreServices> storeServices);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<IStoreServices> _storeServices;
};

// Metrics are on only when the store's experiment says so.
class ConfigureApplicationMetricsFeatureFlag final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("metricsService", "storeServices").
    ConfigureApplicationMetricsFeatureFlag(std::shared_ptr<IMetricsService> metricsService,
                                           std::shared_ptr<IStoreServices> storeServices, QString projectId);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<IMetricsService> _metricsService;
    std::shared_ptr<IStoreServices> _storeServices;
    QString _projectId;
};

// The campaign's end date from the store's experiment, when it sends one.
class ConfigureCampaignFeatureFlags final : public IDeferredStartupTask
{
public:
    using SetCampaignEndDate = std::function<void(const QDateTime& localEndDate)>;
    // Throws ArgumentNullException ("storeServices", "setCampaignEndDate").
    ConfigureCampaignFeatureFlags(std::shared_ptr<IStoreServices> storeServices, QString projectId,
                                  SetCampaignEndDate setCampaignEndDate);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<IStoreServices> _storeServices;
    QString _projectId;
    SetCampaignEndDate _setCampaignEndDate;
};

// The start asked for the document builder: the workspace shows it.
class ShowDocBuilder final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("workspaceService", "uiThreadService").
    ShowDocBuilder(std::shared_ptr<IWorkspaceService> workspaceService, std::shared_ptr<IUIThreadService> uiThreadService);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<IWorkspaceService> _workspaceService;
    std::shared_ptr<IUIThreadService> _uiThreadService;
};

// Tells the user of an update the store marks as mandatory, once per
// version unless they chose to skip it.
class CheckForMandatoryUpdates final : public IDeferredStartupTask
{
public:
    // Throws ArgumentNullException ("settings", "packageService",
    // "dialogService", "osInfo", "storeServices").
    CheckForMandatoryUpdates(std::shared_ptr<AppData::Settings::AppSettings> settings,
                             std::shared_ptr<IPackageService> packageService,
                             std::shared_ptr<IDialogService> dialogService, std::shared_ptr<IOperatingSystemInfo> osInfo,
                             std::shared_ptr<IStoreServices> storeServices);
    Shared::Types::Async::SharedTask<void> Run() override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> _settings;
    std::shared_ptr<IPackageService> _packageService;
    std::shared_ptr<IDialogService> _dialogService;
    std::shared_ptr<IOperatingSystemInfo> _osInfo;
    std::shared_ptr<IStoreServices> _storeServices;
};

} // namespace Kestrova::Services::AppLaunch
