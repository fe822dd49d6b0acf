/*
 * Gives the application one concrete settings store that also answers the canvas's read interface.
 * Each const reader casts its const away and goes to the same inherited store, so nothing is
 * cached here and a changed setting shows on the next read. CreateDefault wires the production
 * paths and secret store, while the constructor lets a caller supply others.
 */
#include "Kv.App/Services/AppLaunch/ApplicationSettings.h"

#include "Kv.DataModel/AppData/App/Settings/KeyringSecretStore.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include <QMetaEnum>

namespace Kestrova::Services::AppLaunch {

ApplicationSettings::ApplicationSettings(QString localPath, QString roamingPath,
                                         std::shared_ptr<AppData::Settings::ISecretStore> secrets)
    : AppData::Settings::AppSettings(std::move(localPath), std::move(roamingPath), std::move(secrets))
{
}

std::shared_ptr<ApplicationSettings> ApplicationSettings::CreateDefault()
{
    using Shared::Services::Storage::DirectoryWrapper;
    // Both files share this name and differ only in their folder, one for local and one for
    // roaming settings.
    const auto name = QStringLiteral("/settings.json");
    return std::make_shared<ApplicationSettings>(DirectoryWrapper::CreateLocal()->Folder() + name,
                                                 DirectoryWrapper::CreateRoaming()->Folder() + name,
                                                 std::make_shared<AppData::Settings::KeyringSecretStore>(
                                                     QStringLiteral("Kestrova")));
}

// The qualified name calls the base directly; a plain DoReset() would be dispatched back to this
// override and never end.
void ApplicationSettings::DoReset() { AppData::Settings::AppSettings::DoReset(); }

// The store's readers take its lock; the const of the canvas's interface
// is only that it changes nothing.
QString ApplicationSettings::CurrentAuthor() const
{
    // Qualified for the same reason as in DoReset: the unqualified name finds this override again.
    // The cast is well defined as long as the object itself was not created const, as with
    // make_shared in CreateDefault.
    return const_cast<ApplicationSettings*>(this)->AppData::Settings::AppSettings::CurrentAuthor();
}

bool ApplicationSettings::IsSnappingToCalibratedPage() const
{
    return const_cast<ApplicationSettings*>(this)->Get(AppData::Settings::Keys::IsSnappingToCalibratedPage);
}

bool ApplicationSettings::IsMetric() const
{
    return const_cast<ApplicationSettings*>(this)->Get(AppData::Settings::Keys::IsMetric);
}

bool ApplicationSettings::EnableAutoApplyCalibration() const
{
    return const_cast<ApplicationSettings*>(this)->Get(AppData::Settings::Keys::EnableAutoApplyCalibration);
}

bool ApplicationSettings::IsAutoSelectMeasurementInput() const
{
    return const_cast<ApplicationSettings*>(this)->Get(AppData::Settings::Keys::IsAutoSelectMeasurementInput);
}

void ApplicationSettings::SetEnableAutoApplyCalibration(bool value)
{
    Set(AppData::Settings::Keys::EnableAutoApplyCalibration, value);
}

void ApplicationSettings::IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type)
{
    using Type = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    // valueToKey returns null for a value without an enumerator. Such a type is counted under its
    // number, so a stray 99 is passed on as "99".
    const char* name = QMetaEnum::fromType<Type>().valueToKey(static_cast<int>(type));
    IncrementUseCountByName(name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type)));
}

} // namespace Kestrova::Services::AppLaunch
