/*
 * Checks the dependencies of the application model and implements the setters that both change a
 * value in memory and write it to the settings.
 */
#include "Kv.DataModel/AppData/App/AppModelApp.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::AppData {

using Shared::Diagnostics::ArgumentNullException;

AppModelApp::AppModelApp(std::shared_ptr<Configuration::IAppConfiguration> appConfiguration,
                         std::shared_ptr<Settings::AppSettings> appSettings,
                         std::shared_ptr<IAppModelFeatureFlags> featureFlags)
    : _configuration(std::move(appConfiguration))
    , _settings(std::move(appSettings))
    , _featureFlags(std::move(featureFlags))
{
    // The members are tested because the parameters have been moved from by now. When several are
    // missing, the exception names the settings first, then the feature flags, then the
    // configuration.
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    if (!_featureFlags)
        throw ArgumentNullException(QStringLiteral("featureFlags"));
    if (!_configuration)
        throw ArgumentNullException(QStringLiteral("appConfiguration"));
}

void AppModelApp::SetNumberOfAvailableReleaseNotes(int32_t count)
{
    SetValue(_numberOfAvailableReleaseNotes, count, "NumberOfAvailableReleaseNotes");
    _settings->Set(Settings::Keys::NumberOfAvailableReleaseNotes, count);
}

void AppModelApp::SetMarketingScreen(Enumerations::MarketingScreen screen)
{
    SetValue(_marketingScreen, screen, "MarketingScreen");
    // Stored as a plain number, so renumbering the enumeration would change the meaning of a value
    // that is already saved.
    _settings->Set(Settings::Keys::MarketingScreen, static_cast<int32_t>(screen));
}

void AppModelApp::SetMsixCampaignId(const QString& id)
{
    SetValue(_msixCampaignId, id, "MsixCampaignId");
    _settings->Set(Settings::Keys::MsixCampaignId, id);
}

} // namespace Kestrova::AppData
