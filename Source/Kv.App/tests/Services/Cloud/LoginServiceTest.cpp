/*
 * Runs LoginService against scripted fakes through sign-in, account creation, silent sign-in,
 * sign-out and the cloud being switched off. A sign-in first tries the silent way, then the
 * browser, and on a provider error shows a dialog that can open the help page. The tests script
 * the fakes, wait for the task and then compare two places that must agree: the user in the cloud
 * state and the login status of the account in the user state. The fakes are shared with the
 * service, so they can be scripted again between calls.
 */
#include "Kv.App/Services/Cloud/LoginService.h"

#include "AppStrings.h"
#include "Services/Cloud/CloudServiceFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Exception.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace login_service_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::CloudTesting;
using Enumerations::UserLoginStatus;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Kestrova::Testing::WaitFor;

// Holds one service with its fakes for each test. The fixture keeps its own pointer to every fake,
// which is how a test changes answers and reads recordings after the service has been built.
class LoginServiceTest : public ::testing::Test
{
protected:
    // Attached so that a test can read what the service logs. TearDown has to detach the same
    // object, or the logger would keep a recorder of a finished test.
    void SetUp() override { Logger::Attach(Log); }
    void TearDown() override { Logger::Detach(Log); }

    // Read from the user state and not from the service, so it shows what the service has really
    // written there.
    UserLoginStatus Status() const { return UserState->KestrovaAccount().LoginStatus(); }

    std::shared_ptr<RecordingLoggingService> Log = std::make_shared<RecordingLoggingService>();
    // The dialogs in the words a user reads, whatever texts an earlier test
    // of the process left behind.
    Kestrova::Testing::ScopedAppStrings Strings;
    std::shared_ptr<ScriptedAuthentication> Authentication = std::make_shared<ScriptedAuthentication>();
    std::shared_ptr<ScriptedDialogs> Dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<RecordingNavigation> Navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<AppData::User::AppCloudState> CloudState =
        std::make_shared<AppData::User::AppCloudState>(std::make_shared<OnlineSystem>());
    std::shared_ptr<CloudAppModel> Model = std::make_shared<CloudAppModel>();
    std::shared_ptr<AppData::User::AppUserState> UserState = std::make_shared<AppData::User::AppUserState>();
    // Declared last, because members are built in the order of their declaration and this one
    // takes all the fakes above. The help address is the one a test expects in Launched.
    LoginService Service{Authentication, Dialogs, Navigation, CloudState, Model, UserState,
                         QStringLiteral("https://help.example.test/sign-in")};
};

TEST_F(LoginServiceTest, SignInOutcomes)
{
    // The fields up to Restored set up the fakes; those from Dialogs on are what has to be found
    // after the sign-in.
    struct Row
    {
        const char* Name;
        bool Silent;
        // Success first, then the error text: {false, "access_denied"} is a refusal by the
        // provider and leads to the dialog.
        Cloud::Services::AuthenticationResult Interactive;
        // Empty for the rows in which no dialog is expected; the answer queue then stays empty.
        std::optional<ManagedDialogResult> Answer;
        bool Restored;
        int Dialogs;
        QStringList Launched;
        UserLoginStatus Status;
        // Only a sign-in that succeeds ends the expiry. The restored user whose browser is closed
        // stays logged in, yet the session is still expired.
        bool ExpiredAfter;
    };
    const QString help = QStringLiteral("https://help.example.test/sign-in");
    const std::vector<Row> rows{
        {"a stored refresh token signs in silently", true, {}, {}, false, 0, {}, UserLoginStatus::IsLoggedIn, false},
        {"the browser signs in", false, {true, QString()}, {}, false, 0, {}, UserLoginStatus::IsLoggedIn, false},
        {"closing the browser", false, {false, QStringLiteral("")}, {}, false, 0, {}, UserLoginStatus::IsLoggedOut,
         true},
        {"closing the browser, restored user", false, {false, QStringLiteral("")}, {}, true, 0, {},
         UserLoginStatus::IsLoggedIn, true},
        {"a provider error, help chosen", false, {false, QStringLiteral("access_denied")},
         ManagedDialogResult::OptionButton1, false, 1, {help}, UserLoginStatus::IsLoggedOut, true},
        {"a provider error, dismissed", false, {false, QStringLiteral("access_denied")},
         ManagedDialogResult::OptionButton2, false, 1, {}, UserLoginStatus::IsLoggedOut, true},
    };
    // All rows go through the same service, so each recording is emptied before its row; otherwise
    // the counts would add up from row to row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // This resets only the fake. The cloud state keeps the user of the row before, so the
        // first "closing the browser" row also shows that Login takes away a user the
        // authentication no longer has.
        Authentication->CurrentUser = row.Restored ? std::optional(Grace()) : std::nullopt;
        Authentication->SilentResult = row.Silent;
        Authentication->Result = row.Interactive;
        Authentication->Interactive.clear();
        Dialogs->Titles.clear();
        Dialogs->Buttons.clear();
        Dialogs->Answers.clear();
        if (row.Answer)
            Dialogs->Answers.push_back(*row.Answer);
        Navigation->Launched.clear();
        // Set for every row, because an earlier successful sign-in has cleared it and the row must
        // show whether this one does.
        CloudState->SetIsSessionExpired(true);

        WaitFor(Service.Login());

        // A silent success must not open the browser; in the other rows it is opened exactly once.
        EXPECT_EQ(Authentication->Interactive.size(), row.Silent ? 0u : 1u);
        EXPECT_EQ(Dialogs->Titles.size(), static_cast<qsizetype>(row.Dialogs));
        if (row.Dialogs) {
            EXPECT_EQ(Dialogs->Titles.first(), QStringLiteral("We couldn't sign you in"));
            EXPECT_EQ(Dialogs->Buttons.mid(0, 2), (QStringList{QStringLiteral("Get help"), QStringLiteral("Close")}));
        }
        EXPECT_EQ(Navigation->Launched, row.Launched);
        EXPECT_EQ(Status(), row.Status);
        EXPECT_EQ(CloudState->IsSessionExpired(), row.ExpiredAfter);
        // The cloud state has a user exactly when the account counts as logged in.
        EXPECT_EQ(CloudState->User().has_value(), row.Status == UserLoginStatus::IsLoggedIn);
    }
}

TEST_F(LoginServiceTest, CreateAccountAsksTheBrowserToRegister)
{
    Authentication->Result = {true, QString()};
    WaitFor(Service.CreateAccount());
    // Compares the whole list: the browser was asked once, and with the flag for a new account.
    // Login is told apart from this by that flag.
    EXPECT_EQ(Authentication->Interactive, std::vector<bool>{true});
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedIn);
}

// Regression: a failed account creation said "We couldn't sign you in".
TEST_F(LoginServiceTest, AFailedAccountCreationSaysItCouldNotCreateTheAccount)
{
    Authentication->Result = {false, QStringLiteral("access_denied")};
    // The second button is "Close", so the dialog ends without opening the help page.
    Dialogs->Answers.push_back(ManagedDialogResult::OptionButton2);
    WaitFor(Service.CreateAccount());
    // Stops the test before first() would read an empty list.
    ASSERT_EQ(Dialogs->Titles.size(), 1);
    EXPECT_EQ(Dialogs->Titles.first(), QStringLiteral("We couldn't create your account"));
    EXPECT_EQ(Dialogs->Buttons.mid(0, 2), (QStringList{QStringLiteral("Get help"), QStringLiteral("Close")}));
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedOut);
}

TEST_F(LoginServiceTest, TheSilentSignInShowsARestoredUserAndNeverFails)
{
    // SilentResult is still false, so the silent attempt signs nobody in. The user that appears is
    // the one already stored in the authentication.
    Authentication->CurrentUser = Grace();
    WaitFor(Service.TryAutoLogin());
    EXPECT_EQ(CloudState->UserId(), QStringLiteral("u-7"));
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedIn);

    // Second half: the attempt throws and no stored user is left. The service has to catch the
    // exception and log it, since nothing may reach the caller.
    Authentication->SilentThrows = true;
    Authentication->CurrentUser.reset();
    EXPECT_NO_THROW(WaitFor(Service.TryAutoLogin()));
    int logged = 0;
    for (const auto& entry : Log->Entries)
        logged += entry.Line().contains(QStringLiteral("Failed to auto login the user")) ? 1 : 0;
    EXPECT_EQ(logged, 1);
    // The user shown by the first half stays: a failed silent attempt does not sign anyone out.
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedIn);
}

TEST_F(LoginServiceTest, SignOutClearsTheUserOrLeavesItWhenTheProviderFails)
{
    Authentication->SilentResult = true;
    WaitFor(Service.Login());
    ASSERT_EQ(Status(), UserLoginStatus::IsLoggedIn);

    // The fake drops its own user before it throws, so the status checked next shows that the
    // service leaves its state alone when the provider fails.
    Authentication->ClearThrows = true;
    EXPECT_ANY_THROW(WaitFor(Service.Logout()));
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedIn);

    Authentication->ClearThrows = false;
    WaitFor(Service.Logout());
    // Two, because the failed sign-out is counted as well as the one that went through.
    EXPECT_EQ(Authentication->Clears, 2);
    EXPECT_FALSE(CloudState->User());
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedOut);
}

TEST_F(LoginServiceTest, TheCloudSwitchedOffRefusesSignInAndSignsOut)
{
    Authentication->SilentResult = true;
    WaitFor(Service.Login());

    // Raises the property change, and the service signs out in response without being called.
    Model->SwitchCloud(false);
    // That sign-out hands the test no task to wait for, so the event loop runs until the user is
    // gone.
    EXPECT_TRUE(PumpEvents([&] { return !CloudState->User().has_value(); }));
    EXPECT_EQ(Authentication->Clears, 1);
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedOut);

    try {
        // SilentResult is still true, so this sign-in would succeed if the switch were not looked
        // at first.
        WaitFor(Service.Login());
        ADD_FAILURE() << "signed in with the cloud off";
    } catch (const Shared::Diagnostics::Exception& error) {
        // The exception is caught by hand because its text matters too; "Web" is the channel that
        // CloudAppModel reports.
        EXPECT_EQ(error.Message(), QStringLiteral("Store and Share is Disabled in Web builds"));
    }
    EXPECT_EQ(Status(), UserLoginStatus::IsLoggedOut);
}

TEST_F(LoginServiceTest, NullArgumentsNameTheParameter)
{
    // Gives the parameter name of the exception, or an empty string when nothing was thrown, which
    // then matches none of the expected names. Another type of exception passes through and fails
    // the test.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        return QString();
    };
    const QString help;
    // Each call leaves out a single argument, so the name reported can only belong to that one.
    EXPECT_EQ(name([&] { LoginService(nullptr, Dialogs, Navigation, CloudState, Model, UserState, help); }),
              QStringLiteral("authenticationService"));
    EXPECT_EQ(name([&] { LoginService(Authentication, nullptr, Navigation, CloudState, Model, UserState, help); }),
              QStringLiteral("managedDialogService"));
    EXPECT_EQ(name([&] { LoginService(Authentication, Dialogs, nullptr, CloudState, Model, UserState, help); }),
              QStringLiteral("navigationService"));
    EXPECT_EQ(name([&] { LoginService(Authentication, Dialogs, Navigation, nullptr, Model, UserState, help); }),
              QStringLiteral("appCloudState"));
    EXPECT_EQ(name([&] { LoginService(Authentication, Dialogs, Navigation, CloudState, nullptr, UserState, help); }),
              QStringLiteral("appModelApp"));
}

} // namespace login_service_test
