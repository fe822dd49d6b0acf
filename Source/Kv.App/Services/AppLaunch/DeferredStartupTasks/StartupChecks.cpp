/*
 * Small start-up tasks that each pass one request to a service or act on one stored or downloaded
 * value. Constructors refuse null dependencies through Required, and each Run does its work once
 * per call. No Run catches exceptions, so a failure goes to the start-up manager. The crash check
 * and the update check carry state from one start to the next through AppSettings; the two
 * feature-flag tasks read a variation from the store services and apply it.
 */
#include "Kv.App/Services/AppLaunch/DeferredStartupTasks/StartupChecks.h"

#include "Kv.App/Services/AppLaunch/StoreServices.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/IWorkspaceService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/IPackageService.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QTimeZone>

namespace Kestrova::Services::AppLaunch {

namespace {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

// Takes and returns the value so that it can sit in a member initialiser list. It works for shared
// pointers and std::function alike, since both convert to false when empty.
template <typename T>
T Required(T value, const char* name)
{
    if (!value)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return value;
}

// A free coroutine rather than a coroutine lambda: its frame owns the workspace pointer, so it
// does not depend on the closure in Run outliving the await.
SharedTask<void> ShowDocBuilderOn(std::shared_ptr<IWorkspaceService> workspace)
{
    auto showing = workspace->ShowDocBuilder();
    co_await std::move(showing);
}

} // namespace

ShowDocBuilder::ShowDocBuilder(std::shared_ptr<IWorkspaceService> workspaceService,
                               std::shared_ptr<IUIThreadService> uiThreadService)
    : _workspaceService(Required(std::move(workspaceService), "workspaceService"))
    , _uiThreadService(Required(std::move(uiThreadService), "uiThreadService"))
{
}

SharedTask<void> ShowDocBuilder::Run()
{
    auto workspace = _workspaceService;
    // The lambda holds the workspace service itself and not this task. Naming AsyncAction makes it
    // plain that the callable returns a task and is not a simple void action.
    auto showing = _uiThreadService->InvokeAsync(
        IUIThreadService::AsyncAction([workspace] { return ShowDocBuilderOn(workspace); }));
    co_await std::move(showing);
}

SettingsUpgradeAuthorSettingToFirstAndLastName::SettingsUpgradeAuthorSettingToFirstAndLastName(
    std::shared_ptr<AppData::Settings::AppSettings> settingsController)
    : _settingsController(Required(std::move(settingsController), "settingsController"))
{
}

SharedTask<void> SettingsUpgradeAuthorSettingToFirstAndLastName::Run()
{
    _settingsController->DoDeferredStartupTasks();
    co_return;
}

CheckForPreviousCrash::CheckForPreviousCrash(std::shared_ptr<AppData::Settings::AppSettings> settings,
                                             std::shared_ptr<IMetricsService> metricsService)
    : _settings(Required(std::move(settings), "settings"))
    , _metricsService(Required(std::move(metricsService), "metricsService"))
{
}

SharedTask<void> CheckForPreviousCrash::Run()
{
    namespace Keys = AppData::Settings::Keys;
    // Only a stored false counts as a crash. On a first start there is no value, an empty optional
    // differs from false, and the else branch runs.
    if (_settings->Get(Keys::AppShutdownSuccess) == std::optional<bool>(false)) {
        Logger::AsCritical(QStringLiteral("Application crash detected")).Write();
        _metricsService->OnAppCrash();
    } else {
        // After either branch the setting is false for the rest of the run. Unless something
        // writes true before the application ends, the next start finds false and reports a crash.
        _settings->Set(Keys::AppShutdownSuccess, std::optional<bool>(false));
    }
    co_return;
}

RegisterForPushNotifications::RegisterForPushNotifications(std::shared_ptr<IStoreServices> storeServices)
    : _storeServices(Required(std::move(storeServices), "storeServices"))
{
}

SharedTask<void> RegisterForPushNotifications::Run()
{
    auto registering = _storeServices->RegisterNotificationChannel();
    co_await std::move(registering);
}

ConfigureApplicationMetricsFeatureFlag::ConfigureApplicationMetricsFeatureFlag(
    std::shared_ptr<IMetricsService> metricsService, std::shared_ptr<IStoreServices> storeServices, QString projectId)
    : _metricsService(Required(std::move(metricsService), "metricsService"))
    , _storeServices(Required(std::move(storeServices), "storeServices"))
    , _projectId(std::move(projectId))
{
}

SharedTask<void> ConfigureApplicationMetricsFeatureFlag::Run()
{
    auto asking = _storeServices->GetRefreshedVariation(_projectId);
    const StoreExperimentVariation variation = co_await std::move(asking);
    if (variation.ErrorCode == 0) {
        // A variation without this entry reads as false, so metrics are switched on only by an
        // explicit value.
        const bool enabled = variation.Values.value(QStringLiteral("MetricsEnabled")).toBool();
        _metricsService->SetEnabled(enabled);
        Logger::AsInformation(QStringLiteral("Metrics are ") + (enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                              + QStringLiteral(" (via Store Services)"))
            .WithProperty(QStringLiteral("Metrics"), enabled)
            .Write();
    } else {
        // Set explicitly rather than left alone, so a failed request also turns off metrics that
        // were enabled before.
        _metricsService->SetEnabled(false);
        Logger::AsInformation(
            QStringLiteral("StoreServicesExperimentVariation.GetRefreshedVariationAsync returned %1, so disabling metrics by default")
                .arg(variation.ErrorCode))
            .Write();
    }
}

ConfigureCampaignFeatureFlags::ConfigureCampaignFeatureFlags(std::shared_ptr<IStoreServices> storeServices,
                                                             QString projectId, SetCampaignEndDate setCampaignEndDate)
    : _storeServices(Required(std::move(storeServices), "storeServices"))
    , _projectId(std::move(projectId))
    , _setCampaignEndDate(Required(std::move(setCampaignEndDate), "setCampaignEndDate"))
{
}

SharedTask<void> ConfigureCampaignFeatureFlags::Run()
{
    auto asking = _storeServices->GetRefreshedVariation(_projectId);
    const StoreExperimentVariation variation = co_await std::move(asking);
    // This and the next two exits leave the campaign date as it was; the setter is called only
    // with a date that parsed in full.
    if (variation.ErrorCode != 0)
        co_return;
    const QString text = variation.Values.value(QStringLiteral("CampaignEndDate")).toString();
    if (text.trimmed().isEmpty())
        co_return;
    QDate date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    // The length test holds the text to exactly eight characters. "20300105" passes, "20300230" is
    // no real date, and " 20300105" with its leading space is nine characters long and refused.
    if (!date.isValid() || text.size() != 8)
        co_return;
    // The date means midnight UTC, shown as local time. "20300105" becomes 5 January 02:00 at two
    // hours ahead of UTC, but 4 January 19:00 at five hours behind, so the local day can differ
    // from the text.
    const QDateTime endDate = QDateTime(date, QTime(0, 0), QTimeZone::utc()).toLocalTime();
    _setCampaignEndDate(endDate);
    Logger::AsInformation(QStringLiteral("CampaignEndDate set to %1 (via Store Services)").arg(endDate.toString(Qt::ISODate)))
        .WithProperty(QStringLiteral("CampaignEndDate"), endDate.toString(Qt::ISODate))
        .Write();
}

CheckForMandatoryUpdates::CheckForMandatoryUpdates(std::shared_ptr<AppData::Settings::AppSettings> settings,
                                                   std::shared_ptr<IPackageService> packageService,
                                                   std::shared_ptr<IDialogService> dialogService,
                                                   std::shared_ptr<IOperatingSystemInfo> osInfo,
                                                   std::shared_ptr<IStoreServices> storeServices)
    : _settings(Required(std::move(settings), "settings"))
    , _packageService(Required(std::move(packageService), "packageService"))
    , _dialogService(Required(std::move(dialogService), "dialogService"))
    , _osInfo(Required(std::move(osInfo), "osInfo"))
    , _storeServices(Required(std::move(storeServices), "storeServices"))
{
}

SharedTask<void> CheckForMandatoryUpdates::Run()
{
    using Shared::Services::Localization::Localizer;
    // Without a connection the store is not asked and no dialog appears; the check is simply made
    // again at the next start.
    if (!_osInfo->HasInternetConnection())
        co_return;
    auto asking = _storeServices->GetMandatoryUpdateVersion();
    const std::optional<QVersionNumber> mandatory = co_await std::move(asking);
    // The empty optional must be tested first, as the other two tests dereference it. Versions
    // compare number by number, not as text: with 2.9.0 running, a mandatory 2.10.0 goes on to the
    // prompt, while 2.9.0 or 2.8.5 ends here.
    if (!mandatory || mandatory->isNull() || *mandatory <= _packageService->AppVersion())
        co_return;
    const QString mandatoryText = mandatory->toString();
    if (const std::optional<QString> skipped = _settings->MandatoryUpdateSkipVersion()) {
        const QVersionNumber skip = QVersionNumber::fromString(*skipped);
        // A skip covers the chosen version and those below it: after skipping 2.10.0 the user is
        // asked again only for something higher, such as 2.11.0. Stored text that does not parse
        // gives a null version and is ignored, so the user is asked.
        if (!skip.isNull() && skip >= *mandatory) {
            Logger::AsInformation(
                QStringLiteral("Skipping mandatory update notification as user has chosen to skip this version."))
                .WithProperty(QStringLiteral("MandatoryUpdateVersion"), mandatoryText)
                .WithProperty(QStringLiteral("MandatoryUpdateSkipVersion"), *skipped)
                .Write();
            co_return;
        }
    }
    auto confirming = _dialogService->Show2ButtonConfirmation(
        Localizer::Localize(QStringLiteral("UpdateRequiredTitle")),
        Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("UpdateRequiredMessage"), mandatoryText),
        Localizer::Localize(QStringLiteral("OK")), Localizer::Localize(QStringLiteral("SkipThisTime")));
    const bool update = co_await std::move(confirming);
    // Accepting stores nothing and starts no update here, so the question returns at later starts
    // until the running version has caught up.
    if (update)
        co_return;
    Logger::AsInformation(QStringLiteral("User has chosen to skip mandatory update version."))
        .WithProperty(QStringLiteral("MandatoryUpdateVersion"), mandatoryText)
        .Write();
    // Saved in the same text form that fromString reads back above, which is what silences this
    // version at the next start.
    _settings->SetMandatoryUpdateSkipVersion(mandatoryText);
}

} // namespace Kestrova::Services::AppLaunch
