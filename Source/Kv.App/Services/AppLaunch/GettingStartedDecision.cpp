/*
 * Gathers what bears on showing the getting-started flow into one plain struct, then answers from
 * that struct alone. From reads the app model and the testing overrides and leaves the defaults
 * wherever a part is missing. IsDue applies the rule to those copies, and LogAndDecide logs the
 * outcome and adds the testing override.
 */
#include "Kv.App/Services/AppLaunch/GettingStartedDecision.h"

#include "Kv.App/Services/Contracts/TestingOverrides.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

namespace Kestrova::Services::AppLaunch {

namespace Keys = AppData::Settings::Keys;

GettingStartedDecision GettingStartedDecision::From(AppData::AppModelInstance& appModel, const TestingOverrides* overrides)
{
    GettingStartedDecision decision;
    const auto app = appModel.App();
    const auto settings = app ? app->Settings() : nullptr;
    // Without an app or its settings the defaults stay, and TimesLaunched at 0 then counts as a
    // first launch.
    if (settings) {
        decision.IsForceOnboarding = settings->Get(Keys::IsForceOnboarding);
        decision.TimesLaunched = settings->Get(Keys::TimesLaunched);
        decision.HasSeenGettingStartedForm = settings->Get(Keys::HasSeenGettingStartedForm);
        decision.HasSeenGettingStartedSignupForm = settings->Get(Keys::HasSeenGettingStartedSignupForm);
    }
    if (const auto user = appModel.User())
        decision.IsLoggedIn = user->KestrovaAccount().IsLoggedIn();
    decision.IsEnterprise = app && app->DistributionChannel() == Enumerations::DistributionChannelType::Enterprise;
    decision.IsForcedToShow = overrides && overrides->Values && overrides->Values->GettingStartedForm.IsForcedToShow;
    return decision;
}

bool GettingStartedDecision::IsDue() const
{
    // Counts 0 and 1 both pass as a first launch; at 2 only IsForceOnboarding lets the flow
    // through. Forcing does not outweigh the other tests, so a signed-in user still gets false.
    return (IsForceOnboarding || TimesLaunched <= 1) && !HasSeenGettingStartedForm && !HasSeenGettingStartedSignupForm
           && !IsLoggedIn && !IsEnterprise;
}

bool GettingStartedDecision::LogAndDecide() const
{
    const bool due = IsDue();
    Shared::Diagnostics::Logging::Logger::AsVerbose(
        QStringLiteral("ShowGettingStarted is %1").arg(due ? QStringLiteral("True") : QStringLiteral("False")))
        .WithProperty(QStringLiteral("Onboarding"), IsForceOnboarding)
        .WithProperty(QStringLiteral("TimesLaunched"), static_cast<int64_t>(TimesLaunched))
        .WithProperty(QStringLiteral("HasSeenForm"), HasSeenGettingStartedSignupForm)
        .WithProperty(QStringLiteral("IsLoggedIn"), IsLoggedIn)
        .Write();
    // The logged value is due alone, so with the override set it can read False while this returns
    // true.
    return IsForcedToShow || due;
}

} // namespace Kestrova::Services::AppLaunch
