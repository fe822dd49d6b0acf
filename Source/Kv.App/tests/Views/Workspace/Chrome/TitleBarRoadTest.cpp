// The whole application over a small PDF: the window's title bar models
// follow its one tab, and its account widget shows nobody signed in.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Views/Workspace/Chrome/DocumentActionViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/ProfileViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/TitleBarViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

namespace Kestrova::App {
namespace title_bar_road_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Views::Workspace::Chrome::TitleBarViewModel;

// Adds nothing to the base; it gives the test a suite name of its own.
class TitleBarRoad : public whole_app_road::WholeAppRoad
{
};

TEST_F(TitleBarRoad, TheTitleBarShowsTheOpenDocumentsTabAndNobodySignedIn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto titleBar = app->MainWindowScope()->Resolve<TitleBarViewModel>();
    ASSERT_TRUE(titleBar);
    // Lets events still queued from the start run before the models are read, as the checks below
    // do not wait.
    QuickWindow::ProcessEvents();
    ASSERT_EQ(titleBar->ViewItems().Count(), 1);
    EXPECT_EQ(titleBar->ViewItems()[0]->DisplayName(), QStringLiteral("Report.pdf"));
    EXPECT_EQ(titleBar->SelectedViewItemIndex(), 0);
    const auto shown = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>()->DocumentHost();
    ASSERT_TRUE(titleBar->ActiveDocumentActionViewItem());
    // The cast brings the host to the interface type that the display returns, so the two pointers
    // compare as the same object.
    EXPECT_EQ(std::static_pointer_cast<AppData::UI::IDocumentHost>(titleBar->ActiveDocumentActionViewItem()->DocumentHost()),
              shown);
    EXPECT_TRUE(titleBar->ActiveDocumentActionViewItem()->CopyDocumentCommand().CanExecute({}));
    // Refused for a window's only tab, in line with the drag tests, where the only tab dropped
    // outside opens nothing.
    EXPECT_FALSE(titleBar->ActiveDocumentActionViewItem()->OpenInNewWindowCommand().CanExecute({}));
    // Only the count is pinned. The space after it matters: a title starting with "10 " would
    // fail.
    EXPECT_TRUE(titleBar->DocumentsManagerTitle().startsWith(QStringLiteral("1 ")));

    const auto& profile = titleBar->ProfileViewItem();
    ASSERT_TRUE(profile);
    // With nobody signed in, an emoji takes the place of the initials and the avatar is a null
    // image.
    EXPECT_EQ(profile->ProfileInitials(), QStringLiteral("😄"));
    EXPECT_TRUE(profile->ProfileAvatar().isNull());
    EXPECT_TRUE(profile->IsKestrovaAccountLoginVisible());
    EXPECT_FALSE(profile->IsKestrovaAccountLoggedIn());
}

} // namespace

} // namespace title_bar_road_test
} // namespace Kestrova::App
