/*
 * Ties the chrome state to the application settings in both directions. The constructor loads the
 * reveal strategy and the proximity flag, FinaliseConstruction subscribes to later changes of the
 * strategy, and the setters here write their values back. A changed strategy travels from the
 * settings to the member and then to the campaign service.
 */
#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

namespace Kestrova::AppData::Chrome {

using Shared::Diagnostics::ArgumentNullException;

AppChromeState::AppChromeState(std::shared_ptr<Settings::AppSettings> appSettings) : _settings(std::move(appSettings))
{
    if (!_settings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    // Loaded here because the subscription made later reacts to changes and does not fetch the
    // current value.
    _chromeRevealStrategy = static_cast<Enumerations::ChromeRevealStrategy>(_settings->Get(Settings::Keys::ChromeRevealStrategy));
    _isProximityShowAvailable = _settings->Get(Settings::Keys::IsProximityShowAvailable);
}

AppChromeState::~AppChromeState() = default;

void AppChromeState::FinaliseConstruction(std::shared_ptr<Services::ICampaign> campaign)
{
    if (!campaign)
        throw ArgumentNullException(QStringLiteral("oldCampaignService"));
    // Has to be set before subscribing, since the handler uses _campaign without a null check.
    _campaign = std::move(campaign);
    _settingsChanged = _settings->PropertyChanged.Subscribe([this](const QString& name) {
        if (name != QLatin1String("ChromeRevealStrategy"))
            return;
        const auto strategy =
            static_cast<Enumerations::ChromeRevealStrategy>(_settings->Get(Settings::Keys::ChromeRevealStrategy));
        SetValue(_chromeRevealStrategy, strategy, "ChromeRevealStrategy");
        _campaign->TrackChromeRevealStrategyChanged(strategy);
    });
}

void AppChromeState::SetUtilityBarState(VisualState value)
{
    SetValue(_utilityBarState, value, "UtilityBarState");
    // Only Docked is stored as true. Dismissed, for example, is stored as an optional that holds
    // false, which differs from an empty one.
    _settings->Set(Settings::Keys::LastSessionChromeUtilityBarIsDocked, std::optional<bool>(value == VisualState::Docked));
}

void AppChromeState::SetUtilityDisplayLocation(Enumerations::UtilityFeaturesDisplayLocation value)
{
    SetValue(_utilityDisplayLocation, value, "UtilityDisplayLocation");
    _settings->SetUtilityFeaturesDisplayLocation(static_cast<int32_t>(value));
}

void AppChromeState::SetIsProximityShowAvailable(bool value)
{
    SetValue(_isProximityShowAvailable, value, "IsProximityShowAvailable");
    _settings->Set(Settings::Keys::IsProximityShowAvailable, value);
}

} // namespace Kestrova::AppData::Chrome
