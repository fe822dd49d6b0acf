#include "Kv.App/Services/Settings/AppCanvasSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Services::Settings {

AppCanvasSettings::AppCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
}

QString AppCanvasSettings::CurrentAuthor() const { return _appSettings->CurrentAuthor(); }

bool AppCanvasSettings::IsSnappingToCalibratedPage() const
{
    return _appSettings->Get(AppData::Settings::Keys::IsSnappingToCalibratedPage);
}

} // namespace Kestrova::Services::Settings
