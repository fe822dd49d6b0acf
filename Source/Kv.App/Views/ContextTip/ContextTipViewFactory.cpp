/*
 * Decides whether a requested tip may show and builds its view, or returns null. The hyperlink tip
 * is checked against the settings, first the dismissed flag and the count, then the time since the
 * last showing; a tip that passes updates the count and the time before its view is made. The
 * other types keep no count here. Now() supplies the time for the interval.
 */
#include "Kv.App/Views/ContextTip/ContextTipViewFactory.h"

#include "Kv.App/Views/ContextTip/AddHyperlinks/AddHyperlinksView.h"
#include "Kv.App/Views/ContextTip/HyperlinkArea/HyperlinkAreaView.h"
#include "Kv.App/Views/ContextTip/TicketSubmisson/TicketSubmissonSuccess.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

namespace Kestrova::Views::ContextTip {

using AppData::UI::ContextTipType;
namespace Keys = AppData::Settings::Keys;

QDateTime ContextTipViewFactory::Now()
{
    using Shared::Types::Async::TimeSource;
    const auto current = TimeSource::Current();
    if (current == TimeSource::System())
        return QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc());
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(current->Now().time_since_epoch());
    static const QDateTime virtualDay(QDate(2024, 1, 1), QTime(9, 0), Qt::OffsetFromUTC, 0);
    // A source reading of 90,000 ms gives 09:01:30 on the fixed day.
    return virtualDay.addMSecs(since.count());
}

std::shared_ptr<IContextTipView> ContextTipViewFactory::Create(
    const std::shared_ptr<AppData::Settings::AppSettings>& appSettings,
    const std::shared_ptr<AppData::UI::AppModelUI>& appModelUI,
    const std::shared_ptr<Services::IAnalytics>& analyticsService, ContextTipType type)
{
    switch (type) {
    case ContextTipType::HyperLink: {
        if (appSettings->Get(Keys::HasDismissedContextTipHyperlink)
            || appSettings->Get(Keys::ContextTipHyperLinkFeatureSeenCount) >= HyperLinkMaximumShows)
            return nullptr;
        const QDateTime now = Now();
        // A missing or invalid time counts as never shown and skips the interval check.
        if (const auto lastSeen = appSettings->Get(Keys::ContextTipHyperLinkFeatureLastSeen);
            lastSeen && lastSeen->isValid()) {
            // A gap of 84,600,000 ms gives 23.5 hours, which is declined; exactly 24 passes. A
            // stored time in the future gives a negative number and is declined too.
            const double hours = static_cast<double>(lastSeen->msecsTo(now)) / 3'600'000.0;
            if (hours < HyperLinkHoursApart) {
                // The screen state names the tip that shows, so it goes back to None when this one
                // is held back.
                if (appModelUI)
                    appModelUI->Screen()->SetActiveContextTip(ContextTipType::None);
                return nullptr;
            }
        }
        appSettings->Set(Keys::ContextTipHyperLinkFeatureLastSeen, std::optional<QDateTime>(now));
        // Counts 0, 1 and 2 become 1, 2 and 3, and at 3 the check above declines. This is recorded
        // before the view exists, so a face that fails to load still uses up a showing.
        appSettings->Set(Keys::ContextTipHyperLinkFeatureSeenCount,
                         appSettings->Get(Keys::ContextTipHyperLinkFeatureSeenCount) + 1);
        if (analyticsService)
            analyticsService->TrackEvent(Enumerations::AnalyticsCategory::Onboarding,
                                         QStringLiteral("ContextTipHyperlinkTool.Viewed"), std::nullopt);
        return std::make_shared<AddHyperlinksView>(appModelUI, appSettings);
    }
    case ContextTipType::HyperLinkArea:
        if (appSettings->Get(Keys::HasDismissedContextTipHyperlinkArea))
            return nullptr;
        return std::make_shared<HyperlinkAreaView>(appModelUI, appSettings);
    case ContextTipType::TicketSubmitted:
        return std::make_shared<TicketSubmissonSuccess>(appModelUI);
    case ContextTipType::None:
    default:
        return nullptr;
    }
}

} // namespace Kestrova::Views::ContextTip
