/*
 * Runs the sign-up step as a one-way gate: sign-in, account creation and skipping all lead to
 * DoFinish, which stores the answers and calls the exit once. Success is not read from the login
 * calls but from the account state's IsLoggedIn change, which may end the step while a login call
 * is still pending. The coroutines therefore check that the view model is still there before they
 * touch it, and otherwise use the time after the call to open the skip.
 */
#include "Kv.App/Views/GettingStarted/GettingStartedSignupViewModel.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/INavigationService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Views::GettingStarted {

namespace Keys = AppData::Settings::Keys;
using Shared::Diagnostics::Guard;
using Shared::Types::Async::SharedTask;

GettingStartedSignupViewModel::GettingStartedSignupViewModel(
    std::shared_ptr<Services::ILoginService> loginService, std::shared_ptr<Services::INavigationService> navigationService,
    std::shared_ptr<AppData::AppModelInstance> appModel, std::shared_ptr<Services::ICampaign> campaignService,
    std::function<void()> doExit, std::shared_ptr<Services::Telemetry::TelemetryGate> gate,
    bool isSignInServiceAnswering)
    : CommandCreateAccount([this] {
        Shared::Types::Async::FireAndForget(DoCreateAccount(), QStringLiteral("Unable to create an account"));
    })
    , CommandLogin([this] { Shared::Types::Async::FireAndForget(DoLogin(), QStringLiteral("Unable to sign in")); })
    , CommandSkip([this] { DoCommandSkip(); })
    , _loginService(std::move(loginService))
    , _navigationService(std::move(navigationService))
    , _appModel(std::move(appModel))
    , _campaign(std::move(campaignService))
    , _gate(std::move(gate))
    , _doFormExitNavigation(std::move(doExit))
{
    // The checks come before the first use of the members: the settings and the account state
    // below are reached through _appModel. A model without settings or user is reported as
    // "appModel" too.
    Guard::IsNotNull(_appModel, "appModel");
    Guard::IsNotNull(_navigationService, "navigationService");
    Guard::IsNotNull(_loginService, "loginService");
    Guard::IsNotNull(_campaign, "campaignService");
    Guard::IsNotNull(_doFormExitNavigation, "doExit");
    _appSettings = _appModel->App()->Settings();
    Guard::IsNotNull(_appSettings, "appModel");
    Guard::IsNotNull(_appModel->User(), "appModel");
    // The skip is closed in one case: onboarding is forced and the sign-in service answers. Forced
    // with a silent service gives false || true, so the skip stays open.
    _isOnboardingSkipable = !_appSettings->Get(Keys::IsForceOnboarding) || !isSignInServiceAnswering;
    _isTelemetryConsentAsked = !_appSettings->Get(Keys::HasAskedTelemetryConsent);
    _userAccountState = &_appModel->User()->KestrovaAccount();
    _accountStateChanged = _userAccountState->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"IsLoggedIn")
            DoFinish();
    });
}

GettingStartedSignupViewModel::~GettingStartedSignupViewModel() { *_alive = false; }

QString GettingStartedSignupViewModel::TelemetryConsentDescription()
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("TelemetryConsentDescription"));
}

// The failure is held back, not handled in the catch, so that the skip is offered after an error
// as well as after a sign-in that returned normally but left the user signed out. It is then
// rethrown for the caller.
SharedTask<void> GettingStartedSignupViewModel::DoLogin()
{
    const std::weak_ptr<bool> alive = _alive;
    std::exception_ptr failure;
    try {
        auto signingIn = _loginService->Login();
        co_await std::move(signingIn);
    } catch (...) {
        failure = std::current_exception();
    }
    // A successful sign-in may already have run DoFinish, whose exit can destroy this object; the
    // weak pointer is a local of the coroutine and can still be asked.
    if (!alive.expired())
        OfferSkipUnlessSignedIn();
    if (failure)
        std::rethrow_exception(failure);
}

// Same course as DoLogin: offer the skip if the account did not sign the user in, then pass the
// failure on.
SharedTask<void> GettingStartedSignupViewModel::DoCreateAccount()
{
    const std::weak_ptr<bool> alive = _alive;
    std::exception_ptr failure;
    try {
        auto creating = _loginService->CreateAccount();
        co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive.expired())
        OfferSkipUnlessSignedIn();
    if (failure)
        std::rethrow_exception(failure);
}

void GettingStartedSignupViewModel::OfferSkipUnlessSignedIn()
{
    if (!_isFinished && !IsLoggedIn())
        SetValue(_isOnboardingSkipable, true, "IsOnboardingSkipable");
}

bool GettingStartedSignupViewModel::IsLoggedIn() const { return _userAccountState && _userAccountState->IsLoggedIn(); }

void GettingStartedSignupViewModel::DoFinish()
{
    // Reached by the skip command and by the account state alike, so both conditions are tested
    // here: a skip while it is closed does nothing.
    if (_isFinished || (!IsLoggedIn() && !_isOnboardingSkipable))
        return;
    // Set before the calls below, so that a further skip or account change returns at once.
    _isFinished = true;
    _appSettings->Set(Keys::HasSeenGettingStartedSignupForm, true);
    // An untouched answer counts as a refusal: _telemetryConsent starts false, is stored as such,
    // and the question is then marked as asked.
    if (_isTelemetryConsentAsked) {
        // The gate keeps the setting itself and tells every channel.
        if (_gate)
            _gate->SetConsent(_telemetryConsent);
        else
            _appSettings->Set(Keys::TelemetryConsent, _telemetryConsent);
        _appSettings->Set(Keys::HasAskedTelemetryConsent, true);
    }
    // With the limit at 5, the fourth launch reports nothing, the fifth and later ones do.
    if (_appSettings->Get(Keys::TimesLaunched) >= LoginPromptReportLaunch)
        _campaign->TrackLoginPromptLaunched();
    // The step is over: it stops listening before it leaves, since whoever
    // gets the exit may drop this view model at once.
    _accountStateChanged.Disconnect();
    // Called through a local copy, since the member goes with the view model if the exit drops it.
    auto exit = _doFormExitNavigation;
    exit();
}

const Shared::Foundation::Qml::BindingTable<GettingStartedSignupViewModel>& GettingStartedSignupViewModel::Bindings()
{
    using VM = GettingStartedSignupViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("IsOnboardingSkipable", &VM::IsOnboardingSkipable)
                                  .Property("IsTelemetryConsentAsked", &VM::IsTelemetryConsentAsked)
                                  .Property("TelemetryConsent", &VM::TelemetryConsent, &VM::SetTelemetryConsent)
                                  .Property("TelemetryConsentDescription",
                                            [](const VM&) { return VM::TelemetryConsentDescription(); })
                                  .Command("CommandCreateAccount", &VM::CommandCreateAccount)
                                  .Command("CommandLogin", &VM::CommandLogin)
                                  .Command("CommandSkip", &VM::CommandSkip);
    return table;
}

} // namespace Kestrova::Views::GettingStarted
