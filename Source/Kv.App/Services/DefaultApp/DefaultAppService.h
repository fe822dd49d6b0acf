#pragma once

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include <chrono>

namespace Kestrova::AppData {
class IAppModelApp;
}

namespace Kestrova::Services {

class ICampaign;

// The make-default screen: true when the user chose to make this application
// the default PDF viewer.
class IMakeDefaultAppPrompt
{
public:
    virtual ~IMakeDefaultAppPrompt() = default;

    virtual QCoro::Task<bool> Show(QString currentDefaultApplication) = 0;
};

// Offers to make this application the default PDF viewer; on the user's
// confirmation it tells xdg-mime.
class DefaultAppService final : public IDefaultAppService
{
public:
    // Throws ArgumentNullException naming a null dependency.
    DefaultAppService(std::shared_ptr<AppData::IAppModelApp> appModel,
                      std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                      std::shared_ptr<IMakeDefaultAppPrompt> prompt, QString desktopId,
                      QString xdgMimeProgram = QStringLiteral("xdg-mime"));

    // Does nothing while a prompt is open or when this is already the default.
    QCoro::Task<void> PromptMakeAppDefault() override;

    // Told of each prompt shown; optional.
    void SetCampaign(std::shared_ptr<ICampaign> value) { _campaign = std::move(value); }

private:
    QCoro::Task<void> RunPrompt();
    QCoro::Task<bool> MakeDefault() const;

    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<IMakeDefaultAppPrompt> _prompt;
    QString _desktopId;
    QString _xdgMimeProgram;
    std::shared_ptr<ICampaign> _campaign;
};

} // namespace Kestrova::Services
