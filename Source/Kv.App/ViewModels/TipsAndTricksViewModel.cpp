/*
 * Picks a source of tips by date and loads one random tip from it into bindable properties. The
 * load is a coroutine that initialises the service, asks it for a tip, then publishes text, number
 * and validity flags through the setters.
 */
#include "Kv.App/ViewModels/TipsAndTricksViewModel.h"

#include "Kv.App/Services/AnnouncementTipService.h"
#include "Kv.App/Services/OnDiskTipService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova {

TipsAndTricksViewModel::TipsAndTricksViewModel(std::shared_ptr<Services::ITipService> onDiskTipService)
    : _tipService(std::move(onDiskTipService))
{
    Shared::Diagnostics::Guard::IsNotNull(_tipService, "onDiskTipService");
}

std::shared_ptr<Services::ITipService> TipsAndTricksViewModel::ChooseTipService(const QDateTime& localNow)
{
    // The comparison below is strict: 7 January 23:59:59 still gives the announcement, and
    // 00:00:00 on the 8th gives the on-disk tips.
    static const QDateTime tipsFrom(QDate(2022, 1, 8), QTime(0, 0), Qt::LocalTime);
    if (localNow.toLocalTime() < tipsFrom)
        return std::make_shared<Services::AnnouncementTipService>();
    return std::make_shared<Services::OnDiskTipService>();
}

void TipsAndTricksViewModel::LoadTipsAndTricks()
{
    Shared::Types::Async::FireAndForget(LoadTipsAndTricksAsync(), QStringLiteral("Unable to load a tip"));
}

QCoro::Task<void> TipsAndTricksViewModel::LoadTipsAndTricksAsync()
{
    co_await _tipService->Initialize();
    const Services::TipResult result = _tipService->GetRandomTip();
    SetTip(result.Tip);
    SetTipNumber(result.TipNumber);
    // The flags only ever become true.
    if (!_tip.isEmpty())
        SetIsTipValid(true);
    // A number of 0 or less leaves the flag as it was.
    if (_tipNumber > 0)
        SetIsTipNumberValid(true);
}

} // namespace Kestrova
