#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData {
class AppModelInstance;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::User {
class AppUserKestrovaAccountSystemState;
}
namespace Kestrova::Services {
class ICampaign;
class ILoginService;
class INavigationService;
} // namespace Kestrova::Services
namespace Kestrova::Services::Telemetry {
class TelemetryGate;
}

namespace Kestrova::Views::GettingStarted {

// The first-run sign-up step: sign in, create an account or skip; and the
// one question whether usage reports may leave the machine. The step ends
// once the user is signed in, or is skipped while it may be. A forced
// onboarding makes signing in the only way on only while the sign-in
// service answers: without one, or once a sign-in has failed, the skip
// shows, or nobody could get into the app. UI thread.
class GettingStartedSignupViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    // The launch from which ending the step is reported.
    static constexpr uint32_t LoginPromptReportLaunch = 5;

    // gate: the reporting switch the answer turns; without it the setting
    // alone is written. isSignInServiceAnswering: whether the sign-in
    // service answered as the step began. Throws ArgumentNullException
    // naming "appModel", "navigationService", "loginService",
    // "campaignService" or "doExit".
    GettingStartedSignupViewModel(std::shared_ptr<Services::ILoginService> loginService,
                                  std::shared_ptr<Services::INavigationService> navigationService,
                                  std::shared_ptr<AppData::AppModelInstance> appModel,
                                  std::shared_ptr<Services::ICampaign> campaignService, std::function<void()> doExit,
                                  std::shared_ptr<Services::Telemetry::TelemetryGate> gate = nullptr,
                                  bool isSignInServiceAnswering = false);
    ~GettingStartedSignupViewModel() override;

    bool IsOnboardingSkipable() const { return _isOnboardingSkipable; }
    // The question is put only until it has been answered once.
    bool IsTelemetryConsentAsked() const { return _isTelemetryConsentAsked; }
    bool TelemetryConsent() const { return _telemetryConsent; }
    void SetTelemetryConsent(bool value) { SetValue(_telemetryConsent, value, "TelemetryConsent"); }
    static QString TelemetryConsentDescription();
    bool IsFinished() const { return _isFinished; }

    Shared::Foundation::RelayCommand<> CommandCreateAccount;
    Shared::Foundation::RelayCommand<> CommandLogin;
    Shared::Foundation::RelayCommand<> CommandSkip;

    Shared::Types::Async::SharedTask<void> DoLogin();
    Shared::Types::Async::SharedTask<void> DoCreateAccount();
    void DoCommandSkip() { DoFinish(); }

    static const Shared::Foundation::Qml::BindingTable<GettingStartedSignupViewModel>& Bindings();

private:
    void DoFinish();
    bool IsLoggedIn() const;
    // After a sign-in or account creation that did not sign the user in.
    void OfferSkipUnlessSignedIn();

    std::shared_ptr<Services::ILoginService> _loginService;
    std::shared_ptr<Services::INavigationService> _navigationService;
    std::shared_ptr<AppData::AppModelInstance> _appModel;
    std::shared_ptr<Services::ICampaign> _campaign;
    std::shared_ptr<Services::Telemetry::TelemetryGate> _gate;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::function<void()> _doFormExitNavigation;
    AppData::User::AppUserKestrovaAccountSystemState* _userAccountState = nullptr;
    Shared::Types::Framework::EventConnection _accountStateChanged;
    bool _isOnboardingSkipable = true;
    bool _isTelemetryConsentAsked = false;
    bool _telemetryConsent = false;
    bool _isFinished = false;
    // Sign-in outlives the step when the step ends by it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::GettingStarted
