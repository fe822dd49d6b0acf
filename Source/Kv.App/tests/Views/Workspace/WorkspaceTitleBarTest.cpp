#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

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

} // namespace

} // namespace workspace_title_bar_test
} // namespace Kestrova::Views::Workspace
