#pragma once

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"

#include <QCoroTask>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services {

// The signed-in user's cloud session, as start-up sees it.
class ISessionExpiredService
{
public:
    virtual ~ISessionExpiredService() = default;

    virtual bool IsSessionExpired() = 0;
    // Asks the user to sign in again, sign out or go on.
    virtual QCoro::Task<void> EnsureValidSession() = 0;
};

// No cloud session in this build: it never expires.
class NullSessionExpiredService final : public ISessionExpiredService
{
public:
    bool IsSessionExpired() override { return false; }
    QCoro::Task<void> EnsureValidSession() override { co_return; }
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
