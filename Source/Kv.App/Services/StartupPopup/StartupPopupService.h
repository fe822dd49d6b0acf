#pragma once

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QCoroTask>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services {

// The signed-in user's cloud session: views about to use the cloud call
// EnsureValidSession first.
class ISessionExpiredService
{
public:
    virtual ~ISessionExpiredService() = default;

    // Asks the user to sign in again, sign out or go on; true when the
    // caller may go on with the cloud.
    virtual Shared::Types::Async::SharedTask<bool> EnsureValidSession() = 0;
    virtual bool IsSessionExpired() = 0;
};

class IDefaultAppService
{
public:
    virtual ~IDefaultAppService() = default;

    virtual QCoro::Task<void> PromptMakeAppDefault() = 0;
};

class IWhatsNewService
{
public:
    virtual ~IWhatsNewService() = default;

    virtual void ShowWhatsNew() = 0;
};

// What the user is shown once the workspace is up: an expired session, every
// third start the make-default reminder, else what's new.
class StartupPopupService
{
public:
    // Throws ArgumentNullException naming a null dependency.
    StartupPopupService(std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                        std::shared_ptr<IDefaultAppService> defaultAppService,
                        std::shared_ptr<IWhatsNewService> whatsNewService,
                        std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                        std::shared_ptr<ISessionExpiredService> sessionExpiredService);

    // On the UI thread.
    QCoro::Task<void> ShowStartupPopup();

private:
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<IDefaultAppService> _defaultAppService;
    std::shared_ptr<IWhatsNewService> _whatsNewService;
    std::shared_ptr<IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<ISessionExpiredService> _sessionExpiredService;
};

} // namespace Kestrova::Services
