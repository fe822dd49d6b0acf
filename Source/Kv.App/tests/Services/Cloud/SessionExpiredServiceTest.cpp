/*
 * Checks how SessionExpiredService deals with an expired session: it asks the user in a dialog,
 * then signs in again, signs out or goes on without the cloud, and tells the caller whether to
 * proceed. The fake login, the service and the tests share one cloud state, so what the login
 * changes there decides the service's result. The service can also open the dialog by itself when
 * the session expires, but not while start-up is still running. An expiry counts only while a user
 * is signed in.
 */
#include "Kv.App/Services/Cloud/SessionExpiredService.h"

#include "Services/Cloud/CloudServiceFakes.h"

#include "Kv.App/Services/ILoginService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace session_expired_service_test {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::CloudTesting;
using Kestrova::Shared::Services::Localization::Localizer;
using Kestrova::Testing::WaitFor;

// Signs in again (clearing the expiry when RenewsSession) or out.
class ScriptedLogin final : public ILoginService
{
public:
    explicit ScriptedLogin(std::shared_ptr<AppData::User::AppCloudState> state) : State(std::move(state)) {}

    Shared::Types::Async::SharedTask<void> Login() override
    {
        ++Logins;
        // With RenewsSession false the sign-in ends without an error but the session stays
        // expired, so the service has to look at the state again and cannot take a finished Login
        // as success.
        if (RenewsSession)
            State->SetIsSessionExpired(false);
        co_return;
    }
    Shared::Types::Async::SharedTask<void> CreateAccount() override { co_return; }
    Shared::Types::Async::SharedTask<void> Logout() override
    {
        ++Logouts;
        // Removes the user but leaves the expiry flag alone, which is why the "sign out" row
        // expects the flag still to be set.
        State->SetUser(std::nullopt);
        co_return;
    }
    Shared::Types::Async::SharedTask<void> TryAutoLogin() override { co_return; }

    std::shared_ptr<AppData::User::AppCloudState> State;
    bool RenewsSession = true;
    int Logins = 0;
    int Logouts = 0;
};

class SessionExpiredServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The localiser is shared by the whole process, so the one in place is kept here and put
        // back in TearDown.
        Previous = Localizer::Service();
        Localizer::SetService(std::make_shared<FormattingLocalization>());
    }
    void TearDown() override
    {
        // Empty when no service had been set before; then there is nothing to put back.
        if (Previous)
            Localizer::SetService(Previous);
    }

    std::shared_ptr<Shared::Services::Localization::ILocalizationService> Previous;

    void SignInAndExpire()
    {
        // The user comes first: an expiry with nobody signed in does not count, so the other order
        // would raise it at a moment when there is no one to ask.
        CloudState->SetUser(Grace());
        CloudState->SetIsSessionExpired(true);
    }

    std::shared_ptr<AppData::User::AppCloudState> CloudState =
        std::make_shared<AppData::User::AppCloudState>(std::make_shared<OnlineSystem>());
    // Takes the cloud state, so it has to be declared after it.
    std::shared_ptr<ScriptedLogin> Login = std::make_shared<ScriptedLogin>(CloudState);
    std::shared_ptr<ScriptedDialogs> Dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<InlineUIThreadService> UIThread = std::make_shared<InlineUIThreadService>();
    std::shared_ptr<CloudAppModel> Model = std::make_shared<CloudAppModel>();
    AppData::User::AppUserState UserState;
    // Made by each test once the model says whether start-up has finished.
    std::shared_ptr<SessionExpiredService> Make()
    {
        // The account is passed as a plain pointer into UserState. The fixture owns that object
        // and outlives the service, which each test holds in a local variable.
        return std::make_shared<SessionExpiredService>(Login, Dialogs, UIThread, CloudState, Model,
                                                       &UserState.KestrovaAccount());
    }
};

TEST_F(SessionExpiredServiceTest, NobodySignedInGoesOnWithoutADialog)
{
    auto service = Make();
    // The flag is set without a user, so the service must report no expiry and let the caller go
    // on.
    CloudState->SetIsSessionExpired(true);
    EXPECT_FALSE(service->IsSessionExpired());
    EXPECT_TRUE(WaitFor(service->EnsureValidSession()));
    EXPECT_TRUE(Dialogs->Titles.isEmpty());
}

TEST_F(SessionExpiredServiceTest, TheUsersAnswers)
{
    // RenewsSession scripts the fake login, and Result is what EnsureValidSession returns. Signing
    // out gives true although the flag is still set, because no user is left whose session could
    // be expired; going on without the cloud gives false.
    struct Row
    {
        const char* Name;
        ManagedDialogResult Answer;
        bool RenewsSession;
        bool Result;
        int Logins;
        int Logouts;
        bool ExpiredAfter;
    };
    const std::vector<Row> rows{
        {"sign in again", ManagedDialogResult::OptionButton1, true, true, 1, 0, false},
        {"sign in again, still expired", ManagedDialogResult::OptionButton1, false, false, 1, 0, true},
        {"sign out", ManagedDialogResult::OptionButton2, true, true, 0, 1, true},
        {"continue without the cloud", ManagedDialogResult::OptionButton3, true, false, 0, 0, true},
    };
    // Start-up counts as unfinished, so the service does not open a dialog by itself when a row
    // expires the session. Each row then sees only the dialog of its own EnsureValidSession call.
    Model->DeferredDone = false;
    auto service = Make();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Repeated for every row, since the "sign out" row leaves no user behind.
        SignInAndExpire();
        ASSERT_TRUE(service->IsSessionExpired());
        Login->Logins = Login->Logouts = 0;
        Login->RenewsSession = row.RenewsSession;
        Dialogs->Titles.clear();
        Dialogs->Buttons.clear();
        Dialogs->Answers = {row.Answer};

        EXPECT_EQ(WaitFor(service->EnsureValidSession()), row.Result);

        EXPECT_EQ(Dialogs->Titles, QStringList{QStringLiteral("Grace, your session has expired")});
        // These are the keys themselves, because the test localisation has an English text only
        // for the title.
        EXPECT_EQ(Dialogs->Buttons, (QStringList{QStringLiteral("SessionExpiredLogin"), QStringLiteral("SessionExpiredLogout"),
                                                 QStringLiteral("SessionExpiredContinue")}));
        // The braces make a list with the single value 500, not a list of 500 values, so this also
        // checks that one dialog was shown.
        EXPECT_EQ(Dialogs->Widths, std::vector<double>{500});
        Dialogs->Widths.clear();
        EXPECT_EQ(Login->Logins, row.Logins);
        EXPECT_EQ(Login->Logouts, row.Logouts);
        EXPECT_EQ(CloudState->IsSessionExpired(), row.ExpiredAfter);
        // Ends the expiry, so the next row begins with a valid session.
        CloudState->SetIsSessionExpired(false);
    }
}

TEST_F(SessionExpiredServiceTest, AnExpiryDuringStartUpShowsNothingByItself)
{
    struct Row
    {
        bool DeferredDone;
        int Dialogs;
    };
    for (const Row row : {Row{false, 0}, Row{true, 1}}) {
        Model->DeferredDone = row.DeferredDone;
        Dialogs->Titles.clear();
        // The third answer goes on without the cloud, so it calls neither Login nor Logout and
        // leaves the state as the test set it.
        Dialogs->Answers = {ManagedDialogResult::OptionButton3};
        // Made inside the loop, after DeferredDone is set and before the session expires, so the
        // service is there to notice the change.
        auto service = Make();
        SignInAndExpire();
        // For the row with one dialog the loop runs until it is shown, and the size check that
        // follows rules out a second. With 0 the condition holds at once.
        EXPECT_TRUE(PumpEvents([&] { return Dialogs->Titles.size() >= row.Dialogs; }));
        EXPECT_EQ(Dialogs->Titles.size(), row.Dialogs) << row.DeferredDone;
        // Done while this row's service still exists, so the next one starts with nobody signed in
        // and no expiry.
        CloudState->SetIsSessionExpired(false);
        CloudState->SetUser(std::nullopt);
    }
}

TEST_F(SessionExpiredServiceTest, NullArgumentsNameTheParameter)
{
    // An empty result means that no ArgumentNullException was thrown, and it matches none of the
    // names below.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& error) {
            return error.ParamName();
        }
        return QString();
    };
    // The one argument given as a plain pointer; the last check passes null in its place and
    // expects it to be refused like the shared ones.
    auto* account = &UserState.KestrovaAccount();
    EXPECT_EQ(name([&] { SessionExpiredService(nullptr, Dialogs, UIThread, CloudState, Model, account); }),
              QStringLiteral("loginService"));
    EXPECT_EQ(name([&] { SessionExpiredService(Login, nullptr, UIThread, CloudState, Model, account); }),
              QStringLiteral("managedDialogService"));
    EXPECT_EQ(name([&] { SessionExpiredService(Login, Dialogs, nullptr, CloudState, Model, account); }),
              QStringLiteral("uiThreadService"));
    EXPECT_EQ(name([&] { SessionExpiredService(Login, Dialogs, UIThread, nullptr, Model, account); }),
              QStringLiteral("appCloudState"));
    EXPECT_EQ(name([&] { SessionExpiredService(Login, Dialogs, UIThread, CloudState, nullptr, account); }),
              QStringLiteral("appModelApp"));
    EXPECT_EQ(name([&] { SessionExpiredService(Login, Dialogs, UIThread, CloudState, Model, nullptr); }),
              QStringLiteral("kestrovaAccount"));
}

} // namespace session_expired_service_test
