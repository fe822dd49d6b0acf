/*
 * Opens the what's-new screen and then records that the release notes were seen. The three
 * records, a campaign use count, a last-seen date and the number of pending notes, are written
 * only after the screen reports that it opened.
 */
#include "Kv.App/Services/WhatsNew/WhatsNewService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QDateTime>

namespace Kestrova::Services::WhatsNew {

using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

WhatsNewService::WhatsNewService(
    std::shared_ptr<IWhatsNewScreen> screen, std::shared_ptr<AppData::Settings::AppSettings> appSettings,
    std::shared_ptr<AppData::IAppModelApp> appModel,
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings> canvasSettings)
    : _screen(std::move(screen)), _appSettings(std::move(appSettings)), _appModel(std::move(appModel)),
      _canvasSettings(std::move(canvasSettings))
{
    // The members are checked, not the parameters, because the parameters have already been moved
    // from.
    Guard::IsNotNull(_screen, "screen");
    Guard::IsNotNull(_appSettings, "appSettings");
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_canvasSettings, "canvasSettings");
}

void WhatsNewService::ShowWhatsNew()
{
    // Marking notes seen that nobody saw would hide them for good.
    if (!_screen->ShowWhatsNewScreen()) {
        Logger::Write(SeverityLevel::Information, QStringLiteral("No what's-new screen to show"));
        return;
    }
    _canvasSettings->IncrementUseCountByType(CampaignUseCountType::WhatsNew);
    const QDateTime now = QDateTime::currentDateTime();
    // Keeps the local clock time but stores it with a fixed UTC offset: 14:00 in a zone two hours
    // ahead becomes 14:00+02:00, whatever the local zone is later.
    _appSettings->SetLatestSeenReleaseNoteDate(now.toOffsetFromUtc(now.offsetFromUtc()));
    _appModel->SetNumberOfAvailableReleaseNotes(0);
}

} // namespace Kestrova::Services::WhatsNew
