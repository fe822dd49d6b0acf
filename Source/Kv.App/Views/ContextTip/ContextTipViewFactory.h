#pragma once

#include "Kv.App/Views/ContextTip/IContextTipView.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include <QDateTime>

#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class AppModelUI;
}
namespace Kestrova::Services {
class IAnalytics;
}

namespace Kestrova::Views::ContextTip {

// Makes the tip of a type, or declines: the hyperlink tip shows at most
// three times, 24 hours apart, until dismissed for good; the area tip until
// dismissed; the ticket tip always.
class ContextTipViewFactory final
{
public:
    ContextTipViewFactory() = delete;

    static constexpr int HyperLinkMaximumShows = 3;
    static constexpr double HyperLinkHoursApart = 24;

    static std::shared_ptr<IContextTipView> Create(const std::shared_ptr<AppData::Settings::AppSettings>& appSettings,
                                                   const std::shared_ptr<AppData::UI::AppModelUI>& appModelUI,
                                                   const std::shared_ptr<Services::IAnalytics>& analyticsService,
                                                   AppData::UI::ContextTipType type);

    // The local time with its offset, on the current time source: the
    // system's clock, or a virtual source's own time counted from a fixed
    // day, so tests move it.
    static QDateTime Now();
};

} // namespace Kestrova::Views::ContextTip
