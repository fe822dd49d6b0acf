/*
 * Checks what the workspace view model does with a title bar handed to it: it passes on the
 * signed-in user's picture and asks for a notice when the displayed document cannot be changed.
 * Both tests give the view model fake services first, then the title bar through SetTitleBar, and
 * then change something outside it, the sign-in or the displayed tab. The outcome is read from the
 * title bar, as the avatar or as a count of flyout requests. Displaying a document finishes later,
 * so the second test has to run both Qt's events and the fake UI thread before it counts.
 */
#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceCommandFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"

#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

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

    // Signing in is the whole trigger: the test asks for no refresh itself. The picture has been
    // in the resources from the start, so its absence before this line and after signing out
    // depends on the user alone.
    cloud->SetSignedIn(Cloud::Data::AuthenticatedUser(QStringLiteral("u1"), QStringLiteral("Ada"), QStringLiteral("L"),
                                                      QString(), QString(), QString(), QString()));
    EXPECT_EQ(titleBar->ProfileViewItem()->ProfileAvatar(), resources->Avatar);

    cloud->SetSignedIn(std::nullopt);
    EXPECT_TRUE(titleBar->ProfileViewItem()->ProfileAvatar().isNull());

    // A title bar gone stays gone.
    titleBar.reset();
    // Raises one more cloud change after the test has let go of its title bar, so the view model's
    // handler has to cope with that.
    EXPECT_NO_THROW(cloud->SetApi(false));
}

TEST(WorkspaceTitleBarTest, AReadOnlyDocumentShowsTheTitleBarsNoticeUnderTheStandardStrategies)
{
    struct Case
    {
        int32_t Strategy;
        bool ReadOnly;
        int Notices;
        // The document's file on disk: none, or one the user may or may
        // not write.
        std::optional<bool> FileWritable = std::nullopt;
    };
    // Under strategy 0 either cause is enough: a read-only document, or an editable one whose file
    // is not writable, as in the fifth row. Strategy 2 shows no notice for either cause, as the
    // third and last rows have it.
    const Case cases[] = {{0, true, 1},         {1, true, 1},         {2, true, 0},        {0, false, 0},
                          {0, false, 1, false}, {0, false, 0, true},  {2, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strategy " << c.Strategy << ", read-only " << c.ReadOnly << ", file "
                                        << (c.FileWritable ? (*c.FileWritable ? "writable" : "not writable") : "none"));
        ChromeWindow chrome;
        // Stored before the chrome state is built over the same settings, so the strategy is in
        // place whenever the state reads it.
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
        // Installed before the view model receives the title bar, so that no request can come
        // before the counter.
        titleBar->DoShowReadOnlyFlyout = [&] { ++notices; };
        workspace->SetTitleBar(titleBar);

        auto doc = window.docs.Make(QStringLiteral("Locked.pdf"));
        doc->DataEditor().SetIsReadOnly(c.ReadOnly);
        // Declared outside the condition because the directory is deleted with this object, and
        // the file must exist until the notices are counted.
        QTemporaryDir folder;
        if (c.FileWritable) {
            const QString path = folder.filePath(QStringLiteral("Locked.pdf"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
            file.close();
            if (!*c.FileWritable) {
                // Leaves read permission alone, and is done after writing and closing, since the
                // file could not be opened for writing afterwards.
                ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
            }
            doc->SetSourceFile(Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
                std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External)));
        }
        auto host = window.hosts->CreateWithDocument(doc);
        window.workspace->SetDocumentHostById(host->DocId());
        // The document's view model appears after some queued work, so each round also processes
        // Qt's own events. A document that never appears fails the row here, before the count can
        // be misread.
        ASSERT_TRUE(chrome.UIThread->RunUntil([&] {
            QCoreApplication::processEvents();
            return workspace->DocumentVM() != nullptr;
        }));
        // A notice may be posted after the document's view model is there. Without this run the
        // rows expecting 0 could pass too early.
        chrome.UIThread->RunPosted();
        EXPECT_EQ(notices, c.Notices);
    }
}

} // namespace

} // namespace workspace_title_bar_test
} // namespace Kestrova::Views::Workspace
