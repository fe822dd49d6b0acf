// The chrome part on its own: its actions without their services, the
// default-application check, and the bars the workspace gave it before its
// window services came.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceCommandFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceChromePart.h"

#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_chrome_part_test {

namespace {

using Kestrova::Testing::WaitFor;

// Reports whatever the test stored in Name and IsDefault, so the check's result does not depend on
// the machine it runs on.
class DefaultAppAnswer final : public Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    QCoro::Task<QString> GetDefaultPDFApplicationName() override { co_return Name; }
    QCoro::Task<bool> IsKestrovaDefaultApp() override { co_return IsDefault; }
    QString Name;
    bool IsDefault = false;
};

// Keeps each setting of the default-application flag.
class SelectingFlag final : public AppData::UnusedAppModelApp, public Shared::Foundation::NotifyBase2
{
public:
    // Reads back the last value written, or false before the first write, so the code under test
    // sees its own setting while the list keeps the full sequence.
    bool IsSelectingDefaultApplication() const override { return !Settings.isEmpty() && Settings.back(); }
    void SetIsSelectingDefaultApplication(bool value) override { Settings << value; }
    QList<bool> Settings;
};

// Only the light-dismiss service is supplied and the other services stay unset. An action must
// therefore close the menus whether or not it can go on, and must end quietly when its own service
// is missing.
TEST(WorkspaceChromePartTest, EachActionClosesTheMenusAndDoesNothingMoreWithoutItsService)
{
    const struct
    {
        const char* name;
        std::function<void(WorkspaceChromePart&)> run;
    } cases[] = {
        {"release notes", [](auto& part) { part.DoShowWhatsNew(); }},
        {"shortcut list", [](auto& part) { part.DoShowKeyboardShortcuts(); }},
        {"sign in", [](auto& part) { WaitFor(part.DoLogin()); }},
        {"sign out", [](auto& part) { WaitFor(part.DoLogout()); }},
        {"create account", [](auto& part) { WaitFor(part.DoCreateAccount()); }},
        {"account pane", [](auto& part) { WaitFor(part.DoManageUserProfile()); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new counter and a new part for each row, so the expected count of 1 belongs to that
        // action alone.
        auto dismiss = std::make_shared<CountingLightDismiss>();
        WorkspaceChromePart::ChromeServices services;
        services.LightDismiss = dismiss;
        auto part = std::make_shared<WorkspaceChromePart>(services);
        EXPECT_NO_THROW(row.run(*part));
        EXPECT_EQ(dismiss->Dismissed, 1);
    }
}

// The fake login stays pending until its gate is completed, which makes the time in between
// observable.
TEST(WorkspaceChromePartTest, SignInRunsUntilTheServiceEndsItAndHoldsThePart)
{
    auto login = std::make_shared<Kestrova::Views::Workspace::Testing::FakeLogin>();
    WorkspaceChromePart::ChromeServices services;
    services.Login = login;
    auto part = std::make_shared<WorkspaceChromePart>(services);
    // A weak pointer watches the part's lifetime without extending it.
    const std::weak_ptr<WorkspaceChromePart> weak = part;

    auto signingIn = part->DoLogin();
    // Drops the test's only strong reference in the middle of the sign-in. If the running task did
    // not hold the part itself, it would resume on a destroyed object.
    part.reset();
    EXPECT_EQ(login->Calls, 1);
    EXPECT_FALSE(signingIn.IsCompleted());
    EXPECT_FALSE(weak.expired());
    login->Gate.TrySetResult();
    WaitFor(signingIn);
    // The hold ends with the task; a part still alive here would mean that the finished sign-in
    // keeps it from being released.
    EXPECT_TRUE(weak.expired());
}

TEST(WorkspaceChromePartTest, TheDefaultApplicationCheckReportsTheAnswerAndClosesTheOffer)
{
    const struct
    {
        const char* name;
        bool isDefault;
        // The action expected in Others rather than Events, because RecordingAnalytics puts only
        // unlabelled Document events in Events.
        const char* reported;
    } cases[] = {{"default", true, "MakeAppDefault.Success"}, {"another", false, "MakeAppDefault.Error"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto app = std::make_shared<SelectingFlag>();
        auto info = std::make_shared<DefaultAppAnswer>();
        info->IsDefault = row.isDefault;
        info->Name = QStringLiteral("Viewer");
        auto analytics = std::make_shared<RecordingAnalytics>();
        WorkspaceChromePart::ChromeServices services;
        services.AppModelApp = app;
        services.OperatingSystemInfo = info;
        services.Analytics = analytics;
        auto part = std::make_shared<WorkspaceChromePart>(services);

        WaitFor(part->CheckDefaultAppSelection());
        // Comparing the whole list shows that the flag was written exactly once and never set to
        // true on the way.
        EXPECT_EQ(app->Settings, QList<bool>{false}) << "no modal service: no offer again";
        EXPECT_EQ(analytics->Others, QStringList{QString::fromLatin1(row.reported)});
    }
}

// The title bar is handed over while the workspace has no cloud state or resources yet. The
// workspace has to remember it and connect it when SetWindowServices arrives; the usual order
// would not exercise that path.
TEST(WorkspaceChromePartTest, ATitleBarGivenBeforeTheWindowServicesGetsTheSignedInUsersPicture)
{
    WorkspaceWindow window;
    auto workspace = window.MakeViewModel();
    Chrome::Testing::ChromeWindow chrome;
    auto titleBar = chrome.MakeTitleBar();
    workspace->SetTitleBar(titleBar);

    auto cloud = std::make_shared<Chrome::Testing::ChromeCloudState>();
    cloud->SignedIn = Cloud::Data::AuthenticatedUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("L"),
                                                     QString(), QString(), QString(), QString());
    auto resources = std::make_shared<Chrome::Testing::ChromeResources>();
    resources->Avatar = QImage(2, 2, QImage::Format_ARGB32);
    // A newly constructed QImage has uninitialized pixels, so it is filled to give the later
    // comparison defined content.
    resources->Avatar.fill(Qt::blue);
    WorkspaceWindowServices services;
    services.CloudState = cloud;
    services.Resources = resources;
    workspace->SetWindowServices(services);
    // QImage compares by content, so this holds even if the picture was copied on its way to the
    // profile item.
    EXPECT_EQ(titleBar->ProfileViewItem()->ProfileAvatar(), resources->Avatar);

    // And it follows the cloud state from then on.
    cloud->SetSignedIn(std::nullopt);
    // Signing out must clear the picture through the change notification alone, since no services
    // are set a second time.
    EXPECT_TRUE(titleBar->ProfileViewItem()->ProfileAvatar().isNull());
}

} // namespace

} // namespace workspace_chrome_part_test
} // namespace Kestrova::Views::Workspace::Testing
