/*
 * Checks the view model of the user pane against recording fakes: what it shows for a signed-in or
 * absent account, when its commands may run, and how it follows changes of the cloud state and the
 * login status. Tests put the fakes into a state, create the view model through its factory, then
 * raise property changes or execute commands and read the calls that the fakes recorded. A second
 * UI thread fake holds posted work back, which lets one test destroy the view model between a
 * change and its reaction.
 */
#include "Views/Dashboard/v2/AccountFakes.h"

#include "Kv.App/Views/Dashboard/v2/UserDetails/UserDetailsViewModel.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <vector>

namespace user_details_view_model_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Account;
using Enumerations::UserLoginStatus;
using Views::Dashboard::v2::UserDetails::UserDetailsViewModel;

class UserDetailsViewModelTest : public ::testing::Test
{
protected:
    // The view model takes its first values from the fakes as they stand now, so a test that wants
    // a signed-in account from the start calls SignIn before this.
    std::shared_ptr<UserDetailsViewModel> Make()
    {
        return UserDetailsViewModel::Create(logins, pictures, modals, std::make_shared<InlineUIThread>(), cloud, user);
    }

    // Held by their concrete fake types, so that a test can still set their state and read their
    // records after the view model has been given them.
    std::shared_ptr<RecordingLogins> logins = std::make_shared<RecordingLogins>();
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    std::shared_ptr<RecordingModals> modals = std::make_shared<RecordingModals>();
    std::shared_ptr<AccountCloud> cloud = std::make_shared<AccountCloud>();
    std::shared_ptr<AppData::User::AppUserState> user = std::make_shared<AppData::User::AppUserState>();
};

TEST_F(UserDetailsViewModelTest, NobodySignedInShowsTheSignInOfferAndNothingOfAnAccount)
{
    auto vm = Make();
    EXPECT_FALSE(vm->IsSignedIn());
    EXPECT_FALSE(vm->IsSignOutVisible());
    EXPECT_TRUE(vm->LoginCommand().CanExecute({}));
    EXPECT_EQ(vm->FirstName(), QString());
    EXPECT_EQ(vm->Email(), QString());
    // The full name is the first name, a space and the last name without trimming, so two empty
    // names leave the space alone.
    EXPECT_EQ(vm->FullName(), QStringLiteral(" "));
    EXPECT_TRUE(vm->Profile().isNull());
    // Without an account no picture may even be requested.
    EXPECT_TRUE(pictures->Asked.isEmpty());
    vm->LoginCommand().Execute({});
    EXPECT_EQ(logins->Calls, QStringList{QStringLiteral("login")});
}

TEST_F(UserDetailsViewModelTest, ASignedInAccountShowsItsDetailsAndSignOutOnlyWhileOnline)
{
    // One account state and what the pane must show for it. A missing name keeps the joining
    // space, as in "Ann " or " Lee", and SignOut follows Online.
    struct Case
    {
        const char* Name;
        QString First, Last;
        bool Online;
        QString FullName;
        bool SignOut;
    };
    const QList<Case> cases = {
        {"online", QStringLiteral("Ann"), QStringLiteral("Lee"), true, QStringLiteral("Ann Lee"), true},
        {"offline", QStringLiteral("Ann"), QStringLiteral("Lee"), false, QStringLiteral("Ann Lee"), false},
        {"a first name alone", QStringLiteral("Ann"), QString(), true, QStringLiteral("Ann "), true},
        {"a last name alone", QString(), QStringLiteral("Lee"), true, QStringLiteral(" Lee"), true},
    };
    for (const auto& c : cases) {
        cloud->SignIn(c.First, c.Last, QStringLiteral("ann@example.com"));
        cloud->Online = c.Online;
        // A new view model for each case, so the values come from its creation and not from a
        // change notification.
        auto vm = Make();
        EXPECT_TRUE(vm->IsSignedIn()) << c.Name;
        EXPECT_EQ(vm->FullName(), c.FullName) << c.Name;
        EXPECT_EQ(vm->Email(), QStringLiteral("ann@example.com")) << c.Name;
        EXPECT_EQ(vm->IsSignOutVisible(), c.SignOut) << c.Name;
        EXPECT_FALSE(vm->Profile().isNull()) << c.Name;
    }
}

TEST_F(UserDetailsViewModelTest, TheCloudStateIsFollowed)
{
    auto vm = Make();
    cloud->SignIn(QStringLiteral("Bo"), QStringLiteral("Ng"), QStringLiteral("bo@example.com"));
    // Raise carries the name of the changed property, and this is how a view model that already
    // exists learns of the sign-in.
    cloud->Raise("HasCachedUser");
    EXPECT_TRUE(vm->IsSignedIn());
    EXPECT_TRUE(vm->IsSignOutVisible());
    cloud->Online = false;
    cloud->Raise("IsAvailableOnlineApi");
    EXPECT_FALSE(vm->IsSignOutVisible());
    EXPECT_EQ(vm->FullName(), QStringLiteral("Bo Ng")) << "the user is copied on each change of the online state";
    // Two changes were raised but the picture was asked for once: going offline copies the user
    // again without another request for the same picture.
    EXPECT_EQ(pictures->Asked, QStringList{QStringLiteral("profile user-1")});
}

// A UI thread whose posts wait for Drain, as a change raised on another
// thread waits for the event loop.
class QueuedUIThread final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    // Answers false so that code which checks first sees itself on another thread and has to post
    // its work.
    bool IsUIThread() const override { return false; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override { _posted.push_back(std::move(action)); }
    // The task does not wait for the action: it finishes once the action is queued, and the action
    // itself runs in Drain.
    Task<void> InvokeAsync(Action action, bool) override
    {
        _posted.push_back(std::move(action));
        co_return;
    }
    // Asynchronous work is not queued. It starts inside this coroutine, and the task finishes when
    // that work does, so Drain has no part in it.
    Task<void> InvokeAsync(AsyncAction action, bool) override
    {
        auto running = action();
        co_await std::move(running);
    }
    void Drain()
    {
        // The queue is moved out before it runs, because an action may post again and so grow
        // _posted during the loop. Such late posts wait for the next Drain.
        auto posted = std::move(_posted);
        for (auto& action : posted)
            action();
    }

private:
    std::vector<Action> _posted;
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

TEST_F(UserDetailsViewModelTest, AChangeStillQueuedWhenThePaneGoesIsDropped)
{
    const auto ui = std::make_shared<QueuedUIThread>();
    auto vm = UserDetailsViewModel::Create(logins, pictures, modals, ui, cloud, user);
    cloud->SignIn(QStringLiteral("Bo"), QStringLiteral("Ng"), QStringLiteral("bo@example.com"));
    cloud->Raise("IsAvailableOnlineApi");
    // Copied after the change is raised but before the queue runs, so whatever creation asked for
    // is already in it and a later entry can come just from the drained actions.
    const auto asked = pictures->Asked;
    // Releases the test's reference while the reaction is still queued. The queued action must
    // neither touch the destroyed object nor have kept it alive.
    vm.reset();
    ui->Drain();
    EXPECT_EQ(pictures->Asked, asked) << "no reaction of the gone pane ran";
}

TEST_F(UserDetailsViewModelTest, ALoginStateChangeDisablesBothCommands)
{
    cloud->SignIn(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@example.com"));
    auto vm = Make();
    int loginRefreshed = 0;
    auto counting = vm->LoginCommand().CanExecuteChanged.Subscribe([&] { ++loginRefreshed; });
    for (const auto status : {UserLoginStatus::IsLoggingIn, UserLoginStatus::IsLoggingOut}) {
        user->KestrovaAccount().SetLoginStatus(status);
        EXPECT_TRUE(vm->IsLoginStateChanging());
        EXPECT_FALSE(vm->LoginCommand().CanExecute({}));
        EXPECT_FALSE(vm->LogoutCommand().CanExecute({}));
        user->KestrovaAccount().SetLoginStatus(UserLoginStatus::IsLoggedIn);
        EXPECT_FALSE(vm->IsLoginStateChanging());
        EXPECT_TRUE(vm->LoginCommand().CanExecute({}));
        EXPECT_TRUE(vm->LogoutCommand().CanExecute({}));
    }
    // Two rounds, each with one change into a busy status and one back to IsLoggedIn, give four
    // refreshes; a change that refreshed the command twice would show here.
    EXPECT_EQ(loginRefreshed, 4);
}

TEST_F(UserDetailsViewModelTest, SignOutIsBusyWhileItRunsAndNoLongerAfterAFailure)
{
    cloud->SignIn(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@example.com"));
    auto vm = Make();
    // The gate keeps the sign-out unfinished so that the busy state can be observed, and
    // FailLogout makes it end in an exception once the gate opens.
    logins->Hold = Gate();
    logins->FailLogout = true;
    // The task is not awaited yet: the call itself must already have set the busy flag by the time
    // it returns.
    auto signingOut = vm->DoLogout();
    EXPECT_TRUE(vm->IsLoggingOut());
    logins->Hold->TrySetResult();
    EXPECT_THROW(Testing::WaitFor(std::move(signingOut)), std::runtime_error) << "the failure reaches the caller";
    // The flag has to be cleared on the exception path too, or the pane would stay busy after a
    // failed sign-out.
    EXPECT_FALSE(vm->IsLoggingOut());
    EXPECT_EQ(logins->Calls, QStringList{QStringLiteral("logout")});
}

TEST_F(UserDetailsViewModelTest, SettingsOpenAtAboutAndTheUploadAddressInItsDialog)
{
    auto vm = Make();
    vm->SettingsCommand().Execute({});
    vm->EmailAttachmentsCommand().Execute({});
    // The extra parentheses are needed because the preprocessor would otherwise split the braced
    // list at its comma into two macro arguments.
    EXPECT_EQ(modals->Calls, (QStringList{QStringLiteral("settings 6"), QStringLiteral("email")}));
}

TEST_F(UserDetailsViewModelTest, MissingServicesAreNamed)
{
    auto ui = std::make_shared<InlineUIThread>();
    // Runs the factory call and returns the parameter name from the exception. If nothing is
    // thrown the result is an empty string, which matches none of the expected names, so an
    // accepted null fails the check. Other exception types pass through and fail the test.
    const auto name = [](auto make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    // Each call leaves out one service and supplies the rest, so the reported name can be traced
    // to that one argument.
    EXPECT_EQ(name([&] { UserDetailsViewModel::Create(nullptr, pictures, modals, ui, cloud, user); }), QStringLiteral("loginService"));
    EXPECT_EQ(name([&] { UserDetailsViewModel::Create(logins, nullptr, modals, ui, cloud, user); }),
              QStringLiteral("documentResourceService"));
    EXPECT_EQ(name([&] { UserDetailsViewModel::Create(logins, pictures, nullptr, ui, cloud, user); }), QStringLiteral("modalService"));
    EXPECT_EQ(name([&] { UserDetailsViewModel::Create(logins, pictures, modals, nullptr, cloud, user); }),
              QStringLiteral("uiThreadService"));
    EXPECT_EQ(name([&] { UserDetailsViewModel::Create(logins, pictures, modals, ui, nullptr, user); }), QStringLiteral("appCloudState"));
    EXPECT_EQ(name([&] { UserDetailsViewModel::Create(logins, pictures, modals, ui, cloud, nullptr); }), QStringLiteral("appModelUser"));
}

} // namespace user_details_view_model_test
