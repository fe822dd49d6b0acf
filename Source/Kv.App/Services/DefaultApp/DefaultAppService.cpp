/*
 * Decides whether to offer the make-default modal, reports the offer and shows it.
 * PromptMakeAppDefault turns a call away while the app model's selecting flag is set; otherwise
 * RunPrompt checks that the offer makes sense, reports it, and holds that flag for as long as the
 * modal is showing. The flag lives in the app model, not here, so it is shared with whatever else
 * uses that model.
 */
#include "Kv.App/Services/DefaultApp/DefaultAppService.h"

#include "Kv.App/Services/DefaultApp/XdgMimeDefaultApplication.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;

DefaultAppService::DefaultAppService(std::shared_ptr<AppData::IAppModelApp> appModel,
                                     std::shared_ptr<IOperatingSystemInfo> operatingSystemInfo,
                                     std::shared_ptr<Modal::IModalService> modalService,
                                     std::shared_ptr<IDefaultApplicationSelector> selector,
                                     std::shared_ptr<ICampaign> campaign,
                                     std::shared_ptr<IAnalytics> analytics)
    : _appModel(std::move(appModel)), _operatingSystemInfo(std::move(operatingSystemInfo)),
      _modalService(std::move(modalService)), _selector(std::move(selector)), _campaign(std::move(campaign)),
      _analytics(std::move(analytics))
{
    // These four are used without a further test later on. The campaign and the analytics may be
    // null and are tested before each use.
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_operatingSystemInfo, "operatingSystemInfo");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_selector, "selector");
}

QCoro::Task<void> DefaultAppService::PromptMakeAppDefault()
{
    if (_appModel->IsSelectingDefaultApplication())
        co_return;
    co_await RunPrompt();
}

// The selector is asked first because its answer is immediate; the awaited query for the current
// default runs only when a change is possible.
QCoro::Task<void> DefaultAppService::RunPrompt()
{
    // A Yes that could not work is not offered.
    if (!_selector->CanMakeDefault() || co_await _operatingSystemInfo->IsKestrovaDefaultApp())
        co_return;
    // The name of the current default is looked up only when there is someone to report it to.
    if (_campaign || _analytics) {
        const QString current = co_await _operatingSystemInfo->GetDefaultPDFApplicationName();
        const QString viewed = QStringLiteral("MakeAppDefault.Viewed");
        if (_campaign)
            _campaign->TrackEventMakeAppDefaultEvent(viewed, current);
        if (_analytics)
            _analytics->TrackEvent(Enumerations::AnalyticsCategory::MakeAppDefault, viewed, current);
    }
    _appModel->SetIsSelectingDefaultApplication(true);
    // The flag is reset whatever the modal does, or later prompts would be
    // skipped until restart. The desktop has one flow: the one that watches
    // for the choice and closes itself.
    std::exception_ptr failure;
    try {
        auto showing = _modalService->ShowMakeDefaultAppViewWin11(false, PdfFileType);
        co_await std::move(showing);
    } catch (...) {
        failure = std::current_exception();
    }
    _appModel->SetIsSelectingDefaultApplication(false);
    // Rethrown only after the reset, so the caller gets the modal's failure with the flag already
    // false.
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Kestrova::Services
