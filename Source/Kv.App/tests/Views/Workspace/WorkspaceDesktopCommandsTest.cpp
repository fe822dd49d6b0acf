// The workspace's commands that reach the desktop and the recorder: the
// recording warning, the document's folder, the support page, and the
// operations item's actions for them.
#include "Services/SoundServiceFakes.h"
#include "Views/Workspace/WorkspaceCommandFakes.h"
#include "Views/Workspace/WorkspaceItemFakes.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_desktop_commands_test {

namespace {

using Kestrova::Testing::WaitFor;

// Every test gets a view model that is already activated over the window fakes, with the command
// services swapped in. The view model is declared last and reset first, because its document
// factory points back into the window and it holds services built from the other members.
class WorkspaceDesktopCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewModel = w.MakeViewModel();
        auto services = commands.Services();
        // The bundle is a local copy, so this fixture's navigation has to go in before the copy is
        // handed to the view model. Otherwise Folders and HelpShown would stay empty here.
        services.Navigation = navigation;
        viewModel->SetCommandServices(services);
        WaitFor(viewModel->Activate());
    }
    void TearDown() override
    {
        viewModel.reset();
        // Handling one event can post another, so several passes run while the window and the
        // fakes still exist.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // A tab whose document came from path; temporary documents keep no path.
    HostPtr TabOver(const QString& path, bool temporary)
    {
        auto stub = Services::ContextDocs::Stub(QStringLiteral("Report"));
        stub.IsTemporary = temporary;
        auto file = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External),
            stub.SourceFileAccessToken);
        auto doc = std::make_shared<ContextDoc>(
            stub, file, std::make_shared<Services::NoOnlineDocuments>(), [](auto) { return nullptr; },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // The editor factory captures the fixture and reads its author settings, so a
                // document made here must not ask for an editor once the fixture is gone.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             author);
            });
        doc->SetDisplayName(stub.DisplayName);
        return w.hosts->CreateWithDocument(doc);
    }

    WorkspaceWindow w;
    CommandServiceFakes commands;
    Services::AuthorSettings author;
    std::shared_ptr<FakeNavigation> navigation = std::make_shared<FakeNavigation>();
    std::shared_ptr<WorkspaceViewModel> viewModel;
};

TEST_F(WorkspaceDesktopCommandsTest, TheRecordingWarningClosesTheRecorderOnlyWhenTheUserAgrees)
{
    // Without a sound service nothing records: cancelling is fine.
    EXPECT_TRUE(WaitFor(viewModel->DoWarnRecordingInProgress()));

    auto sound = std::make_shared<::Kestrova::Sound::Testing::FakeSoundService>();
    viewModel->SetSoundService(sound);
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        sound->cancelRecording = agree;
        // The fake's counters keep growing across both passes, so each pass compares against its
        // own snapshot: no further close when the user declines, one more when they agree.
        const int closes = sound->recorderCloses;
        EXPECT_EQ(WaitFor(viewModel->DoWarnRecordingInProgress()), agree);
        EXPECT_EQ(sound->recorderCloses, closes + (agree ? 1 : 0));
    }
    // The first call, made before the service was attached, is not counted; the two loop passes
    // are.
    EXPECT_EQ(sound->warnings, 2);

    // The operations item asks the same.
    WorkspaceOperations operations;
    // Fills in the operation's callbacks, so the call below goes through the item and not straight
    // to the view model.
    viewModel->AddDocumentCommandOperations(operations);
    sound->cancelRecording = false;
    EXPECT_FALSE(WaitFor(operations.DoWarnCancelRecordingInProgress()));
    EXPECT_EQ(sound->warnings, 3);
}

TEST_F(WorkspaceDesktopCommandsTest, TheFileManagerShowsTheFolderOfADiskDocumentOnly)
{
    const struct
    {
        const char* name;
        HostPtr host;
        // Expected folders hold the parent directory without the file name; an empty list means
        // the file manager must not open.
        QStringList folders;
    } cases[] = {
        {"disk document", TabOver(QStringLiteral("/home/ada/Papers/Report.pdf"), false), {"/home/ada/Papers"}},
        {"temporary document", TabOver(QStringLiteral("/tmp/state/Untitled.pdf"), true), {}},
        {"no host", nullptr, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        navigation->Folders.clear();
        // Open menus are dismissed for each row, even when there is no host to show, so the count
        // rises by one regardless of the folder result.
        const int dismissed = commands.lightDismiss->Dismissed;
        WaitFor(viewModel->DoShowDiskDocumentHostInFileExplorer(row.host));
        EXPECT_EQ(navigation->Folders, row.folders);
        EXPECT_EQ(commands.lightDismiss->Dismissed, dismissed + 1);
    }
}

TEST_F(WorkspaceDesktopCommandsTest, TheSupportPageOpensAndAFailureIsOnlyLogged)
{
    WaitFor(viewModel->DoNavigateToSupportCentre());
    EXPECT_EQ(navigation->HelpShown, 1);
    // ShowHelp counts before it throws. A count of two therefore proves that the failing call was
    // reached and that its exception stopped inside the view model.
    navigation->FailHelp = true;
    EXPECT_NO_THROW(WaitFor(viewModel->DoNavigateToSupportCentre()));
    EXPECT_EQ(navigation->HelpShown, 2);
    EXPECT_EQ(commands.lightDismiss->Dismissed, 2);
}

} // namespace

} // namespace workspace_desktop_commands_test
} // namespace Kestrova::Views::Workspace::Testing
