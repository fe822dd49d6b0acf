/*
 * Picks at most one popup for a start, once an expired session has been dealt with: the
 * make-default prompt if it is due, otherwise the release notes if there are some. The reminder
 * count, the dismissal flag and the number of notes are kept in the settings, so the outcome
 * depends on earlier calls.
 */
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using AppData::Settings::Keys::DefaultViewerReminderCount;
using AppData::Settings::Keys::HasDismissedMakeAppDefault;
using AppData::Settings::Keys::NumberOfAvailableReleaseNotes;
using Shared::Diagnostics::Guard;

namespace {

// The reminder shows when the stored count reaches this, then starts again at 0.
constexpr int32_t ReminderDueCount = 2;

} // namespace

StartupPopupService::StartupPopupService(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                                         std::shared_ptr<IDefaultAppService> defaultAppService,
                                         std::shared_ptr<IWhatsNewService> whatsNewService,
                                         std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                         std::shared_ptr<ISessionExpiredService> sessionExpiredService)
    : _appSettings(std::move(appSettings)), _defaultAppService(std::move(defaultAppService)),
      _whatsNewService(std::move(whatsNewService)), _operatingSystemInfo(std::move(operatingSystemInfo)),
      _sessionExpiredService(std::move(sessionExpiredService))
{
    // The checks read the members because the parameters have already been moved from and are null
    // by now.
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_defaultAppService, "defaultAppService");
    Guard::IsNotNull(_whatsNewService, "whatsNewService");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_sessionExpiredService, "sessionExpiredService");
}

QCoro::Task<void> StartupPopupService::ShowStartupPopup()
{
    if (_sessionExpiredService->IsSessionExpired()) {
        // The answer is not used: the popups below follow whether or not the user renewed the
        // session.
        const auto ensure = _sessionExpiredService->EnsureValidSession();
        co_await ensure;
    }

    const int32_t count = _appSettings->Get(DefaultViewerReminderCount);
    const bool isDefault = co_await _operatingSystemInfo->IsKestrovaDefaultApp();
    if (!isDefault && !_appSettings->Get(HasDismissedMakeAppDefault)) {
        // With a stored 0 the calls go 0 to 1, 1 to 2, then 2 prompts and resets. Calls made while
        // the app is the default or the reminder is dismissed leave the count alone.
        if (count == ReminderDueCount) {
            // Reset before the wait, so a prompt that fails or is cut short does not come up again
            // on the next start.
            _appSettings->Set(DefaultViewerReminderCount, 0);
            co_await _defaultAppService->PromptMakeAppDefault();
            co_return;
        }
        _appSettings->Set(DefaultViewerReminderCount, count + 1);
    }
    if (_appSettings->Get(NumberOfAvailableReleaseNotes) > 0)
        _whatsNewService->ShowWhatsNew();
}

} // namespace Kestrova::Services
