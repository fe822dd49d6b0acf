/*
 * Adapts the shared settings store to the interface of the editing layer; each call goes straight
 * to AppSettings and nothing is cached here.
 */
#include "Kv.App/Services/Settings/AppCanvasSettings.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include <QMetaEnum>

namespace Kestrova::Services::Settings {

AppCanvasSettings::AppCanvasSettings(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    // The member is tested because the parameter was moved from and is null by now.
    Shared::Diagnostics::Guard::IsNotNull(_appSettings, "appSettings");
}

QString AppCanvasSettings::CurrentAuthor() const { return _appSettings->CurrentAuthor(); }

bool AppCanvasSettings::IsSnappingToCalibratedPage() const
{
    return _appSettings->Get(AppData::Settings::Keys::IsSnappingToCalibratedPage);
}

void AppCanvasSettings::IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type)
{
    using Type = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    // valueToKey gives null for a value without an enumerator, so an unnamed 99 is counted under
    // "99".
    const char* name = QMetaEnum::fromType<Type>().valueToKey(static_cast<int>(type));
    _appSettings->IncrementUseCountByName(name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type)));
}

} // namespace Kestrova::Services::Settings
