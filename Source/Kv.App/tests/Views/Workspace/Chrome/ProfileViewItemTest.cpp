/*
 * Drives a profile view item through a ChromeWindow of fakes and checks the names, login flags and
 * command states it reports. A test changes a fake (connection, cloud, account status or app
 * features), usually calls RunPosted so that work queued for the UI thread is done, and then reads
 * the item. The commands are checked both for when they may run and for the workspace calls they
 * end in. The last test disposes the item and checks that later changes no longer reach it.
 */
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace profile_view_item_test {

namespace {

using namespace Testing;
using Cloud::Data::AuthenticatedUser;
using Enumerations::UserLoginStatus;

// The id stays "u1" whatever the names are, so two people made here differ only in names and
// email.
AuthenticatedUser Person(QString first, QString last, QString email = QStringLiteral("someone@example.com"))
{
    return AuthenticatedUser(QStringLiteral("u1"), std::move(first), std::move(last), QString(), std::move(email), QString(),
                             QString());
}

class ProfileViewItemTest : public ::testing::Test
{
protected:
    // Drains the queue once after building, so the first assertions see the item with its start-up
    // work finished.
    std::shared_ptr<ProfileViewItem> Make()
    {
        auto item = Window.MakeProfile();
        Window.UIThread->RunPosted();
        return item;
    }

    ChromeWindow Window;
};

TEST_F(ProfileViewItemTest, NobodySignedInOffersTheSignIn)
{
    auto item = Make();
    EXPECT_EQ(item->ProfileFullName(), std::nullopt);
    EXPECT_EQ(item->ProfileEmail(), std::nullopt);
    EXPECT_EQ(item->ProfileInitials(), QStringLiteral("😄"));
    EXPECT_TRUE(item->IsKestrovaAccountLoginVisible());
    EXPECT_FALSE(item->IsKestrovaAccountLoggedIn());
    EXPECT_TRUE(item->LoginCommand().CanExecute({}));
}

TEST_F(ProfileViewItemTest, TheCommandsFollowTheConnectionTheCloudAndTheSession)
{
    struct Case
    {
        const char* Name;
        bool Online, Api, Expired;
        bool Login, Manage, Logout;
    };
    // In these rows Login equals Online, and Logout holds when the session is expired or when both
    // Online and Api are true. "offline, session expired" therefore still offers the logout, while
    // "no cloud interface" does not. Manage holds only in the first row.
    const Case cases[] = {
        {"online", true, true, false, true, true, true},
        {"offline", false, true, false, false, false, false},
        {"offline, session expired", false, true, true, false, false, true},
        {"no cloud interface", true, false, false, true, false, false},
        {"no cloud interface, session expired", true, false, true, true, false, true},
    };
    for (const auto& c : cases) {
        // A new window for each row, so no connection or cloud state carries over from the row
        // before.
        ChromeWindow window;
        auto item = window.MakeProfile();
        int logoutRefreshes = 0;
        // Subscribed before the fakes change, so the refreshes those changes raise are counted.
        auto connection = item->LogoutCommand().CanExecuteChanged.Subscribe([&] { ++logoutRefreshes; });
        window.Connection->SetHasInternetConnection(c.Online);
        window.Cloud->SetApi(c.Api);
        window.Cloud->SetExpired(c.Expired);
        window.UIThread->RunPosted();
        EXPECT_EQ(item->LoginCommand().CanExecute({}), c.Login) << c.Name;
        EXPECT_EQ(item->CreateAccountCommand().CanExecute({}), c.Login) << c.Name;
        EXPECT_EQ(item->ManageUserProfileCommand().CanExecute({}), c.Manage) << c.Name;
        EXPECT_EQ(item->LogoutCommand().CanExecute({}), c.Logout) << c.Name;
        EXPECT_EQ(item->IsKestrovaLogoutAvailable(), c.Logout) << c.Name;
        // Where the logout ends up disabled, CanExecuteChanged must have been raised, or a bound
        // button would keep its old state. Several setters may each raise it, hence a lower bound
        // and not an exact count.
        if (!c.Logout) {
            EXPECT_GE(logoutRefreshes, 1) << c.Name;
        }
    }
}

TEST_F(ProfileViewItemTest, NamesKeepTheirCaseAndInitialsAreUpperCaseOrTheSmile)
{
    struct Case
    {
        QString First, Last;
        QString FullName, Initials;
    };
    // The separating space stays when the last name is null, so "ada" gives "ada " with a trailing
    // space, and the initials are just "A". Only the initials are upper-cased.
    const Case cases[] = {
        {QStringLiteral("ada"), QStringLiteral("lovelace"), QStringLiteral("ada lovelace"), QStringLiteral("AL")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("😄")},
        {QStringLiteral("ada"), QString(), QStringLiteral("ada "), QStringLiteral("A")},
    };
    // One item serves all the rows, so each sign-in must replace the names of the one before.
    auto item = Make();
    for (const auto& c : cases) {
        Window.Cloud->SetSignedIn(Person(c.First, c.Last));
        Window.UIThread->RunPosted();
        EXPECT_EQ(item->ProfileFullName(), c.FullName);
        EXPECT_EQ(item->ProfileInitials(), c.Initials);
        EXPECT_EQ(item->ProfileEmail(), QStringLiteral("someone@example.com"));
    }
    // No RunPosted follows, so the item has to show the sign-out without the queue being drained.
    Window.Cloud->SetSignedIn(std::nullopt);
    EXPECT_EQ(item->ProfileFullName(), std::nullopt);
    EXPECT_EQ(item->ProfileInitials(), QStringLiteral("😄"));
}

TEST_F(ProfileViewItemTest, TheWidgetIsBusyWhileTheSignInRuns)
{
    auto item = Make();
    auto& account = Window.User->KestrovaAccount();
    account.SetLoginStatus(UserLoginStatus::IsLoggingIn);
    Window.UIThread->RunPosted();
    EXPECT_TRUE(item->IsLoginStateChanging());
    EXPECT_FALSE(item->IsKestrovaAccountLoggedIn());

    account.SetLoginStatus(UserLoginStatus::IsLoggedIn);
    Window.UIThread->RunPosted();
    EXPECT_FALSE(item->IsLoginStateChanging());
    EXPECT_TRUE(item->IsKestrovaAccountLoggedIn());
    EXPECT_FALSE(item->IsKestrovaAccountLoginVisible());

    // The account's status is still IsLoggedIn here. With the features off both flags are false,
    // so one can't be derived by negating the other.
    Window.App->SetStoreAndShare(false);
    Window.UIThread->RunPosted();
    EXPECT_FALSE(item->IsKestrovaAccountLoggedIn()) << "no cloud features, no account";
    EXPECT_FALSE(item->IsKestrovaAccountLoginVisible());
}

TEST_F(ProfileViewItemTest, TheCommandsGoToTheWorkspaceAndADisposedWidgetFollowsNothing)
{
    auto item = Make();
    item->LoginCommand().Execute({});
    item->CreateAccountCommand().Execute({});
    item->LogoutCommand().Execute({});
    item->ManageUserProfileCommand().Execute({});
    EXPECT_EQ(Window.Calls, (QStringList{QStringLiteral("DoLogin"), QStringLiteral("DoCreateAccount"),
                                         QStringLiteral("DoLogout"), QStringLiteral("DoManageUserProfile")}));

    // The count is compared with a baseline because others hold the model too. The item itself is
    // still alive afterwards, so the drop by one must come from Dispose and not from its
    // destructor.
    const long before = Window.User.use_count();
    item->Dispose();
    EXPECT_EQ(Window.User.use_count(), before - 1) << "the widget lets go of the model";
    Window.Cloud->SetSignedIn(Person(QStringLiteral("Late"), QStringLiteral("Comer")));
    Window.Connection->SetHasInternetConnection(false);
    // Runs anything the two changes may have posted, so a subscription left behind would show in
    // the checks below.
    Window.UIThread->RunPosted();
    EXPECT_EQ(item->ProfileFullName(), std::nullopt);
    EXPECT_TRUE(item->IsInternetAvailable());
}

} // namespace

} // namespace profile_view_item_test
} // namespace Kestrova::Views::Workspace::Chrome
