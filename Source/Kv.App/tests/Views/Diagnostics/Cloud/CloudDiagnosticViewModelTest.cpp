/*
 * Drives the cloud diagnostics view model with fake sign-in services, a real clipboard and
 * settings kept in a temporary folder. Make builds each model over the fixture's shared objects,
 * so a test prepares those first, acts on the model, and then reads the result from the settings,
 * the cloud state or the clipboard. Both fakes and the environment setter append to one list of
 * steps, which is how the order of sign-out, token clearing and storing can be compared. Work that
 * ends later is awaited by pumping the event loop, and the one-minute delay runs on a virtual
 * clock.
 */
#include "Kv.App/Views/Diagnostics/Cloud/CloudDiagnosticViewModel.h"

#include "DiagnosticsFakes.h"

#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/UIThreadService.h"

#include "Kv.Cloud/AppData/AppCloudState.h"
#include "Kv.Cloud/Services/IAuthenticationService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/QuickWindow.h"

#include "DiagnosticsPageLoad.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <thread>

namespace cloud_diagnostic_view_model_test {

using namespace Kestrova;
using namespace std::chrono_literals;
using Kestrova::Testing::QuickWindow;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Views::Diagnostics::Cloud::CloudDiagnosticViewModel;
namespace Keys = AppData::Settings::Keys;

// Stands in for the authentication service with no user at all times. Token is what a request for
// an access token yields, and Clear does no more than record its step, so a change seen in the
// settings is not this fake's doing.
class FakeAuthentication final : public Cloud::Services::IAuthenticationService
{
public:
    std::optional<Cloud::Data::AuthenticatedUser> User() const override { return std::nullopt; }
    SharedTask<Cloud::Services::AuthenticationResult> AuthenticateAsync(bool) override { co_return Cloud::Services::AuthenticationResult{}; }
    SharedTask<QString> GetAccessToken() override { co_return Token; }
    SharedTask<bool> TryAutoLogin() override { co_return false; }
    // Steps has to be set before this runs, since it is dereferenced without a check; SetUp does
    // that.
    SharedTask<void> Clear() override
    {
        Steps->append(QStringLiteral("clear"));
        co_return;
    }
    // Left untouched it is a null string, which is how a test plays being signed out.
    QString Token;
    std::shared_ptr<QStringList> Steps;
};

// Signs out when the test says so.
class FakeLogin final : public Services::ILoginService
{
public:
    SharedTask<void> Login() override { co_return; }
    SharedTask<void> CreateAccount() override { co_return; }
    SharedTask<void> Logout() override
    {
        // The step is recorded at the call, while the task handed back stays open until the test
        // completes Done. That gap lets a test look at the state in the middle of a sign-out.
        Steps->append(QStringLiteral("logout"));
        return Done.Task();
    }
    SharedTask<void> TryAutoLogin() override { co_return; }
    TaskCompletionSource<void> Done;
    std::shared_ptr<QStringList> Steps;
};

// Owns everything a model is built from. Members are initialised in the order they are declared,
// so stores and activated have to stand above clipboard, and context above ui.
class CloudDiagnosticViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's own thread plays the UI thread, so this comes before any model is made.
        Shared::Diagnostics::UIThreadRegistry::Register();
        // Both fakes get the same list object, not copies, so their entries interleave in the
        // order of the calls.
        auth->Steps = steps;
        login->Steps = steps;
    }
    void TearDown() override
    {
        // Puts back the time source that the clipboard test replaced, so its virtual clock does
        // not carry over to the next test. In tests that install no clock, previous is still null
        // here.
        Shared::Types::Async::TimeSource::SetCurrent(previous);
        Shared::Diagnostics::UIThreadRegistry::Unregister();
    }
    // The two lambdas read and write Stored through this, so a model must not use them after the
    // fixture is gone. With withStore false the optional stays empty and the model gets no setting
    // to read or write.
    std::shared_ptr<CloudDiagnosticViewModel> Make(bool withStore = true)
    {
        std::optional<CloudDiagnosticViewModel::EnvironmentSetting> environment;
        if (withStore)
            environment = CloudDiagnosticViewModel::EnvironmentSetting{
                [this] { return Stored; },
                [this](const QString& name) {
                    // The step is noted with the name, as in "store qa-staging", so one comparison
                    // covers both the order and the value.
                    steps->append(QStringLiteral("store ") + name);
                    Stored = name;
                }};
        return std::make_shared<CloudDiagnosticViewModel>(auth, login, clipboard, ui, stores.Settings, cloud, environment);
    }

    QString Stored = QStringLiteral("prod-prod");
    // Shared by pointer with the fakes; emptying it in place keeps all three writers on the same
    // list.
    std::shared_ptr<QStringList> steps = std::make_shared<QStringList>();
    Testing::Diagnostics::DiagnosticsStores stores;
    QObject context;
    std::shared_ptr<Services::IUIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    std::shared_ptr<AppData::User::AppCloudState> cloud =
        std::make_shared<AppData::User::AppCloudState>(std::make_shared<Testing::FixedOperatingSystemInfo>());
    std::shared_ptr<FakeAuthentication> auth = std::make_shared<FakeAuthentication>();
    std::shared_ptr<FakeLogin> login = std::make_shared<FakeLogin>();
    // The clipboard service takes this event in its constructor; no test here raises it.
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        stores.Folder.filePath(QStringLiteral("clipboard")), activated, nullptr,
        std::make_shared<Services::ClipboardFacade>());
    // Filled only by the test that installs a virtual clock.
    std::shared_ptr<Shared::Types::Async::ITimeSource> previous;
};

TEST_F(CloudDiagnosticViewModelTest, TheStoredEnvironmentIsSelectedOnlyWhenListed)
{
    struct Row
    {
        const char* stored;
        int index;
    };
    // Names are matched exactly: "prod-prod" is found at index 2, while "Prod-Prod" differs only
    // in case and gives -1. An index of -1 goes together with no selected environment, so an
    // unlisted name is not replaced by a default.
    for (const Row row : {Row{"prod-prod", 2}, Row{"dev-callout", 6}, Row{"dev-unknown", -1}, Row{"Prod-Prod", -1}, Row{"", -1}}) {
        SCOPED_TRACE(row.stored);
        Stored = QString::fromLatin1(row.stored);
        const auto model = Make();
        EXPECT_EQ(model->SelectedEnvironmentIndex(), row.index);
        EXPECT_EQ(model->SelectedEnvironment().has_value(), row.index >= 0);
    }
    EXPECT_EQ(CloudDiagnosticViewModel::Environments().size(), 8);
    // Neither lambda is passed here, so this name cannot have come from Stored.
    EXPECT_EQ(Make(false)->SelectedEnvironment(), std::optional<QString>("prod-prod"))
        << "the settings' own environment by default";
}

TEST_F(CloudDiagnosticViewModelTest, ASwitchSignsOutAndClearsTheTokensThenStoresTheName)
{
    // A token is put in place first so that its removal can be seen at the end.
    stores.Settings->SetCloudRefreshToken(QStringLiteral("refresh-of-prod"));
    const auto model = Make();
    model->SetSelectedEnvironment(QStringLiteral("qa-staging"));
    // The fake's task is still open, so the switch is held after its first step: one entry in the
    // list and the old name still stored.
    EXPECT_EQ(*steps, QStringList{"logout"}) << "signed out whether an account is cached or not";
    EXPECT_EQ(Stored, "prod-prod") << "not before the sign-out is done";
    // Completing the fake's task lets the switch go on; the rest may need the event loop, hence
    // the wait before the full list is compared.
    login->Done.TrySetResult();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->PendingSwitch().IsCompleted(); }, 15000));
    EXPECT_EQ(*steps, (QStringList{"logout", "clear", "store qa-staging"}));
    EXPECT_EQ(stores.Settings->CloudRefreshToken(), "") << "the old server's token never reaches the new one";

    // Emptied in place, because the fakes hold this same list.
    steps->clear();
    // The name is already the selected one, so not even a sign-out begins, and the list can be
    // checked straight after the call.
    model->SetSelectedEnvironment(QStringLiteral("qa-staging"));
    EXPECT_TRUE(steps->isEmpty()) << "the same name again does nothing";
}

TEST_F(CloudDiagnosticViewModelTest, InvalidateStoresThePlaceholderAndExpireMarksTheSession)
{
    const auto model = Make();
    model->InvalidateRefreshTokenCommand().Execute({});
    EXPECT_EQ(stores.Settings->CloudRefreshToken(), "InvalidToken");
    // Spoiling the refresh token alone leaves the session as it was; only the second command marks
    // it expired.
    EXPECT_FALSE(cloud->IsSessionExpired());
    model->ForceSessionExpirationCommand().Execute({});
    EXPECT_TRUE(cloud->IsSessionExpired());
}

TEST_F(CloudDiagnosticViewModelTest, TheToggleWritesOneAndTwoToBothPlaces)
{
    // The switch is a yes or no view of a number: off stands for 1 and on for 2. The version is
    // held both in the live cloud state and in the settings, and each change has to reach both.
    const auto model = Make();
    EXPECT_FALSE(model->IsV2DereferenceAnnotation());
    model->SetIsV2DereferenceAnnotation(true);
    EXPECT_EQ(cloud->AnnotationProcessingVersion(), 2);
    // Reads the settings apart from the cloud state, since a write to just one of them would leave
    // the two disagreeing.
    EXPECT_EQ(stores.Settings->Get(Keys::AnnotationProcessingVersion), 2);
    model->SetIsV2DereferenceAnnotation(false);
    EXPECT_EQ(cloud->AnnotationProcessingVersion(), 1);
    EXPECT_EQ(stores.Settings->Get(Keys::AnnotationProcessingVersion), 1);
}

// Opening the page left a version of 3 as it was; the page's switch stands
// for 2, so opening it writes 2 to both places, and a version changed
// elsewhere that turns the switch is written back as a hand's change is.
TEST_F(CloudDiagnosticViewModelTest, OpeningAtThreeSetsTwoInBothPlacesAndAtOneWritesNothing)
{
    {
        // The two places start out different on purpose, 1 in the cloud state and 7 in the
        // settings. If opening the page copied one to the other, the 7 would be gone. The inner
        // block drops this model before the version changes below.
        cloud->SetAnnotationProcessingVersion(1);
        stores.Settings->Set(Keys::AnnotationProcessingVersion, 7);
        const auto model = Make();
        EXPECT_FALSE(model->IsV2DereferenceAnnotation());
        EXPECT_EQ(cloud->AnnotationProcessingVersion(), 1);
        EXPECT_EQ(stores.Settings->Get(Keys::AnnotationProcessingVersion), 7) << "at version 1 nothing is written";
    }

    cloud->SetAnnotationProcessingVersion(3);
    stores.Settings->Set(Keys::AnnotationProcessingVersion, 3);
    // Set before the model is made, so the status must be read on construction and not only from
    // later notifications.
    cloud->SetSocketStatus(QStringLiteral("Connected"));
    const auto model = Make();
    EXPECT_TRUE(model->IsV2DereferenceAnnotation());
    EXPECT_EQ(model->SocketStatus(), "Connected");
    // Runs whatever the opening has queued before the two versions are read. Here 3 turned the
    // switch on, and on is written as 2.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(cloud->AnnotationProcessingVersion(), 2);
    EXPECT_EQ(stores.Settings->Get(Keys::AnnotationProcessingVersion), 2);

    // Notifications from another thread reach the page on its own.
    std::thread([&] {
        // Both changes are finished once join returns, but this thread has run no events since.
        // The model must therefore still show the old status in the next check, and WaitUntil then
        // lets the queued updates through.
        cloud->SetSocketStatus(QStringLiteral("Reconnecting"));
        cloud->SetAnnotationProcessingVersion(1);
    }).join();
    EXPECT_EQ(model->SocketStatus(), "Connected") << "not before the UI thread runs it";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->SocketStatus() == "Reconnecting"; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !model->IsV2DereferenceAnnotation(); }, 15000));
    // The worker changed only the cloud state, so the 1 in the settings shows that the model wrote
    // it when its switch turned.
    EXPECT_EQ(stores.Settings->Get(Keys::AnnotationProcessingVersion), 1) << "the switch turned off writes 1";
    EXPECT_EQ(cloud->AnnotationProcessingVersion(), 1);
}

TEST_F(CloudDiagnosticViewModelTest, TheTokenLeavesTheClipboardAfterAMinute)
{
    const auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    // Installed before the copy starts, so that its delay is measured on the virtual clock and the
    // test need not wait a real minute.
    previous = Shared::Types::Async::TimeSource::SetCurrent(time);
    auth->Token = QStringLiteral("access-123");
    const auto model = Make();
    auto copy = model->DoCopyAccessToken();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == "access-123"; }, 15000));
    time->Advance(59s);
    // Gives a clearing that came too early the chance to run; without it the check could pass
    // merely because the work was still queued. At 59 seconds the token must remain, and one more
    // second makes the full 60.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "access-123");
    time->Advance(1s);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text().isEmpty(); }, 15000));

    // Something copied since stays.
    auto again = model->DoCopyAccessToken();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == "access-123"; }, 15000));
    // Replaces the token while the second copy's minute is still running, so when that minute ends
    // the text is no longer the one the model put there.
    clipboard->ClearAndSetText(QStringLiteral("mine"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == "mine"; }, 15000));
    time->Advance(60s);
    // The text is expected to stay, so there is no change to wait for; pumping the events instead
    // gives a wrong clearing time to show.
    QuickWindow::ProcessEvents();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "mine");
}

TEST_F(CloudDiagnosticViewModelTest, SignedOutNothingIsCopiedAndNothingFails)
{
    // A known text is placed first so that any write to the clipboard would be noticed. The fake's
    // token is left unset.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const auto model = Make();
    auto copy = model->DoCopyAccessToken();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return copy.IsCompleted(); }, 15000));
    // Completion alone would also be true of a failed task, so success is checked separately.
    EXPECT_TRUE(copy.IsCompletedSuccessfully());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(CloudDiagnosticViewModelTest, TheServicesAreRequiredInOrder)
{
    // Returns the parameter name carried by the exception, or an empty string when nothing was
    // thrown, so a missing check shows up as a failed comparison. An exception of another type is
    // not caught and fails the test.
    auto named = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    using M = CloudDiagnosticViewModel;
    // Each of these calls passes one null and leaves the other five services valid, so the
    // reported name can only belong to that one argument. The environment setting is left to its
    // default.
    EXPECT_EQ(named([&] { M(nullptr, login, clipboard, ui, stores.Settings, cloud); }), "authService");
    EXPECT_EQ(named([&] { M(auth, nullptr, clipboard, ui, stores.Settings, cloud); }), "loginService");
    EXPECT_EQ(named([&] { M(auth, login, nullptr, ui, stores.Settings, cloud); }), "clipboardService");
    EXPECT_EQ(named([&] { M(auth, login, clipboard, nullptr, stores.Settings, cloud); }), "uiThreadService");
    EXPECT_EQ(named([&] { M(auth, login, clipboard, ui, nullptr, cloud); }), "appSettings");
    EXPECT_EQ(named([&] { M(auth, login, clipboard, ui, stores.Settings, nullptr); }), "appCloudState");
}

TEST_F(CloudDiagnosticViewModelTest, ThePageLoadsCleanly)
{
    // The page is loaded over a real model, and the list that comes back must be empty.
    EXPECT_EQ(Testing::Diagnostics::ShowPage(QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Cloud/CloudDiagnosticView.qml"),
                                             Make()),
              QStringList());
}

} // namespace cloud_diagnostic_view_model_test
