#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceCommandFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace {
namespace workspace_title_bar_test {

namespace {

using Chrome::Testing::ChromeCloudState;
using Chrome::Testing::ChromeResources;
using Chrome::Testing::ChromeWindow;

TEST(WorkspaceTitleBarTest, TheProfileRefreshGivesTheTitleBarTheUsersPictureOrNone)
{
    Testing::WorkspaceWindow window;
    auto workspace = window.MakeViewModel();
    auto cloud = std::make_shared<ChromeCloudState>();
    auto resources = std::make_shared<ChromeResources>();
    resources->Avatar = QImage(3, 3, QImage::Format_ARGB32);
    resources->Avatar.fill(Qt::green);
    WorkspaceWindowServices services;
    services.CloudState = cloud;
    services.Resources = resources;
    workspace->SetWindowServices(services);

    ChromeWindow chrome;
    auto titleBar = chrome.MakeTitleBar();
    workspace->SetTitleBar(titleBar);
    EXPECT_TRUE(titleBar->ProfileViewItem()->ProfileAvatar().isNull()) << "nobody is signed in";

    cloud->SetSignedIn(Cloud::Data::AuthenticatedUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("L"),
                                                      QString(), QString(), QString(), QString()));
    EXPECT_EQ(titleBar->ProfileViewItem()->ProfileAvatar(), resources->Avatar);

    cloud->SetSignedIn(std::nullopt);
    EXPECT_TRUE(titleBar->ProfileViewItem()->ProfileAvatar().isNull());

    // A title bar gone stays gone.
    titleBar.reset();
    EXPECT_NO_THROW(cloud->SetApi(false));
}

TEST(WorkspaceTitleBarTest, AReadOnlyDocumentShowsTheTitleBarsNoticeUnderTheStandardStrategies)
{
    struct Case
    {
        int32_t Strategy;
        bool ReadOnly;
        int Notices;
    };
    for (const Case c : {Case{0, true, 1}, Case{1, true, 1}, Case{2, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "strategy " << c.Strategy << ", read-only " << c.ReadOnly);
        ChromeWindow chrome;
        chrome.Settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, c.Strategy);
        auto chromeState = std::make_shared<AppData::Chrome::AppChromeState>(chrome.Settings);
        chromeState->FinaliseConstruction(chrome.Campaign);

        Testing::WorkspaceWindow window;
        Testing::CommandServiceFakes commands;
        auto workspace = window.MakeViewModel();
        auto services = commands.Services();
        services.ChromeState = chromeState;
        workspace->SetCommandServices(services);
        Kestrova::Testing::WaitFor(workspace->Activate());
        auto titleBar = chrome.MakeTitleBar();
        int notices = 0;
        titleBar->DoShowReadOnlyFlyout = [&] { ++notices; };
        workspace->SetTitleBar(titleBar);

        auto doc = window.docs.Make(QStringLiteral("Locked.pdf"));
        doc->DataEditor().SetIsReadOnly(c.ReadOnly);
        auto host = window.hosts->CreateWithDocument(doc);
        window.workspace->SetDocumentHostById(host->DocId());
        ASSERT_TRUE(chrome.UIThread->RunUntil([&] {
            QCoreApplication::processEvents();
            return workspace->DocumentVM() != nullptr;
        }));
        chrome.UIThread->RunPosted();
        EXPECT_EQ(notices, c.Notices);
    }
}

} // namespace

} // namespace workspace_title_bar_test
} // namespace Kestrova::Views::Workspace
