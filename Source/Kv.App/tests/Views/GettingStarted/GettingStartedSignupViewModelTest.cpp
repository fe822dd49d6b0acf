// The first-run sign-up step's view model over a real settings store and
// account state.
#include "Views/GettingStarted/GettingStartedFakes.h"

#include "Kv.App/Views/GettingStarted/GettingStartedSignupViewModel.h"

#include "Kv.DataModel/Services/Telemetry/TelemetryGate.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::GettingStarted {
namespace getting_started_signup_view_model_test {

namespace {

namespace Keys = AppData::Settings::Keys;

class GettingStartedSignupViewModelTest : public Testing::GettingStartedFixture
{
protected:
    // The defaults give a step without a telemetry gate and without a sign-in service that
    // answers, which leaves it skippable even if onboarding is forced.
    std::shared_ptr<GettingStartedSignupViewModel> MakeStep(
        std::shared_ptr<Services::Telemetry::TelemetryGate> gate = nullptr, bool serviceAnswers = false)
    {
        return std::make_shared<GettingStartedSignupViewModel>(Login, Navigation, Model, Campaign, [this] { ++Exits; },
                                                               std::move(gate), serviceAnswers);
    }

    // gtest builds a new fixture for each test, so this starts at zero; a loop that counts the
    // exits of several steps has to reset it itself.
    int Exits = 0;
};

TEST_F(GettingStartedSignupViewModelTest, RefusesAMissingArgumentNamingIt)
{
    const auto nameOf = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        // An empty name stands for a constructor that did not throw, so a dropped check fails the
        // comparison below instead of passing unnoticed.
        return QString();
    };
    const auto nothing = [] {};
    EXPECT_EQ(nameOf([&] { GettingStartedSignupViewModel(Login, Navigation, nullptr, Campaign, nothing); }), u"appModel");
    EXPECT_EQ(nameOf([&] { GettingStartedSignupViewModel(Login, nullptr, Model, Campaign, nothing); }),
              u"navigationService");
    EXPECT_EQ(nameOf([&] { GettingStartedSignupViewModel(nullptr, Navigation, Model, Campaign, nothing); }),
              u"loginService");
    EXPECT_EQ(nameOf([&] { GettingStartedSignupViewModel(Login, Navigation, Model, nullptr, nothing); }),
              u"campaignService");
    // The braces stand for an empty callback, the counterpart of the null pointers above.
    EXPECT_EQ(nameOf([&] { GettingStartedSignupViewModel(Login, Navigation, Model, Campaign, {}); }), u"doExit");
}

TEST_F(GettingStartedSignupViewModelTest, SignInAndAccountCreationGoToTheLoginService)
{
    auto step = MakeStep();
    step->CommandLogin.Execute(QVariant());
    step->CommandCreateAccount.Execute(QVariant());
    EXPECT_EQ(Login->Logins, 1);
    EXPECT_EQ(Login->Creations, 1);
    // Neither ends the step by itself: only the account state's change does.
    EXPECT_EQ(Exits, 0);
}

TEST_F(GettingStartedSignupViewModelTest, SkipEndsAStepThatMayBeSkipped)
{
    // Taken before the step exists, since the account state may have other listeners; the test
    // then looks only at the difference of one.
    const int listeners = User->KestrovaAccount().PropertyChanged.SubscriberCount();
    auto step = MakeStep();
    EXPECT_EQ(User->KestrovaAccount().PropertyChanged.SubscriberCount(), listeners + 1);
    EXPECT_TRUE(step->IsOnboardingSkipable());
    step->CommandSkip.Execute(QVariant());
    EXPECT_EQ(Exits, 1);
    EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedSignupForm));
    EXPECT_TRUE(step->IsFinished());
    // It no longer listens to the account state.
    EXPECT_EQ(User->KestrovaAccount().PropertyChanged.SubscriberCount(), listeners);
    // Over: later presses and account changes do nothing more.
    step->CommandSkip.Execute(QVariant());
    // Would end a step that was still listening, so the unchanged count shows that it finished
    // only once.
    SignIn(true);
    EXPECT_EQ(Exits, 1);
}

TEST_F(GettingStartedSignupViewModelTest, OnlyASignInServiceThatAnswersMakesAForcedOnboardingMandatory)
{
    const struct
    {
        const char* Name;
        bool Forced;
        bool ServiceAnswers;
        // Works out as not Forced or not ServiceAnswers: with Forced true and ServiceAnswers false
        // the step may still be skipped, and only true with true forbids it.
        bool Skippable;
    } rows[] = {
        {"not forced, no service", false, false, true},
        {"not forced, service answers", false, true, true},
        // No service to sign in to: insisting would lock the user out.
        {"forced, no service", true, false, true},
        {"forced, service answers", true, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Store->Set(Keys::IsForceOnboarding, row.Forced);
        EXPECT_EQ(MakeStep(nullptr, row.ServiceAnswers)->IsOnboardingSkipable(), row.Skippable);
    }
}

TEST_F(GettingStartedSignupViewModelTest, ForcedOnboardingHidesSkipAndKeepsTheStepUntilSignedIn)
{
    Store->Set(Keys::IsForceOnboarding, true);
    auto step = MakeStep(nullptr, true);
    EXPECT_FALSE(step->IsOnboardingSkipable());
    // Execute is called although skipping is forbidden: the command itself has to refuse, not
    // merely the button that shows it.
    step->CommandSkip.Execute(QVariant());
    EXPECT_EQ(Exits, 0);
    EXPECT_FALSE(Store->Get(Keys::HasSeenGettingStartedSignupForm));
    // Signing in changes the state without any press.
    SignIn(true);
    EXPECT_EQ(Exits, 1);
    EXPECT_TRUE(Store->Get(Keys::HasSeenGettingStartedSignupForm));
}

TEST_F(GettingStartedSignupViewModelTest, ASignInThatEndsSignedOutOffersTheSkipEvenWhenForced)
{
    for (const bool creating : {false, true}) {
        SCOPED_TRACE(creating ? "account creation" : "sign-in");
        Store->Set(Keys::IsForceOnboarding, true);
        auto step = MakeStep(nullptr, true);
        // Declared before the subscription that fills it, so it is destroyed after it.
        QStringList changed;
        auto listening = step->PropertyChanged.Subscribe([&](const QString& name) { changed << name; });
        // The step has to start out mandatory, or the check after the press would prove nothing.
        ASSERT_FALSE(step->IsOnboardingSkipable());
        (creating ? step->CommandCreateAccount : step->CommandLogin).Execute(QVariant());
        // The fake login service returned without signing in, which stands for an attempt that
        // came to nothing. From then on the step no longer insists.
        EXPECT_TRUE(step->IsOnboardingSkipable());
        EXPECT_TRUE(changed.contains(QStringLiteral("IsOnboardingSkipable")));
        EXPECT_EQ(Exits, 0) << "the step stays until the user skips";
        step->CommandSkip.Execute(QVariant());
        EXPECT_EQ(Exits, 1);
        Exits = 0;
    }
}

TEST_F(GettingStartedSignupViewModelTest, AnyChangeOfTheSignInEndsAStepThatMayBeSkipped)
{
    // Done before the step exists, so the one change it sees is the sign-out that follows; a
    // change away from signed in ends the step as well.
    SignIn(true);
    auto step = MakeStep();
    SignIn(false);
    EXPECT_EQ(Exits, 1);
}

TEST_F(GettingStartedSignupViewModelTest, TheLoginPromptIsReportedFromTheFifthLaunchOnly)
{
    const struct
    {
        uint32_t Launches;
        // The threshold is five: 4 launches give no report and 5 give one, and 40 still give just
        // one.
        int Reports;
    } rows[] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {6, 1}, {40, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Launches);
        Store->Set(Keys::TimesLaunched, row.Launches);
        Campaign->LoginPrompts = 0;
        auto step = MakeStep();
        // Building the step reports nothing; the report comes only once the step is skipped.
        EXPECT_EQ(Campaign->LoginPrompts, 0);
        step->CommandSkip.Execute(QVariant());
        EXPECT_EQ(Campaign->LoginPrompts, row.Reports);
    }
}

TEST_F(GettingStartedSignupViewModelTest, TheConsentAnswerIsStoredOnceWhenTheStepEnds)
{
    const struct
    {
        const char* Name;
        bool Gate;
        bool Answer;
    } rows[] = {{"left off", false, false}, {"turned on", false, true}, {"turned on through the gate", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The previous row left the question marked as asked, and a step would then not ask it, so
        // both keys go back.
        Store->Set(Keys::HasAskedTelemetryConsent, false);
        Store->Set(Keys::TelemetryConsent, false);
        std::shared_ptr<Services::Telemetry::TelemetryGate> gate;
        // The gate starts off, and its callback writes to the same key that the answer is checked
        // by.
        if (row.Gate)
            gate = std::make_shared<Services::Telemetry::TelemetryGate>(
                false, [this](bool on) { Store->Set(Keys::TelemetryConsent, on); });
        // The pointer is copied here; the move inside MakeStep empties only its own parameter, so
        // gate can still be asked below.
        auto step = MakeStep(gate);
        EXPECT_TRUE(step->IsTelemetryConsentAsked());
        EXPECT_FALSE(step->TelemetryConsent());
        EXPECT_FALSE(step->TelemetryConsentDescription().isEmpty());
        step->SetTelemetryConsent(row.Answer);
        // Nothing is kept until the step ends.
        EXPECT_FALSE(Store->Get(Keys::HasAskedTelemetryConsent));
        EXPECT_FALSE(Store->Get(Keys::TelemetryConsent));
        step->CommandSkip.Execute(QVariant());
        EXPECT_TRUE(Store->Get(Keys::HasAskedTelemetryConsent));
        EXPECT_EQ(Store->Get(Keys::TelemetryConsent), row.Answer);
        if (gate) {
            EXPECT_EQ(gate->IsOn(), row.Answer);
        }

        // Asked once: the next step neither shows nor changes it.
        auto again = MakeStep();
        EXPECT_FALSE(again->IsTelemetryConsentAsked());
        // Tries to reverse the answer: after a stored true, it sets false and ends the step, and
        // true has to remain.
        again->SetTelemetryConsent(!row.Answer);
        again->CommandSkip.Execute(QVariant());
        EXPECT_EQ(Store->Get(Keys::TelemetryConsent), row.Answer);
    }
}

} // namespace

} // namespace getting_started_signup_view_model_test
} // namespace Kestrova::Views::GettingStarted
