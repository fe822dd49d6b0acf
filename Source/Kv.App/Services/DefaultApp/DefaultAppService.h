#pragma once

#include "Kv.App/Services/Contracts/IOperatingSystemInfo.h"
#include "Kv.App/Services/StartupPopup/StartupPopupService.h"

#include <memory>

namespace Kestrova::AppData {
class IAppModelApp;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Services {

class ICampaign;
class IAnalytics;

// Offers to make this application the default PDF application: the
// make-default modal, whose Yes tells the system and which closes itself
// once the choice took.
class IDefaultApplicationSelector;

class DefaultAppService final : public IDefaultAppService
{
public:
    static inline const QString PdfFileType = QStringLiteral(".pdf");

    // Throws ArgumentNullException naming a null dependency.
    DefaultAppService(std::shared_ptr<AppData::IAppModelApp> appModel,
                      std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                      std::shared_ptr<Modal::IModalService> modalService,
                      std::shared_ptr<IDefaultApplicationSelector> selector,
                      std::shared_ptr<ICampaign> campaign = nullptr,
                      std::shared_ptr<IAnalytics> analytics = nullptr);

    // Does nothing while the modal is open, when this is already the
    // default or when the system could not make it so (no desktop file);
    // completes when the modal closes. Each offer shown is reported to the
    // campaign, when there is one, with the viewer that is the default now.
    QCoro::Task<void> PromptMakeAppDefault() override;

private:
    QCoro::Task<void> RunPrompt();

    std::shared_ptr<AppData::IAppModelApp> _appModel;
    std::shared_ptr<IOperatingSystemInfo> _operatingSystemInfo;
    std::shared_ptr<Modal::IModalService> _modalService;
    std::shared_ptr<IDefaultApplicationSelector> _selector;
    std::shared_ptr<ICampaign> _campaign;
    std::shared_ptr<IAnalytics> _analytics;
};

} // namespace Kestrova::Services
